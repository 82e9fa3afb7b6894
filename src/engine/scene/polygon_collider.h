#pragma once

#include "engine/base/math/vector.h"
#include "engine/scene/component.h"

namespace vexa {

/// A closed outline in its object's xy plane, for other components to read. It meets no other collider.
class PolygonCollider2D final : public Component {
 public:
  std::vector<Vector2> points;
};

}  // namespace vexa
