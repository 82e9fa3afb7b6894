#pragma once

#include "engine/gfx/material.h"

namespace vexa {

/// Integers on the GPU for a kernel to fill; zero at first.
class IntBuffer final : public GpuAsset {
 public:
  /// Throws an ArgumentError for a count below 1.
  explicit IntBuffer(int count);

  int Count() const { return _count; }
  /// Waits for the kernels that write it.
  std::vector<int> Read() const;

 private:
  int _count;
};

struct GroupCount {
  int x = 1;
  int y = 1;
  int z = 1;
};

/// Runs the compute pass of that name of the material's shader, with the material's properties and with
/// `buffer` as its block `bufferName`. Throws when there is no such pass or block.
void RunKernel(const Material& material, std::string_view kernel, const std::string& bufferName,
               IntBuffer& buffer, GroupCount groups);

}  // namespace vexa
