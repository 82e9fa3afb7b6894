/*
 * Keeps a list of objects and logs the trigger events whose collider sits on one of them; until
 * GetDectect hands over a list, it logs nothing.
 */
#include "render/dev/box_collider_trigger.h"

#include "engine/base/log.h"
#include "render/dev/describe_dev.h"

namespace kq {

void BoxColliderTrigger::GetDectect(const std::vector<Ref<SceneObject>>& objectList) {
  KQ_PATCHABLE(void, this, objectList);
  _objectToDetect = objectList;
}

void BoxColliderTrigger::OnTriggerEnter(const Ref<BoxCollider>& other) {
  KQ_PATCHABLE(void, this, other);
  if (Watches(other)) Log::Error("物体已进入 Box Collider 内部");
}

void BoxColliderTrigger::OnTriggerExit(const Ref<BoxCollider>& other) {
  KQ_PATCHABLE(void, this, other);
  if (Watches(other)) Log::Error("物体已离开 Box Collider 内部");
}

// Compares objects, not colliders, so a second collider on a listed object counts too. A null
// collider is turned away before its object is read, and duplicates in the list change nothing.
bool BoxColliderTrigger::Watches(const Ref<BoxCollider>& collider) const {
  KQ_PATCHABLE(bool, this, collider);
  return collider && std::count(_objectToDetect.begin(), _objectToDetect.end(), &collider->Object()) > 0;
}

KQ_DESCRIBE(BoxColliderTrigger) {
  DescribeDevComponent(type);
  type.Method("GetDectect", &BoxColliderTrigger::GetDectect, {"objectList"});
}

}  // namespace kq
