/*
 * Describes the outline's points as a field, so that copies receive them.
 */
#include "engine/scene/polygon_collider.h"

#include "engine/base/registry/describe.h"

namespace vexa {

VEXA_DESCRIBE(PolygonCollider2D) {
  type.Base<Component>();
  type.Field("points", &PolygonCollider2D::points);
}

}  // namespace vexa
