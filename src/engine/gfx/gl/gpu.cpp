/*
 * Turns draws, clears, copies and kernel runs into OpenGL ES calls on one shared Device. Start has
 * to come first, with a current context. Whatever changes a render target goes through
 * BindForWriting, which also advances the write count that lets an unchanged frame be skipped.
 * Each operation sets the GL state it depends on, because the one before may have left it
 * different. The holdsDepth and holdsStencil flags of a target decide whether tests and clears are
 * worth doing.
 */
#include "engine/gfx/gl/gpu.h"

#include <cmath>
#include <cstring>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/gfx/compute.h"
#include "engine/gfx/gl/objects.h"

namespace vexa {
namespace {

using gl::Program;
using gl::TextureObject;

struct Device {
  bool ready = false;
  GLuint instanceBuffer = 0;
  std::uint64_t writes = 0;
  FrameStats stats;
  DeviceHoldings holdings;
};

// Constant-initialized, so IsReady can be asked even while other statics are being constructed.
constinit Device device;

struct BufferObject final : GpuObject {
  // GL ignores the name 0, so an object that never got a buffer can go too.
  ~BufferObject() override { glDeleteBuffers(1, &name); }

  GLuint name = 0;
};

/// What draws in place of a shader that is missing or broken.
const Shader& WarningShader() {
  static Ref<Shader> shader;
  if (!shader) {
    shader = Make<Shader>(
        "#pragma blend alpha\n#pragma depth test\nuniform sampler2D _MainTex;\n#pragma fragment\n"
        "void main() { outColor = vec4(1.0, 0.0, 1.0, texture(_MainTex, vUv).a); }",
        "the warning shader");
  }
  return *shader;
}

void Switch(GLenum capability, bool on) {
  on ? glEnable(capability) : glDisable(capability);
}

TextureObject& BindForWriting(RenderTexture& target) {
  TextureObject& object = gl::Upload(target);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, object.framebuffer);
  glViewport(0, 0, target.Width(), target.Height());
  // Clears and blits obey the scissor, so one left over from an earlier draw would cut them.
  // Render sets its own afterwards.
  glDisable(GL_SCISSOR_TEST);
  ++device.writes;
  return object;
}

void ApplyBlend(Blend blend) {
  Switch(GL_BLEND, blend != Blend::Off);
  switch (blend) {
    case Blend::Alpha:
      // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
      // 0.75, where the colour factors would give 0.5.
      return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Premultiplied:
      return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Additive:
      // The target keeps its alpha here, as it does for Multiply.
      return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case Blend::Multiply:
      return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    case Blend::Off:
      return;
  }
}

/// A test against an empty depth buffer always passes, so a screen of nothing but UI never pays for one.
void ApplyDepth(DepthUse use, TextureObject& target) {
  const bool writes = use == DepthUse::TestAndWrite && target.depthBuffer;
  // Must come before the switch below. GL writes no depth while the test is off, so the first
  // writing draw has to turn the test on for itself.
  target.holdsDepth |= writes;
  Switch(GL_DEPTH_TEST, use != DepthUse::Off && target.holdsDepth);
  glDepthMask(writes);
}

bool Writes(Stencil stencil) {
  return stencil.mode == Stencil::Mode::Push || stencil.mode == Stencil::Mode::Pop;
}

void ApplyStencil(Stencil stencil, TextureObject& target) {
  Switch(GL_STENCIL_TEST, stencil.mode != Stencil::Mode::Off);
  if (stencil.mode == Stencil::Mode::Off) return;
  // Raised by Push and Pop alone, and tells ClearStencil that there is something to wipe.
  target.holdsStencil |= Writes(stencil);
  // Push at level 0 turns 0 into 1 under the shape, Inside at level 1 then draws only there, and
  // Pop at level 1 turns it back to 0. Pixels that fail the stencil or depth test keep their
  // value.
  glStencilFunc(GL_EQUAL, stencil.level, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP,
              !Writes(stencil)                      ? GL_KEEP
              : stencil.mode == Stencil::Mode::Push ? GL_INCR
                                                    : GL_DECR);
}

void ApplyScissor(const std::optional<Rect>& scissor, Vector2 size) {
  Switch(GL_SCISSOR_TEST, scissor.has_value());
  if (!scissor) return;
  // Edges are limited to the target and rounded, rather than the size. From x = 10.4 with a width
  // of 5.2 the edges are 10 and 16, and a neighbour that begins at 15.6 also begins at 16, without
  // gap or overlap. The widths below are kept from going negative, which GL rejects.
  const auto pixel = [](float x, float limit) {
    return x > 0 ? static_cast<GLint>(std::lround(std::min(x, limit))) : 0;
  };
  const GLint left = pixel(scissor->x, size.x);
  const GLint bottom = pixel(scissor->y, size.y);
  glScissor(left, bottom, std::max(pixel(scissor->Max().x, size.x) - left, 0),
            std::max(pixel(scissor->Max().y, size.y) - bottom, 0));
}

void DrawTriangles(int first, int count, std::span<const Matrix4> instances) {
  // GL takes this pointer as a byte offset into the bound index buffer: index 6 becomes 24. The
  // mesh's vertex array must therefore be bound already.
  const auto* offset = reinterpret_cast<const void*>(first * sizeof(std::uint32_t));
  ++device.stats.drawCalls;
  if (instances.empty()) return glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);

