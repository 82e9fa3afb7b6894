#pragma once

#include "core/kq.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/graphic.h"

namespace kq {

/// Lets the pointer pass through its object and all below it.
class IgnoreRaycast final : public Component, public RaycastFilter {
 public:
  bool AllowsHit(Vector2 sp, const Ref<Camera>& eventCamera) override;
};

/// Takes pointer hits and draws nothing.
class Empty4Raycast final : public Graphic {
 private:
  void FillMesh(MeshBuilder& mesh) override;
};

}  // namespace kq
