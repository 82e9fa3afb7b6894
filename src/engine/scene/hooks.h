#pragma once

#include "engine/scene/component.h"

namespace vexa {

/// Keeps the lists of running components and calls their hooks. Internal to the scene layer.
class Hooks {
 public:
  static void Join(Component& component);
  static void Leave(Component& component);
  /// Takes the component off one list for good.
  static void Decline(Component& component, Component::FrameHook hook);

  static void Start();
  static void PhysicsStep();
  static void Frame();
  static void LateFrame();
  static void Pause(bool paused);
  static void Quit();

  /// Logs what the hook throws.
  static void Call(Component& component, void (Component::*hook)());
  /// Calls the hook on each running component of the object.
  static void Notify(SceneObject& object, void (Component::*hook)());

 private:
  struct Lists;

  static void Unlist(Component& component, int hook);
  template <Component::FrameHook List, void (Component::*Hook)()>
  static void RunList();
  static std::vector<Ref<Component>> Awake();
};

}  // namespace vexa
