#pragma once

#include "core/kq.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"

namespace kq {

/// What the fog shader needs, for the stack's effect and for the camera's own pass alike.
///
/// The recording lies on the ground with its lower left corner at `corner` (x, z). A block of the map is
/// `blockWidth` of its pixels and `blockScale` world units wide. Red says how far a place is revealed at a
/// progress of 0 and green at 1, so white is revealed throughout and black never.
struct FogMap {
  void WriteTo(Material& material, const Camera& camera) const;

  Ref<Texture> recording;
  Color color;
  Vector2 corner;
  int blockWidth;
  float blockScale;
  float progress;
};

}  // namespace kq