  glBindBuffer(GL_ARRAY_BUFFER, device.instanceBuffer);
  // Gives the shared buffer new contents for each instanced draw, so one buffer serves all meshes.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(),
               GL_STREAM_DRAW);
  glBindVertexBuffer(gl::kInstanceMatrix, device.instanceBuffer, 0, sizeof(Matrix4));
  for (GLuint column = 0; column < 4; ++column) glEnableVertexAttribArray(gl::kInstanceMatrix + column);
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset,
                          static_cast<GLsizei>(instances.size()));
  // The enabled attributes are part of the mesh's vertex array, so they are switched off again for
  // later draws of that mesh without instances.
  for (GLuint column = 0; column < 4; ++column) glDisableVertexAttribArray(gl::kInstanceMatrix + column);
}

/// Into the framebuffer that is bound for drawing.
void CopyFrom(const RenderTexture& from, int width, int height, GLbitfield what) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl::Upload(from).framebuffer);
  const bool stretches = from.Width() != width || from.Height() != height;
  glBlitFramebuffer(0, 0, from.Width(), from.Height(), 0, 0, width, height, what,
                    stretches ? GL_LINEAR : GL_NEAREST);
}

GLuint Bind(const IntBuffer& buffer) {
  GLuint& name = Gpu::ObjectOf<BufferObject>(buffer).name;
  // Storage is made and zeroed on the first use only; later binds keep what the kernels wrote.
  const bool isNew = name == 0;
  if (isNew) glGenBuffers(1, &name);
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, name);
  if (isNew) {
    const std::vector<int> zeros(buffer.Count());
    glBufferData(GL_SHADER_STORAGE_BUFFER, buffer.Count() * GLsizeiptr{sizeof(int)}, zeros.data(),
                 GL_DYNAMIC_READ);
  }
  return name;
}

}  // namespace

void Gpu::Start() {
  // Rows of pixels are packed tightly. By default GL expects each to start at a multiple of 4
  // bytes, which a row of 3 one-byte pixels would break.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // At equal depth the later draw wins.
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glDisable(GL_DITHER);
  // The constant normal that GL uses for a mesh whose normal array is not enabled.
  glVertexAttrib3f(gl::kNormal, 0, 0, -1);
  glGenBuffers(1, &device.instanceBuffer);
  device.ready = true;
}

bool Gpu::IsReady() {
  return device.ready;
}

FrameStats& Gpu::Stats() {
  return device.stats;
}

DeviceHoldings& Gpu::Holdings() {
  return device.holdings;
}

std::uint64_t Gpu::WriteCount() {
  return device.writes;
}

void Gpu::ClearColor(RenderTexture& target, Color color) {
  BindForWriting(target);
  // A clear obeys the colour mask, which a draw with writesColor off leaves closed.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Gpu::ClearDepth(RenderTexture& target) {
  if (!HoldsDepth(target)) return;
  TextureObject& object = BindForWriting(target);
  object.holdsDepth = object.holdsStencil = false;
  // A clear obeys the depth mask too, and the last draw may have closed it.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Gpu::ClearStencil(RenderTexture& target) {
  if (!gl::Upload(target).holdsStencil) return;
  BindForWriting(target).holdsStencil = false;
  glClear(GL_STENCIL_BUFFER_BIT);
}

