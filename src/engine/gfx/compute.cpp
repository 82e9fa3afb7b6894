/*
 * Reads integer buffers back from the device and runs the compute kernels of a material's shader
 * on them.
 */
#include "engine/gfx/compute.h"

#include <fmt/core.h>

#include "engine/gfx/gl/gpu.h"

namespace vexa {

IntBuffer::IntBuffer(int count) : _count(count) {
  if (count < 1) throw ArgumentError(fmt::format("a buffer cannot hold {} integers", count));
}

std::vector<int> IntBuffer::Read() const {
  // Without a device the result is all zeros, at its full length.
  std::vector<int> values(_count);
  if (Gpu::IsReady()) Gpu::Read(*this, values);
  return values;
}

void RunKernel(const Material& material, std::string_view kernel, const std::string& bufferName,
               IntBuffer& buffer, GroupCount groups) {
  const Shader& shader = *material.GetShader();
  const std::vector<ShaderPass>& passes = shader.Passes();
  const auto found = std::find_if(passes.begin(), passes.end(), [&](const ShaderPass& pass) {
    return pass.name == kernel && !pass.compute.empty();
  });
  // Checked before the device is, so a wrong name is reported even without a window.
  if (found == passes.end()) throw FileError(shader.File(), fmt::format("there is no kernel \"{}\"", kernel));
  if (!Gpu::IsReady() || std::min({groups.x, groups.y, groups.z}) < 1) return;
  // The kernel is passed on as its index among all passes, not among the kernels alone.
  Gpu::Dispatch(material, static_cast<int>(found - passes.begin()), bufferName, buffer, groups.x, groups.y,
                groups.z);
}

}  // namespace vexa
