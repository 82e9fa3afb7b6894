#pragma once

#include <memory>

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input/input.h"

namespace vexa {

/// Templates and hot code may hold these as numbers, so the numbers are fixed.
enum class UiEventKind {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  Click = 4,
  Drag = 5,
  Drop = 6,
  Wheel = 7,
  Select = 9,
  Deselect = 10,
  PrepareDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
};

/// What a handler is told. Events of the selection are only this; the others are PointerEvents.
struct UiEvent {
  virtual ~UiEvent() = default;

  /// The selection when the event was sent.
  Ref<SceneObject> selected;
};

/// The state of one pointer, the mouse or a finger. The record is reused for as long as the pointer lives.
struct PointerEvent final : UiEvent {
  static constexpr int kMouse = -1;

  /// kMouse, or the id of the touch.
  int pointerId = kMouse;
  /// Screen pixels.
  Vector2 position;
  /// Since the last frame.
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 wheel;
  /// 2 for a double click.
  int clickCount = 0;
  bool dragging = false;

  /// The object of the topmost graphic under the pointer.
  Ref<SceneObject> hovered;
  /// The objects that took the press and the drag.
  Ref<SceneObject> pressed;
  Ref<SceneObject> dragged;
  /// The cameras of the canvases that are hovered and that were pressed; missing for an overlay.
  Ref<Camera> hoverCamera;
  Ref<Camera> pressCamera;
};

using UiEventPtr = std::shared_ptr<UiEvent>;
using PointerEventPtr = std::shared_ptr<PointerEvent>;

// A component hears events by deriving from these. An event goes to the nearest object, at or above the
// graphic that was hit, that has a running handler for it, and there to every such handler. Only the left
// mouse button and fingers press. A release sends PointerUp, Click, EndDrag and Drop, in that order.

/// Unlike the others, heard by every object above the hovered one.
class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEventPtr& /*event*/) {}
  virtual void OnPointerExit(const PointerEventPtr& /*event*/) {}

 protected:
  ~HoverHandler() = default;
};

/// Whoever heard the press hears the release: early, if another object takes a drag from it.
class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEventPtr& /*event*/) {}
  virtual void OnPointerUp(const PointerEventPtr& /*event*/) {}

 protected:
  ~PressHandler() = default;
};

/// A press and a release on the same object, without another object's drag between them.
class ClickHandler {
 public:
  virtual void OnClick(const PointerEventPtr& event) = 0;

 protected:
  ~ClickHandler() = default;
};

class DragHandler {
 public:
  /// At the press, which may or may not become a drag.
  virtual void OnPrepareDrag(const PointerEventPtr& /*event*/) {}
  virtual void OnBeginDrag(const PointerEventPtr& /*event*/) {}
  virtual void OnDrag(const PointerEventPtr& /*event*/) {}
  virtual void OnEndDrag(const PointerEventPtr& /*event*/) {}
  /// Whether the first pixel of movement begins the drag, instead of the event system's threshold.
  virtual bool DragsAtOnce() const { return false; }

 protected:
  ~DragHandler() = default;
};

/// A drag ended over this object. The dragged object does not hide what lies under it.
class DropHandler {
 public:
  virtual void OnDrop(const PointerEventPtr& event) = 0;

 protected:
  ~DropHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEventPtr& event) = 0;

 protected:
  ~WheelHandler() = default;
};

class SelectionHandler {
 public:
  virtual void OnSelect(const UiEventPtr& /*event*/) {}
  virtual void OnDeselect(const UiEventPtr& /*event*/) {}

 protected:
  ~SelectionHandler() = default;
};

/// Return was pressed while this object was selected.
class SubmitHandler {
 public:
  virtual void OnSubmit(const UiEventPtr& event) = 0;

 protected:
  ~SubmitHandler() = default;
};

/// A component that can turn down hits on the graphics of its object and of all below it.
class RaycastFilter {
 public:
  /// `camera` is missing for an overlay.
  virtual bool AllowsHit(Vector2 screenPoint, const Ref<Camera>& camera) = 0;

 protected:
  ~RaycastFilter() = default;
};

}  // namespace vexa
