#pragma once

#include <set>

#include "boot/hot/domain/hot_method.h"
#include "engine/anim/animator.h"
#include "engine/scene/collider.h"
#include "engine/ui/events/event_trigger.h"

// The components that turn events of the engine into calls of hot code.
namespace kq {

/// Answers one kind of UI event: with an action, or else with the handler `triggerFunc` of a hot behaviour
/// on `triggerTarget`, which may take the PointerEvent. While a drag trigger's object is dragged, its clicks
/// do not count.
class HotBehaviourTrigger final : public Component {
 public:
  static Ref<HotBehaviourTrigger> Create(SceneObject& anchorGo, const Ref<SceneObject>& triggerTarget,
                                         int triggerType, const std::string& triggerFunc);
  static Ref<HotBehaviourTrigger> Create(SceneObject& anchorGo, int triggerType,
                                         Action<PointerEventPtr> triggerAction);
  static Ref<HotBehaviourTrigger> Create(SceneObject& anchorGo, int triggerType,
                                         Action<> triggerActionNoParam);
  static void ClearAll(SceneObject& go);
  static HotMethod GetMethod(const std::string& funcName, const Class& type, const HotTypes& paramTypes);

  /// As if the event had come, but without one.
  void DoTrigger();
  /// Takes the object's EventTrigger with it, and so silences the object's other triggers too.
  void DestroySelf();

  UiEventKind triggerType = UiEventKind::Click;
  Ref<SceneObject> triggerTarget;
  std::string triggerFunc;
  Action<PointerEventPtr> triggerAction;
  Action<> triggerActionNoParam;

 private:
  void OnStart() override;

  void Init();
  void SuppressClicksWhileDragging();
  void OnTrigger(const UiEventPtr& event);

  static inline std::set<ObjectId> _dicTargetTriggerDisable;
  Ref<EventTrigger> _trigger;
  bool _inited = false;
};

class HotBehaviourCollision final : public Component, public CollisionListener {
 public:
  /// Replaces the actions of an earlier call for that object.
  static Ref<HotBehaviourCollision> Create(SceneObject& go, Action<const Collision&> onCollisionEnter,
                                           Action<const Collision&> onCollisionExit);

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  Action<const Collision&> _onCollisionEnter;
  Action<const Collision&> _onCollisionExit;
};

/// Turns the clip event "handler#id#parameter#extra" into a call of that handler, with those three texts, on
/// a hot behaviour of `triggerTarget`.
class HotBehaviourAnimEvent final : public Component {
 public:
  static constexpr const char* EVENT_FUNC = "OnTriggerAnimEvent";

  /// The clip is shared, so every animator that plays it sends the event.
  static void CreateClipEvent(Animator& animator, AnimationClip& animClip, const std::string& eventId,
                              const std::string& eventParam, const std::string& extraParam, float eventTime,
                              const std::string& eventFunc, const Ref<SceneObject>& eventTarget,
                              bool allowRepeat);
  /// Empties the events of every clip that was given one, those of its file too.
  static void ClearClipEvents();

  void OnTriggerAnimEvent(const std::string& text);

  /// Its own object, unless one is set before it wakes.
  Ref<SceneObject> triggerTarget;

 private:
  void OnWake() override;

  static inline std::set<ObjectId> _dicEventClips;
};

}  // namespace kq
