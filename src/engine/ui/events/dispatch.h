#pragma once

#include "engine/ui/events/ui_event.h"

namespace vexa {

/// The nearest object at or above `start` that has a running handler for one of those kinds.
Ref<SceneObject> FindReceiver(const Ref<SceneObject>& start, std::initializer_list<UiEventKind> kinds);

/// Tells each running handler of the object, and logs what one throws. A missing object is ignored.
/// `event` is a PointerEvent unless the kind is one of the selection's.
void Dispatch(const Ref<SceneObject>& object, UiEventKind kind, const UiEventPtr& event);

}  // namespace vexa
