#pragma once

#include "core/kq.h"
#include "engine/scene/collider.h"

namespace kq {

/// Logs when one of some objects enters or leaves the trigger of its own.
class BoxColliderTrigger final : public Component, public CollisionListener {
 public:
  /// Watches these objects instead of those before.
  void GetDectect(const std::vector<Ref<SceneObject>>& objectList);

  void OnTriggerEnter(const Ref<BoxCollider>& other) override;
  void OnTriggerExit(const Ref<BoxCollider>& other) override;

 private:
  bool Watches(const Ref<BoxCollider>& collider) const;

  std::vector<Ref<SceneObject>> _objectToDetect;
};

}  // namespace kq
