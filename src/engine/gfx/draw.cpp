#include "engine/gfx/draw.h"

#include "engine/base/immortal.h"

namespace vexa {

void Drawing::Submit(const DrawOrder&, std::span<const Draw>) {}

void Drawing::SubmitMesh(const DrawOrder&, const Draw&, std::span<const Matrix4>) {}

const FrameStats& Drawing::Stats() {
  return Immortal<FrameStats>();
}

}  // namespace vexa
