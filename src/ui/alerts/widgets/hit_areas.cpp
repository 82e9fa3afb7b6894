/*
 * Two helpers for pointer hits: a filter that refuses every hit, and a graphic that empties its
 * mesh whenever it is filled.
 */
#include "ui/alerts/widgets/hit_areas.h"

#include "engine/base/registry/describe.h"

namespace kq {

bool IgnoreRaycast::AllowsHit(Vector2 sp, const Ref<Camera>& eventCamera) {
  KQ_PATCHABLE(bool, this, sp, eventCamera);
  return false;
}

void Empty4Raycast::FillMesh(MeshBuilder& mesh) {
  KQ_PATCHABLE(void, this, mesh);
  mesh.Clear();
}

KQ_DESCRIBE(IgnoreRaycast) {
  type.Base<Component>();
}

KQ_DESCRIBE(Empty4Raycast) {
  type.Base<Graphic>();
}

}  // namespace kq
