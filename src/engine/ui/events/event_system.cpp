/*
 * Turns mouse, touch and Return key input into UI events once per Update. Each pointer keeps one
 * reused event record, and passes through Move, Hover, Drag, Press and Release in that order, each
 * step reading what the earlier ones left in the record. Press settles which objects take the
 * press, the drag and the click, and Drag and Release work from those choices. Events leave
 * through Send, which stamps them with the current selection.
 */
#include "engine/ui/events/event_system.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/ui_frame.h"

namespace vexa {
namespace {

using Kind = UiEventKind;

constexpr double kDoubleClickSeconds = 0.3;

Ref<SceneObject> ObjectOf(const RaycastHit& hit) {
  return hit.graphic ? &hit.graphic->Object() : nullptr;
}

// The dragged object may have only an EventTrigger and no DragHandler; then the threshold applies.
bool DragsAtOnce(const SceneObject& object) {
  const DragHandler* handler = FindRunning<DragHandler>(object);
  return handler && handler->DragsAtOnce();
}

}  // namespace

EventSystem& EventSystem::Current() {
  return Immortal<EventSystem>();
}

void EventSystem::Select(Ref<SceneObject> chosen) {
  if (chosen == _selected) return;
  // The selection changes before anyone is told, so handlers already see the new one. If A's
  // OnDeselect answers Select(B) by choosing C, the inner call tells C, and the outer one then
  // skips B.
  const Ref<SceneObject> before = std::exchange(_selected, chosen);
  const auto event = std::make_shared<UiEvent>();
  Send(before, Kind::Deselect, event);
  // A handler of that may have chosen something else.
  if (_selected == chosen) Send(chosen, Kind::Select, event);
}

RaycastHit EventSystem::Raycast(Vector2 screenPoint, const Ref<SceneObject>& ignored) const {
  return UiFrame::Raycast(screenPoint, ignored.Get());
}

void EventSystem::Send(const Ref<SceneObject>& object, UiEventKind kind, const UiEventPtr& event) {
  event->selected = _selected;
  // The copy matters: `object` may refer to _selected or to a field of the event, which a handler
  // can change while the event is being delivered.
  Dispatch(Ref(object), kind, event);
}

void EventSystem::Update() {
  if (_selected && !_selected->IsActive()) Select(nullptr);
  UpdateMouse();
  for (const Touch& touch : Input::Touches()) UpdateTouch(touch);
  // While text is being composed, Return belongs to the input method and submits nothing.
  if (Input::KeyPressed(Key::Return) && Input::Composition().empty())
    Send(_selected, Kind::Submit, std::make_shared<UiEvent>());
}

void EventSystem::UpdateMouse() {
  PointerEvent& event = *_mouse.event;
  Move(_mouse, Input::MousePosition());
  Hover(_mouse, Input::HasMouse() ? Raycast(event.position) : RaycastHit());
  // Comes before Press, so movement up to the press is no drag, and before Release, so the last
  // movement is delivered ahead of EndDrag.
  Drag(_mouse);
  if (Input::ButtonPressed(MouseButton::Left)) Press(_mouse);
  if (Input::ButtonReleased(MouseButton::Left)) Release(_mouse, !Input::HasMouse());
  event.wheel = Input::Wheel();
  if (event.wheel != Vector2()) Send(FindReceiver(event.hovered, {Kind::Wheel}), Kind::Wheel, _mouse.event);
}

void EventSystem::UpdateTouch(const Touch& touch) {
  // Touch ids are small, since they are reused.
  if (touch.id >= static_cast<int>(_fingers.size())) _fingers.resize(touch.id + 1);
  // Taken only after the resize, which may move the fingers in memory.
  Pointer& finger = _fingers[touch.id];
  if (touch.phase == TouchPhase::Began) {
    // A new touch gets a new record, not that of the last finger with this id. Its position is set
    // before Move, so that its first delta is zero.
    finger = {};
    finger.event->pointerId = touch.id;
    finger.event->position = touch.position;
  }
  Move(finger, touch.position);
  Hover(finger, Raycast(touch.position));
  Drag(finger);
  if (touch.phase == TouchPhase::Began) Press(finger);
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    Release(finger, touch.phase == TouchPhase::Canceled);
    // A lifted finger hovers over nothing, so all it had entered hear PointerExit. This follows
    // Release, which needs `hovered` to decide on the click.
    Hover(finger, {});
  }
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
  pointer.event->delta = position - std::exchange(pointer.event->position, position);
}

void EventSystem::Hover(Pointer& pointer, const RaycastHit& hit) {
  const Ref<SceneObject> target = ObjectOf(hit);
  pointer.event->hoverCamera = hit.camera;
  if (std::exchange(pointer.event->hovered, target) == target) return;

  std::vector<Ref<SceneObject>> entered;
  for (SceneObject* object = target.Get(); object; object = ParentOf(*object)) entered.emplace_back(object);
  const std::vector<Ref<SceneObject>> before = std::exchange(pointer.entered, entered);
  // Tells only those in one list and not the other. Moving between two buttons of a panel exits
  // one and enters the other, and the panel hears nothing. Exits come first, and each list runs
  // from the innermost object outwards.
  const auto tell = [&](const auto& objects, const auto& unless, Kind kind) {
    for (const Ref<SceneObject>& object : objects) {
      if (std::find(unless.begin(), unless.end(), object) == unless.end()) Send(object, kind, pointer.event);
    }
  };
  tell(before, entered, Kind::PointerExit);
  tell(entered, before, Kind::PointerEnter);
}

