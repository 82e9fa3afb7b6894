/*
 * Finds which object takes a kind of event, and delivers events to it. Both tasks go through
 * Offer: with no event it only asks whether a component takes the kind, and with one it also calls
 * the handler, so the search and the delivery cannot disagree about who listens. FindReceiver
 * climbs the hierarchy, while Dispatch stays on the object it is given, so callers first search
 * and then send.
 */
#include "engine/ui/events/dispatch.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/ui_component.h"

namespace vexa {
namespace {

template <class Handler, class E>
bool Offer(Component& component, void (Handler::*method)(const std::shared_ptr<E>&),
           const UiEventPtr& event) {
  // A cast across from the component to a handler base that it may also derive from; null means it
  // does not take this event.
  auto* handler = dynamic_cast<Handler*>(&component);
  // The cast to E is unchecked. The sender must pass a PointerEvent for each kind whose handler
  // expects one.
  if (handler && event) (handler->*method)(std::static_pointer_cast<E>(event));
  return handler != nullptr;
}

/// Whether the component takes that kind of event. It is also told, if there is an event.
bool Offer(Component& component, UiEventKind kind, const UiEventPtr& event) {
  // Asked anew for each component, so one that an earlier handler has stopped is passed over.
  if (!component.IsRunning()) return false;
  // A trigger answers by its entries. A handler class answers for its whole group of kinds: a
  // PressHandler takes PointerUp even if it overrides only OnPointerDown.
  if (auto* trigger = dynamic_cast<EventTrigger*>(&component)) {
    if (event) trigger->Raise(kind, event);
    return trigger->Has(kind);
  }
  switch (kind) {
    case UiEventKind::PointerEnter:
      return Offer(component, &HoverHandler::OnPointerEnter, event);
    case UiEventKind::PointerExit:
      return Offer(component, &HoverHandler::OnPointerExit, event);
    case UiEventKind::PointerDown:
      return Offer(component, &PressHandler::OnPointerDown, event);
    case UiEventKind::PointerUp:
      return Offer(component, &PressHandler::OnPointerUp, event);
    case UiEventKind::Click:
      return Offer(component, &ClickHandler::OnClick, event);
    case UiEventKind::PrepareDrag:
      return Offer(component, &DragHandler::OnPrepareDrag, event);
    case UiEventKind::BeginDrag:
      return Offer(component, &DragHandler::OnBeginDrag, event);
    case UiEventKind::Drag:
      return Offer(component, &DragHandler::OnDrag, event);
    case UiEventKind::EndDrag:
      return Offer(component, &DragHandler::OnEndDrag, event);
    case UiEventKind::Drop:
      return Offer(component, &DropHandler::OnDrop, event);
    case UiEventKind::Wheel:
      return Offer(component, &WheelHandler::OnWheel, event);
    case UiEventKind::Select:
      return Offer(component, &SelectionHandler::OnSelect, event);
    case UiEventKind::Deselect:
      return Offer(component, &SelectionHandler::OnDeselect, event);
    case UiEventKind::Submit:
      return Offer(component, &SubmitHandler::OnSubmit, event);
  }
  // Reached by a number that names no kind, such as 8 or 11.
  return false;
}

}  // namespace

Ref<SceneObject> FindReceiver(const Ref<SceneObject>& start, std::initializer_list<UiEventKind> kinds) {
  // Starts at the object itself. When a label inside a button is hit, the label has no click
  // handler, so the climb goes on and returns the button. A missing start gives a missing result.
  for (SceneObject* object = start.Get(); object; object = ParentOf(*object)) {
    for (Component* component : object->Components()) {
      const auto takes = [&](UiEventKind kind) { return Offer(*component, kind, nullptr); };
      // One match among the kinds is enough, so a trigger with only an EndDrag entry is still
      // found by a search for the three drag kinds.
      if (std::any_of(kinds.begin(), kinds.end(), takes)) return object;
    }
  }
  return nullptr;
}

void Dispatch(const Ref<SceneObject>& object, UiEventKind kind, const UiEventPtr& event) {
  if (!object) return;
  // Guarded separately, so that a handler that throws does not keep the event from the components
  // after it.
  object->ForEachComponent([&](Component& component) { Guarded([&] { Offer(component, kind, event); }); });
}

// A new kind needs an entry here and a case in Offer; without the case, only an EventTrigger could
// take it.
VEXA_DESCRIBE(UiEventKind) {
  using enum UiEventKind;
  type.Values({{"PointerEnter", PointerEnter},
               {"PointerExit", PointerExit},
               {"PointerDown", PointerDown},
               {"PointerUp", PointerUp},
               {"Click", Click},
               {"Drag", Drag},
               {"Drop", Drop},
               {"Wheel", Wheel},
               {"Select", Select},
               {"Deselect", Deselect},
               {"PrepareDrag", PrepareDrag},
               {"BeginDrag", BeginDrag},
               {"EndDrag", EndDrag},
               {"Submit", Submit}});
}

VEXA_DESCRIBE(UiEvent) {
  type.Property("selected", &UiEvent::selected);
}

VEXA_DESCRIBE(PointerEvent) {
  type.Base<UiEvent>();
  type.Constructor<>();
  type.Property("pointerId", &PointerEvent::pointerId);
  type.Property("position", &PointerEvent::position);
  type.Property("delta", &PointerEvent::delta);
  type.Property("pressPosition", &PointerEvent::pressPosition);
  type.Property("wheel", &PointerEvent::wheel);
  type.Property("clickCount", &PointerEvent::clickCount);
  type.Property("dragging", &PointerEvent::dragging);
  type.Property("hovered", &PointerEvent::hovered);
  type.Property("pressed", &PointerEvent::pressed);
  type.Property("dragged", &PointerEvent::dragged);
  type.Property("hoverCamera", &PointerEvent::hoverCamera);
  type.Property("pressCamera", &PointerEvent::pressCamera);
}

}  // namespace vexa
