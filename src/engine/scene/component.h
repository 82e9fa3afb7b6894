#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/engine_object.h"
#include "engine/scene/routine.h"

namespace vexa {

class SceneObject;
class Transform;
struct Wire;

/// One behaviour of a scene object. Its hooks run in this order:
///
///     OnWake      once, when its object is first active; a template's fields are all set by then
///     OnEnable    whenever it starts running: it is enabled and its object is active
///     OnStart     once, before its first per-frame hook
///     OnPhysicsStep, OnFrame, OnLateFrame, while it runs
///     OnDisable   whenever it stops running
///     OnDestroy   once, if it woke
///
/// When a tree becomes active, all of it wakes before any of it is enabled, parents first and components
/// in the order of adding. Per-frame hooks run in the order in which components began to run, and cost
/// nothing where they are not overridden. What a hook throws is logged, and the frame goes on.
class Component : public EngineObject {
  VEXA_DESCRIBED(Component);

 public:
  ~Component() override;

  /// Not yet available in the constructor.
  SceneObject& Object() const { return *_object; }
  Transform& GetTransform() const;

  /// A component goes by the name of its object.
  const std::string& Name() const override;
  void SetName(std::string name) override;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Between OnEnable and OnDisable.
  bool IsRunning() const { return _running; }

  /// Runs the routine up to its first wait. It goes on while the component is disabled, and is stopped
  /// when the object is deactivated or the component destroyed. On an inactive object this logs an error.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutines();

  /// Connects a described event or callback property of this component to a described method, as a
  /// template does. Unlike other listeners, a wire is copied with its component. See wire.h.
  void Connect(Wire wire);

 protected:
  Component();

  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // These reach every awake component of an active object.
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  // These reach running components.
  /// The object, or one above it, has a new parent.
  virtual void OnParentChanged() {}
  /// The object has gained or lost a child, or its children have a new order.
  virtual void OnChildrenChanged() {}
  /// The rectangle of the object's RectTransform is different.
  virtual void OnRectChanged() {}

  void Teardown() override;

 private:
  friend class Copier;
  friend class Hooks;
  friend class RectTransform;
  friend class SceneObject;
  friend class Transform;

  enum FrameHook { kPhysicsStep, kFrame, kLateFrame, kFrameHookCount };
  static constexpr std::uint32_t kUnlisted = UINT32_MAX;

  // Private so that no override calls them: reaching one tells that the component has no such hook.
  virtual void OnPhysicsStep();
  virtual void OnFrame();
  virtual void OnLateFrame();

  void WakeIfDue();
  /// Calls OnEnable or OnDisable if the component should now run, or no longer.
  void Refresh();
  /// The last hooks, while the object and its children are still whole.
  void Finish();

  SceneObject* _object = nullptr;
  /// Counts the components of one object in the order of adding; the transform is 0.
  std::uint32_t _ordinal = 0;
  bool _enabled = true;
  bool _awake = false;
  bool _waking = false;
  bool _running = false;
  bool _started = false;
  bool _finished = false;
  bool _lacksHook[kFrameHookCount] = {};
  std::uint32_t _hookSlots[kFrameHookCount] = {kUnlisted, kUnlisted, kUnlisted};
  std::vector<RoutineHandle> _routines;
  std::vector<Wire> _wires;
};

}  // namespace vexa