void Gpu::Render(RenderTexture& target, const Draw& draw, const DrawSetup& setup) {
  // With 36 indices and firstIndex 30, 6 are available, so an indexCount of 12 is cut to 6.
  // Missing meshes and empty ranges end below.
  const int available = draw.mesh ? static_cast<int>(draw.mesh->Indices().size()) - draw.firstIndex : 0;
  const int count = draw.indexCount < 0 ? available : std::min(draw.indexCount, available);
  if (count <= 0 || draw.firstIndex < 0) return;
  const gl::MeshObject& mesh = gl::Upload(*draw.mesh);
  if (!mesh.sound) return;

  const Material& material = draw.material ? *draw.material : Material::Default();
  const Shader* shader = setup.shader ? setup.shader : material.GetShader().Get();
  Program::Variant variant{setup.pass, !setup.instances.empty(), Writes(draw.stencil)};
  const Program* program = shader ? Program::Of(*shader, variant) : nullptr;
  // A null program also covers a pass number out of range, so the pass is looked up only when it
  // exists. A pass without fragment code, such as a kernel, cannot draw either.
  if (!program || shader->Passes()[variant.pass].fragment.empty()) {
    // The rest of the variant stays, so the warning shader still appears at every instance and
    // still works as a mask.
    variant.pass = 0;
    program = Program::Of(*(shader = &WarningShader()), variant);
    if (!program) return;
  }
  program->Use(*shader, material, draw.texture.Get());
  program->Place(draw, setup.worldToClip, target.Size());

  const ShaderPass& pass = shader->Passes()[variant.pass];
  // Comes after the uploads of mesh and textures, as those may change bindings, the framebuffer
  // among them.
  TextureObject& object = BindForWriting(target);
  ApplyBlend(pass.blend);
  ApplyDepth(setup.usesDepth ? pass.depth : DepthUse::Off, object);
  ApplyStencil(draw.stencil, object);
  ApplyScissor(draw.scissor, target.Size());
  Switch(GL_CULL_FACE, pass.cullBack);
  glColorMask(draw.writesColor, draw.writesColor, draw.writesColor, draw.writesColor);
  glBindVertexArray(mesh.layout);
  DrawTriangles(draw.firstIndex, count, setup.instances);
}

void Gpu::Copy(const RenderTexture& from, RenderTexture& to) {
  if (&from == &to) return;
  BindForWriting(to);
  CopyFrom(from, to.Width(), to.Height(), GL_COLOR_BUFFER_BIT);
  ++device.stats.fullScreenPasses;
}

bool Gpu::HoldsDepth(const RenderTexture& target) {
  return gl::Upload(target).holdsDepth;
}

void Gpu::CopyDepth(const RenderTexture& from, RenderTexture& to) {
  BindForWriting(to);
  CopyFrom(from, to.Width(), to.Height(), GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Gpu::SwapPictures(RenderTexture& a, RenderTexture& b) {
  VEXA_ASSERT(a.Size() == b.Size() && a.Format() == b.Format());
  // Only the texture names change hands; depth buffers and their flags stay where they were. Each
  // framebuffer still points at its old texture until the loop attaches the new one.
  std::swap(gl::Upload(a).name, gl::Upload(b).name);
  for (RenderTexture* target : {&a, &b}) {
    const GLuint picture = BindForWriting(*target).name;
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
  }
}

Bytes Gpu::ReadPixels(const RenderTexture& target) {
  // Other formats are first copied into a borrowed target, and the call then repeats itself once.
  // That relies on Borrow giving Rgba8 when no format is named.
  if (target.Format() != PixelFormat::Rgba8) {
    const Ref<RenderTexture> narrow = RenderTexture::Borrow(target.Width(), target.Height());
    const ScopeExit giveBack([&] { RenderTexture::GiveBack(narrow); });
    Copy(target, *narrow);
    return ReadPixels(*narrow);
  }
  Bytes pixels(std::size_t{4} * target.Width() * target.Height());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gl::Upload(target).framebuffer);
  glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void Gpu::CopyToWindow(const RenderTexture& from, int width, int height) {
  // Framebuffer 0 is the window. Showing a picture bypasses BindForWriting, so it does not count
  // as a write and does not force the next frame to be drawn.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  CopyFrom(from, width, height, GL_COLOR_BUFFER_BIT);
}

void Gpu::Finish() {
  glFinish();
}

void Gpu::Dispatch(const Material& material, int pass, const std::string& bufferName, IntBuffer& buffer,
                   int x, int y, int z) {
  const Shader& shader = *material.GetShader();
  const Program* program = Program::Of(shader, {.pass = pass});
  if (!program) return;
  const GLuint block =
      glGetProgramResourceIndex(program->Name(), GL_SHADER_STORAGE_BLOCK, bufferName.c_str());
  if (block == GL_INVALID_INDEX)
    throw FileError(shader.File(), fmt::format("there is no buffer \"{}\"", bufferName));
  // Asks which binding point the shader gave the block, so a kernel is free to choose its own.
  const GLenum question = GL_BUFFER_BINDING;
  GLint binding = 0;
  glGetProgramResourceiv(program->Name(), GL_SHADER_STORAGE_BLOCK, block, 1, &question, 1, nullptr, &binding);

  program->Use(shader, material, nullptr);
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, Bind(buffer));
  glDispatchCompute(x, y, z);
  // Makes the kernel's writes visible to later kernels and to the mapping in Read.
  glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT);
}

void Gpu::Read(const IntBuffer& buffer, std::span<int> to) {
  Bind(buffer);
  // Mapping for reading waits until the GPU has finished with the buffer. `to` must not be longer
  // than the buffer, or GL refuses and the error below is thrown.
  const void* data = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(to.size_bytes()),
                                      GL_MAP_READ_BIT);
  if (!data) throw Error("the GPU did not hand a buffer back");
  std::memcpy(to.data(), data, to.size_bytes());
  glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
}

}  // namespace vexa
