/*
 * Shows debug lines in the scene view until their time runs out. DrawRaycast adds a line to the
 * list of one shared drawer, made on first use; OnFrame ages the lines and removes the expired
 * ones, and DrawGizmos draws the rest.
 */
#include "core/debug/kq_gizmos_drawer.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/debug_draw.h"
#include "engine/scene/scene_object.h"

namespace kq {

void KQGizmosDrawer::RaycastGizmo::Initialize(Vector3 from, Vector3 to, float duration) {
  KQ_PATCHABLE(void, this, from, to, duration);
  _from = from;
  _to = to;
  _duration = duration;
}

void KQGizmosDrawer::RaycastGizmo::Draw() const {
  KQ_PATCHABLE(void, this);
  DebugDraw::color = Color::Cyan();
  DebugDraw::Line(_from, _to);
}

bool KQGizmosDrawer::RaycastGizmo::IsDone() const {
  KQ_PATCHABLE(bool, this);
  // A duration of 0 is not yet done, so such a line stays until a tick with a positive delta.
  return _duration < 0;
}

void KQGizmosDrawer::RaycastGizmo::UpdateTime(float deltaTime) {
  KQ_PATCHABLE(void, this, deltaTime);
  _duration -= deltaTime;
}

Ref<KQGizmosDrawer> KQGizmosDrawer::drawer() {
  KQ_PATCHABLE(Ref<KQGizmosDrawer>);
  auto& instance = Immortal<Ref<KQGizmosDrawer>>();
  if (!instance) instance = SceneObject::Create("KQGizmosDrawer")->AddComponent<KQGizmosDrawer>();
  return instance;
}

void KQGizmosDrawer::DrawRaycast(Vector3 from, Vector3 to, float duration) {
  KQ_PATCHABLE(void, from, to, duration);
  auto line = std::make_unique<RaycastGizmo>();
  line->Initialize(from, to, duration);
  drawer()->_itemList.push_back(std::move(line));
}

void KQGizmosDrawer::OnWake() {
  KQ_PATCHABLE(void, this);
  // Whichever drawer wakes last becomes the shared one, even if drawer() did not create it.
  Immortal<Ref<KQGizmosDrawer>>() = this;
  DebugDraw::InSceneView(*this, {this, &KQGizmosDrawer::DrawGizmos});
}

void KQGizmosDrawer::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!_tick.Tick()) return;
  const float delta = _tick.PopDelta();
  // The test also ages the item, which works because std::list calls it exactly once for each
  // element.
  _itemList.remove_if([&](const std::unique_ptr<GizmosItem>& item) {
    item->UpdateTime(delta);
    return item->IsDone();
  });
}

void KQGizmosDrawer::DrawGizmos() const {
  KQ_PATCHABLE(void, this);
  for (const std::unique_ptr<GizmosItem>& item : _itemList) item->Draw();
}

KQ_DESCRIBE(KQGizmosDrawer) {
  type.Base<Component>();
  type.Property("drawer", &KQGizmosDrawer::drawer);
  type.Method("DrawRaycast", &KQGizmosDrawer::DrawRaycast, {"from", "to", "duration"});
}

KQ_DESCRIBE(KQHandlesDrawer) {
  type.Base<Component>();
}

}  // namespace kq
