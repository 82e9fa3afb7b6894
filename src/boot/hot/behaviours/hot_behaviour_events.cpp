/*
 * Turns engine events into calls on game code, for UI events, collisions and animation clips. A
 * trigger adds an entry to its object's event component and, when that fires, calls a stored
 * action or a method found by name on a target. The collision component forwards to two stored
 * actions. The animation component packs a handler's name and arguments into the text of a clip
 * event and unpacks them when the clip reaches it. Both lookups by name go through CallHotHandler,
 * each passing a function that picks the overload.
 */
#include "boot/hot/behaviours/hot_behaviour_events.h"

#include "boot/hot/behaviours/hot_behaviour_ref.h"
#include "boot/hot/domain/hot_domains.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/work_queue.h"

namespace kq {
namespace {

// Init registers a trigger of whatever kind it is given, since the number from Create is cast
// without a check. A kind outside this list is reported only when it fires, so supporting a new
// kind means adding it here.
bool IsServed(UiEventKind kind) {
  constexpr UiEventKind served[] = {UiEventKind::PointerDown, UiEventKind::PointerUp, UiEventKind::Click,
                                    UiEventKind::Drag,        UiEventKind::Deselect,  UiEventKind::BeginDrag,
                                    UiEventKind::EndDrag};
  return std::find(std::begin(served), std::end(served), kind) != std::end(served);
}

Ref<HotBehaviourTrigger> AddTrigger(SceneObject& object, int triggerType) {
  Ref<HotBehaviourTrigger> trigger = object.AddComponent<HotBehaviourTrigger>();
  trigger->triggerType = static_cast<UiEventKind>(triggerType);
  return trigger;
}

}  // namespace

Ref<HotBehaviourTrigger> HotBehaviourTrigger::Create(SceneObject& anchorGo,
                                                     const Ref<SceneObject>& triggerTarget, int triggerType,
                                                     const std::string& triggerFunc) {
  KQ_PATCHABLE(Ref<HotBehaviourTrigger>, anchorGo, triggerTarget, triggerType, triggerFunc);
  Ref<HotBehaviourTrigger> trigger = AddTrigger(anchorGo, triggerType);
  trigger->triggerTarget = triggerTarget;
  trigger->triggerFunc = triggerFunc;
  // Runs at once instead of waiting for OnStart, so the trigger reacts as soon as Create returns.
  // The type and the handler must be set by now, because Init reads the type and works only once.
  trigger->Init();
  return trigger;
}

Ref<HotBehaviourTrigger> HotBehaviourTrigger::Create(SceneObject& anchorGo, int triggerType,
                                                     Action<PointerEventPtr> triggerAction) {
  KQ_PATCHABLE(Ref<HotBehaviourTrigger>, anchorGo, triggerType, triggerAction);
  Ref<HotBehaviourTrigger> trigger = AddTrigger(anchorGo, triggerType);
  trigger->triggerAction = std::move(triggerAction);
  trigger->Init();
  return trigger;
}

// For actions that have no use for the event. OnTrigger turns to this one only when
// `triggerAction` has no target.
Ref<HotBehaviourTrigger> HotBehaviourTrigger::Create(SceneObject& anchorGo, int triggerType,
                                                     Action<> triggerActionNoParam) {
  KQ_PATCHABLE(Ref<HotBehaviourTrigger>, anchorGo, triggerType, triggerActionNoParam);
  Ref<HotBehaviourTrigger> trigger = AddTrigger(anchorGo, triggerType);
  trigger->triggerActionNoParam = std::move(triggerActionNoParam);
  trigger->Init();
  return trigger;
}

void HotBehaviourTrigger::ClearAll(SceneObject& go) {
  KQ_PATCHABLE(void, go);
  for (const Ref<HotBehaviourTrigger>& trigger : go.GetComponents<HotBehaviourTrigger>())
    trigger->DestroySelf();
}

// A direct lookup that uses no trigger's state. OnTrigger does not come through here, but asks the
// domain that CallHotHandler hands it.
HotMethod HotBehaviourTrigger::GetMethod(const std::string& funcName, const Class& type,
                                         const HotTypes& paramTypes) {
  KQ_PATCHABLE(HotMethod, funcName, type, paramTypes);
  return KQHotAppDomainLegacy::FindInstanceMethod(type, funcName, paramTypes);
}

// Fires by hand, with no event. An action that takes a pointer event then receives null and has to
// expect it.
void HotBehaviourTrigger::DoTrigger() {
  KQ_PATCHABLE(void, this);
  OnTrigger(nullptr);
}

void HotBehaviourTrigger::DestroySelf() {
  KQ_PATCHABLE(void, this);
  // Init sets the event component, so it is null for a trigger destroyed before Init ran.
  if (_trigger) _trigger->entries.clear();
  DestroyNow(_trigger);
  DestroyNow(this);
}

// Covers triggers that Create did not make. For the others Init has already run, and this does
// nothing.
void HotBehaviourTrigger::OnStart() {
  KQ_PATCHABLE(void, this);
  Init();
}

void HotBehaviourTrigger::Init() {
  KQ_PATCHABLE(void, this);
  // Marks the trigger on the first pass. A second pass would add another entry, and each event
  // would then be handled twice.
  if (std::exchange(_inited, true)) return;
  // Triggers on the same object share one event component, and each adds its own entry to it.
  _trigger = Object().GetOrAddComponent<EventTrigger>();
  _trigger->AddEntry(triggerType)->callback.Add(this, &HotBehaviourTrigger::OnTrigger);
  if (triggerType == UiEventKind::Drag) SuppressClicksWhileDragging();
}

void HotBehaviourTrigger::SuppressClicksWhileDragging() {
  KQ_PATCHABLE(void, this);
  // The handlers hold the object's id, not this component, so the posted removal needs neither of
  // them to exist still. The set is shared by all triggers, which lets a click trigger on the same
  // object see that a drag is going on.
  const ObjectId object = Object().Id();
  _trigger->RequireEntry(UiEventKind::BeginDrag)->callback.Add(this, [object](const UiEventPtr&) {
    _dicTargetTriggerDisable.insert(object);
  });
  // Not a routine: that would stop if the drop hid the object, whose clicks would then never count again.
  _trigger->RequireEntry(UiEventKind::EndDrag)->callback.Add(this, [object](const UiEventPtr&) {
    // Posted instead of done at once, so a click that is handled before the queue gets to this is
    // still ignored.
    WorkQueue::Post([object] { _dicTargetTriggerDisable.erase(object); });
  });
}

// Tries one way to respond after another and stops at the first that is set: the action with a
// pointer event, the action without parameters, then the named method on the target. With both an
// action and a target set, the method is not called.
void HotBehaviourTrigger::OnTrigger(const UiEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  if (!IsServed(triggerType)) return Log::Error("暂未实现此触发类型：{}", EnumName(triggerType));
  // Only clicks are held back. Other kinds on a dragged object, such as PointerUp, still fire.
  if (triggerType == UiEventKind::Click && _dicTargetTriggerDisable.contains(Object().Id())) return;

  // Null both for a missing event and for one that is not a pointer event. The check below tells
  // them apart: DoTrigger's missing event passes, while an event of another type throws, so the
  // action does not mistake it for a missing one.
  const PointerEventPtr pointer = std::dynamic_pointer_cast<PointerEvent>(event);
  if (triggerAction && event && !pointer)
    throw ArgumentError("this event has no pointer to give to the trigger's action");
  // An action of unloaded code is still the trigger's action, and does nothing.
  if (triggerAction.Target()) return triggerAction(pointer);
  if (triggerActionNoParam.Target()) return triggerActionNoParam();
  if (!triggerTarget) return Log::Error("没有设置事件响应对象！");

  SceneObject& target = *triggerTarget;
  // A copy, so the name stays valid even if the called method destroys this trigger.
  const std::string handler = triggerFunc;
  const bool called =
      CallHotHandler(target, handler, {event}, [&](KQHotAppDomainBase& domain, const Any& object) {
        // The version that takes the pointer event wins. With both OnTap(PointerEventPtr) and
        // OnTap() on the target, the second is used only if the first is not found.
        const HotMethod method = domain.GetMethod(object, handler, TypesOf<PointerEventPtr>());
        return method ? method : domain.GetMethod(object, handler, TypesOf<>());
      });
  if (!called)
    Log::Error("没有在目标对象({})上找到此方法：{}，应有参数数量：0个或1个", target.Name(), handler);
}

Ref<HotBehaviourCollision> HotBehaviourCollision::Create(SceneObject& go,
                                                         Action<const Collision&> onCollisionEnter,
                                                         Action<const Collision&> onCollisionExit) {
  KQ_PATCHABLE(Ref<HotBehaviourCollision>, go, onCollisionEnter, onCollisionExit);
  // An object has at most one of these from Create, so calling it again replaces both earlier
  // actions.
  Ref<HotBehaviourCollision> collision = go.GetOrAddComponent<HotBehaviourCollision>();
  collision->_onCollisionEnter = std::move(onCollisionEnter);
  collision->_onCollisionExit = std::move(onCollisionExit);
  return collision;
}

void HotBehaviourCollision::OnCollisionEnter(const Collision& collision) {
  KQ_PATCHABLE(void, this, collision);
  _onCollisionEnter(collision);
}

void HotBehaviourCollision::OnCollisionExit(const Collision& collision) {
  KQ_PATCHABLE(void, this, collision);
  _onCollisionExit(collision);
}

void HotBehaviourAnimEvent::CreateClipEvent(Animator& animator, AnimationClip& animClip,
                                            const std::string& eventId, const std::string& eventParam,
                                            const std::string& extraParam, float eventTime,
                                            const std::string& eventFunc, const Ref<SceneObject>& eventTarget,
                                            bool allowRepeat) {
  KQ_PATCHABLE(void, animator, animClip, eventId, eventParam, extraParam, eventTime, eventFunc, eventTarget,
               allowRepeat);
  // The target belongs to the animator's object, not to the single event, so the latest call sets
  // it for all clip events handled there. This happens before the check for repeats, so even a
  // skipped event updates the target.
  animator.Object().GetOrAddComponent<HotBehaviourAnimEvent>()->triggerTarget = eventTarget;
  // OnTriggerAnimEvent splits this again, so none of the four parts may contain '#'. For example,
  // "OnHit", "7", "a" and "b" become "OnHit#7#a#b", which calls OnHit with three strings.
  const std::string text = fmt::format("{}#{}#{}#{}", eventFunc, eventId, eventParam, extraParam);
  const std::vector<ClipEvent>& events = animClip.Events();
  // Only the text is compared, not the time, so the same handler with the same arguments at
  // another moment of the clip counts as a repeat too.
  if (!allowRepeat &&
      std::any_of(events.begin(), events.end(), [&](const ClipEvent& each) { return each.text == text; }))
    return;
  // A time past the end is pulled back to it: 2.5 on a clip of 2 seconds becomes 2.
  animClip.AddEvent({std::min(eventTime, animClip.Length()), EVENT_FUNC, text});
  // The event lives on the clip itself, so its id is kept for ClearClipEvents to find it without
  // holding on to the clip.
  _dicEventClips.insert(animClip.Id());
}

void HotBehaviourAnimEvent::ClearClipEvents() {
  KQ_PATCHABLE(void);
  for (const ObjectId id : _dicEventClips) {
    // A clip that no longer exists gives null and is skipped. For the rest the whole list is
    // replaced, so events that CreateClipEvent did not add go as well.
    if (const Ref<AnimationClip> clip{id}) clip->SetEvents({});
  }
}

void HotBehaviourAnimEvent::OnWake() {
  KQ_PATCHABLE(void, this);
  // Only a missing target falls back to the object itself; one that is already set is kept.
  if (!triggerTarget) triggerTarget = Object();
}

void HotBehaviourAnimEvent::OnTriggerAnimEvent(const std::string& text) {
  KQ_PATCHABLE(void, this, text);
  if (!triggerTarget) return;
  const std::vector<std::string_view> parts = text::Split(text, '#');
  // A name with a single argument has no matching signature below. CreateClipEvent writes four
  // parts, so shorter texts come from events made another way.
  if (parts.size() == 2) return Log::Error("error countParams");
  using Text = std::string;
  // The number of parts picks the signature: "OnHit" looks for a method without parameters,
  // "OnHit#7#a" for one with two strings, and four parts for one with three.
  const HotTypes& types = parts.size() == 1   ? TypesOf<>()
                          : parts.size() == 3 ? TypesOf<Text, Text>()
                                              : TypesOf<Text, Text, Text>();
  const std::string handler(parts.front());
  CallHotHandler(*triggerTarget, handler, std::vector<Any>(parts.begin() + 1, parts.end()),
                 [&](KQHotAppDomainBase& domain, const Any& object) {
                   return domain.GetMethod(object, handler, types);
                 });
}

KQ_DESCRIBE(HotBehaviourTrigger) {
  using Self = HotBehaviourTrigger;
  type.Base<Component>();
  type.Field("triggerType", &Self::triggerType);
  type.Field("triggerTarget", &Self::triggerTarget);
  type.Field("triggerFunc", &Self::triggerFunc);
  type.Property("triggerAction", &Self::triggerAction);
  type.Property("triggerActionNoParam", &Self::triggerActionNoParam);
  // All three versions share one registered name, so Overload has to spell out the parameters to
  // select each. The last two differ only in the type of the action.
  type.Method("Create",
              Overload<SceneObject&, const Ref<SceneObject>&, int, const std::string&>(&Self::Create),
              {"anchorGo", "triggerTarget", "triggerType", "triggerFunc"});
  type.Method("Create", Overload<SceneObject&, int, Action<PointerEventPtr>>(&Self::Create),
              {"anchorGo", "triggerType", "triggerAction"});
  type.Method("Create", Overload<SceneObject&, int, Action<>>(&Self::Create),
              {"anchorGo", "triggerType", "triggerActionNoParam"});
  type.Method("ClearAll", &Self::ClearAll, {"go"});
  type.Method("GetMethod", &Self::GetMethod, {"funcName", "type", "paramTypes"});
  type.Method("DoTrigger", &Self::DoTrigger);
  type.Method("DestroySelf", &Self::DestroySelf);
}

KQ_DESCRIBE(HotBehaviourCollision) {
  type.Base<Component>();
  type.Method("Create", &HotBehaviourCollision::Create, {"go", "onCollisionEnter", "onCollisionExit"});
}

KQ_DESCRIBE(HotBehaviourAnimEvent) {
  type.Base<Component>();
  type.Field("triggerTarget", &HotBehaviourAnimEvent::triggerTarget);
  type.Method("CreateClipEvent", &HotBehaviourAnimEvent::CreateClipEvent,
              {"animator",
               "animClip",
               "eventId",
               "eventParam",
               "extraParam",
               "eventTime",
               "eventFunc",
               "eventTarget",
               {"allowRepeat", false}});
  type.Method("ClearClipEvents", &HotBehaviourAnimEvent::ClearClipEvents);
  // Registered under the same constant that CreateClipEvent writes into each clip event, so the
  // two names cannot drift apart.
  type.Method(HotBehaviourAnimEvent::EVENT_FUNC, &HotBehaviourAnimEvent::OnTriggerAnimEvent, {"text"});
}

}  // namespace kq