int EventSystem::CountClick(const Ref<SceneObject>& target, Vector2 position) {
  // Measured from the previous press, not the first: presses at 0, 0.2 and 0.4 seconds on one spot
  // count 1, 2 and 3, and one at 0.9 counts 1 again.
  const bool repeats = target == _lastPress.target &&
                       Distance(position, _lastPress.position) < dragThreshold &&
                       Time::UnscaledNow() - _lastPress.time < kDoubleClickSeconds;
  _lastPress = {target, position, Time::UnscaledNow(), repeats ? _lastPress.count + 1 : 1};
  return _lastPress.count;
}

void EventSystem::Press(Pointer& pointer) {
  PointerEvent& event = *pointer.event;
  pointer.down = true;
  event.delta = {};
  event.pressPosition = event.position;
  event.pressCamera = event.hoverCamera;
  event.dragging = false;
  event.pressed = FindReceiver(event.hovered, {Kind::PointerDown, Kind::PointerUp});
  event.dragged = FindReceiver(event.hovered, {Kind::BeginDrag, Kind::Drag, Kind::EndDrag});
  pointer.clickable = FindReceiver(event.hovered, {Kind::Click});
  // An object that takes only clicks still stands as the pressed one, so its clicks are counted;
  // hence this comes before CountClick.
  if (!event.pressed) event.pressed = pointer.clickable;
  event.clickCount = CountClick(event.pressed, event.position);

  // Done before PointerDown, so that a selection made by a handler of the press is not cleared
  // again. A press within the selected object leaves it selected.
  if (FindReceiver(event.hovered, {Kind::Select, Kind::Deselect}) != _selected) Select(nullptr);
  Send(event.pressed, Kind::PointerDown, pointer.event);
  Send(event.dragged, Kind::PrepareDrag, pointer.event);
}

void EventSystem::Drag(Pointer& pointer) {
  PointerEvent& event = *pointer.event;
  if (!pointer.down || !event.dragged || event.delta == Vector2()) return;
  if (!event.dragging) {
    // With a threshold of 10, a press at (100, 100) that moves to (106, 108) is exactly 10 away
    // and begins the drag.
    if (Distance(event.position, event.pressPosition) < dragThreshold && !DragsAtOnce(*event.dragged)) return;
    event.dragging = true;
    Send(event.dragged, Kind::BeginDrag, pointer.event);
    if (event.pressed != event.dragged) {
      Send(event.pressed, Kind::PointerUp, pointer.event);
      // Cleared so that Release does not send a second PointerUp.
      event.pressed = nullptr;
    }
    // An object that takes both drags and clicks can still be clicked after its own drag.
    if (pointer.clickable != event.dragged) pointer.clickable = nullptr;
  }
  // The delta covers this frame only. After steps of 4, 4 and 4 pixels the first Drag carries 4;
  // the whole way is position minus pressPosition.
  Send(event.dragged, Kind::Drag, pointer.event);
}

void EventSystem::Release(Pointer& pointer, bool canceled) {
  if (!std::exchange(pointer.down, false)) return;
  PointerEvent& event = *pointer.event;
  // Decided before PointerUp, whose handlers may rearrange objects. If nothing is clickable both
  // sides are missing, and Send to a missing object does nothing.
  const bool clicks = !canceled && FindReceiver(event.hovered, {Kind::Click}) == pointer.clickable;
  Send(event.pressed, Kind::PointerUp, pointer.event);
  if (clicks) Send(pointer.clickable, Kind::Click, pointer.event);
  if (event.dragging) {
    // Found first, since the end of the drag may move things back.
    const Ref<SceneObject> under = canceled ? nullptr : ObjectOf(Raycast(event.position, event.dragged));
    Send(event.dragged, Kind::EndDrag, pointer.event);
    if (event.dragged) Send(FindReceiver(under, {Kind::Drop}), Kind::Drop, pointer.event);
  }
  event.dragging = false;
  // Only now, since handlers of Drop read `dragged` to learn what was dropped.
  event.pressed = event.dragged = pointer.clickable = nullptr;
}

VEXA_DESCRIBE(EventSystem) {
  type.Property("current", &EventSystem::Current);
  type.Property("selected", &EventSystem::Selected);
  type.Property("dragThreshold", &EventSystem::dragThreshold);
  type.Method("Select", &EventSystem::Select, {"sceneObject"});
  // Described in a simpler form: it returns the object that was hit, without the camera, and takes
  // no object to ignore.
  type.Method("Raycast",
              OnObject([](EventSystem& self, Vector2 point) { return ObjectOf(self.Raycast(point)); }),
              {"screenPoint"});
}

}  // namespace vexa
