#pragma once

#include <memory>

#include "engine/assets/asset.h"

namespace vexa {

/// What the GPU keeps for an asset. Only gl/ knows the kinds.
struct GpuObject {
  virtual ~GpuObject() = default;
};

/// An asset that gets a counterpart on the GPU when it is first drawn. Until then it needs no context.
class GpuAsset : public Asset {
 public:
  /// Differs from an earlier reading if the content may have changed since.
  std::uint64_t Version() const { return _version; }

 protected:
  friend class Gpu;

  void Changed() { ++_version; }
  void Teardown() override { _gpu.reset(); }

  mutable std::unique_ptr<GpuObject> _gpu;

 private:
  std::uint64_t _version = 1;
};

}  // namespace vexa
