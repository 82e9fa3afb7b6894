/*
 * Lets an object follow the pointer inside its canvas and reports where it was dropped. KQDragCtrl
 * decides once, at the start of a drag, whether to take it or pass it to the surrounding scroll
 * view, and the later pointer calls go by that choice. A KQDropCtrl that receives the release
 * tells the dragged controller, which raises OnDroped. The end of a drag does not clear the state:
 * Reset does so a frame later, because the drop arrives after the end, and a drag that met no
 * target is then reported with a null one.
 */
#include "ui/alerts/widgets/drag_and_drop.h"

#include "engine/base/registry/describe.h"
#include "engine/platform/work_queue.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_space.h"

namespace kq {

Ref<KQDragCtrl> KQDragCtrl::Init(const Ref<SceneObject>& go, KQDragDirection dragDirection, int flag) {
  KQ_PATCHABLE(Ref<KQDragCtrl>, go, dragDirection, flag);
  const Ref<Canvas> canvas = go->GetComponentInParent<Canvas>();
  // Checked before the component is added, so a failed call leaves the object as it was. On an
  // object that already has a controller, Init sets the existing one up again.
  if (!canvas) throw ArgumentError("\"" + go->Name() + "\" cannot be dragged outside a canvas");
  Ref<KQDragCtrl> controller = go->GetOrAddComponent<KQDragCtrl>();
  controller->SetDragDirection(dragDirection);
  controller->_nestedInScrollRect = go->GetComponentInParent<ScrollView>();
  controller->_canvasRect = canvas->GetRectTransform();
  controller->_inited = true;
  controller->flag = flag;
  return controller;
}

void KQDragCtrl::SetDragDirection(KQDragDirection dragDirection) {
  KQ_PATCHABLE(void, this, dragDirection);
  _dragDirection = dragDirection;
}

bool KQDragCtrl::Takes(Vector2 delta) const {
  KQ_PATCHABLE(bool, this, delta);
  // Only the sizes of the two parts count, not their signs. A first move of (3, -5) is refused by
  // Horizontal, as 3 < 5, and taken by Vertical; an exact diagonal is taken by either.
  if (_dragDirection == KQDragDirection::Horizontal) return std::abs(delta.x) >= std::abs(delta.y);
  if (_dragDirection == KQDragDirection::Vertical) return std::abs(delta.x) <= std::abs(delta.y);
  return true;
}

void KQDragCtrl::OnBeginDrag(const PointerEventPtr& eventData) {
  KQ_PATCHABLE(void, this, eventData);
  if (!_inited) return;
  // A reset still waiting from the previous drag would otherwise clear the flags in the middle of
  // this one.
  _tempCor.Stop();
  isDragging = true;
  _canDragMove = _isDropToOther = _resetDue = false;
  if (Takes(eventData->delta)) return BeginDrag(eventData);
  if (_nestedInScrollRect) _nestedInScrollRect->OnBeginDrag(eventData);
}

void KQDragCtrl::BeginDrag(const PointerEventPtr& eventData) {
  KQ_PATCHABLE(void, this, eventData);
  _canDragMove = true;
  onBeginDrag.RaiseGuarded(eventData);
}

void KQDragCtrl::OnDrag(const PointerEventPtr& eventData) {
  KQ_PATCHABLE(void, this, eventData);
  if (!_inited) return;
  if (_canDragMove) {
    // Moves the object before raising the event, so listeners find it at its new place.
    RefreshPosition(eventData);
    onDrag.RaiseGuarded(eventData);
  } else if (_nestedInScrollRect) {
    _nestedInScrollRect->OnDrag(eventData);
  }
}

void KQDragCtrl::RefreshPosition(const PointerEventPtr& eventData) {
  KQ_PATCHABLE(void, this, eventData);
  if (!eventData) throw ArgumentError("the pointer event is null");
  // When the screen position yields no point, the object stays where it is.
  if (const auto point = RectSpace::ScreenToWorld(*_canvasRect, eventData->position, eventData->pressCamera))
    GetTransform().SetPosition(*point);
}

void KQDragCtrl::OnEndDrag(const PointerEventPtr& eventData) {
  KQ_PATCHABLE(void, this, eventData);
  if (!_inited) return;
  // Set before the listeners run, because one of them may hide the object, and OnDisable queues a
  // reset only if one is due.
  _resetDue = true;
  if (_canDragMove) {
    onEndDrag.RaiseGuarded(eventData);
  } else if (_nestedInScrollRect) {
    _nestedInScrollRect->OnEndDrag(eventData);
  }
  // No routine is started on a component that has stopped running; the reset queued by OnDisable
  // serves in that case.
  if (IsRunning()) _tempCor = StartRoutine(ResetNextFrame());
}

void KQDragCtrl::OnDisable() {
  KQ_PATCHABLE(void, this);
  // A listener may hide what was dropped. That stops routines, yet the drag has to end.
  if (_resetDue) WorkQueue::Post({this, &KQDragCtrl::Reset});
}

Routine KQDragCtrl::ResetNextFrame() {
  KQ_PATCHABLE_ROUTINE(this);
  // The drop of this same release comes after the end of the drag.
  co_await NextFrame{};
  Reset();
}

void KQDragCtrl::Reset() {
  KQ_PATCHABLE(void, this);
  // The routine and the work queue can both lead here, and the exchange lets just the first one
  // through. It also makes a late call harmless to a new drag, since OnBeginDrag has cleared the
  // flag.
  if (!std::exchange(_resetDue, false)) return;
  // Has to come before the flags are cleared: OnDropTo raises its event only while _canDragMove is
  // still set.
  if (!_isDropToOther) OnDropTo(nullptr, 0);
  isDragging = _canDragMove = _isDropToOther = false;
}

void KQDragCtrl::OnDropTo(const Ref<SceneObject>& dropObj, int flag) {
  KQ_PATCHABLE(void, this, dropObj, flag);
  // Marks the drop as reported, so that Reset does not follow it with a second report without a
  // target.
  _isDropToOther = true;
  if (_canDragMove) OnDroped.RaiseGuarded(Ref(Object()), dropObj);
}

Ref<KQDropCtrl> KQDropCtrl::Init(const Ref<SceneObject>& go, int flag) {
  KQ_PATCHABLE(Ref<KQDropCtrl>, go, flag);
  Ref<KQDropCtrl> target = go->GetOrAddComponent<KQDropCtrl>();
  target->flag = flag;
  return target;
}

void KQDropCtrl::OnDrop(const PointerEventPtr& eventData) {
  KQ_PATCHABLE(void, this, eventData);
  if (!eventData->dragged) return;
  // Dragged objects without a KQDragCtrl are ignored. The target handed on is the object of this
  // component.
  if (const auto controller = eventData->dragged->GetComponent<KQDragCtrl>())
    controller->OnDropTo(Object(), flag);
}

KQ_DESCRIBE(KQDragDirection) {
  using enum KQDragDirection;
  type.Values({{"AllDirection", AllDirection}, {"Horizontal", Horizontal}, {"Vertical", Vertical}});
}

KQ_DESCRIBE(KQDragCtrl) {
  type.Base<Component>();
  type.Field("flag", &KQDragCtrl::flag);
  type.Property("isDragging", &KQDragCtrl::isDragging);
  type.Event("onBeginDrag", &KQDragCtrl::onBeginDrag);
  type.Event("onDrag", &KQDragCtrl::onDrag);
  type.Event("onEndDrag", &KQDragCtrl::onEndDrag);
  type.Event("OnDroped", &KQDragCtrl::OnDroped);
  type.Method("Init", &KQDragCtrl::Init, {"go", "dragDirection", "flag"});
  type.Method("SetDragDirection", &KQDragCtrl::SetDragDirection, {"dragDirection"});
  type.Method("BeginDrag", &KQDragCtrl::BeginDrag, {"eventData"});
  type.Method("RefreshPosition", &KQDragCtrl::RefreshPosition, {"eventData"});
  type.Method("OnDropTo", &KQDragCtrl::OnDropTo, {"dropObj", "flag"});
}

KQ_DESCRIBE(KQDropCtrl) {
  type.Base<Component>();
  type.Field("flag", &KQDropCtrl::flag);
  type.Method("Init", &KQDropCtrl::Init, {"go", "flag"});
}

}  // namespace kq
