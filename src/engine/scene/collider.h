#pragma once

#include "engine/scene/scene_object.h"

namespace vexa {

class BoxCollider;

/// Two solid boxes that have begun or ceased to overlap, as one of them sees it.
struct Collision {
  /// The other one; missing on an exit that its destruction caused.
  Ref<BoxCollider> collider;
  Ref<SceneObject> sceneObject;
};

/// A running component that has this interface hears of the colliders of its own object.
class CollisionListener {
 public:
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  /// Instead of a collision, when either box is a trigger.
  virtual void OnTriggerEnter(const Ref<BoxCollider>& /*other*/) {}
  virtual void OnTriggerExit(const Ref<BoxCollider>& /*other*/) {}

 protected:
  ~CollisionListener() = default;
};

/// A box that moves, turns and scales with its object. Overlaps with the boxes of other objects are found
/// at each physics step and only reported: nothing is pushed.
class BoxCollider final : public Component {
 public:
  Vector3 center;
  Vector3 size = Vector3::One();
  bool isTrigger = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vexa
