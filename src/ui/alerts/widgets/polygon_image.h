#pragma once

#include "core/kq.h"
#include "engine/ui/graphics/graphic.h"

namespace kq {

/// Makes a simple image draw only its sprite's outline, which saves filling the clear parts around it.
class PolygonImage final : public MeshEffect {
 public:
  void ModifyMesh(MeshBuilder& vh) override;
};

}  // namespace kq
