/*
 * Turns the pointer events that reach one component into calls of static callbacks shared by the
 * whole process. The begin and end of a drag keep a flag on the component, and the click handler
 * reads it, so a click that arrives while a drag is on is dropped. Presses, releases and drag
 * moves pass through whatever the flag says.
 */
#include "ui/widgets/controls/guesture_ctrl.h"

#include "engine/base/registry/describe.h"

namespace kq {

Ref<GuestureCtrl> GuestureCtrl::inst() {
  KQ_PATCHABLE(Ref<GuestureCtrl>);
  return _inst;
}

void GuestureCtrl::OnWake() {
  KQ_PATCHABLE(void, this);
  _inst = this;
}

void GuestureCtrl::OnDisable() {
  KQ_PATCHABLE(void, this);
  // The end of a drag will not be heard, and later clicks must count.
  _onDrag = false;
}

void GuestureCtrl::OnClick(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  if (!_onDrag) onPointClick(event);
}

void GuestureCtrl::OnPointerDown(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  onPointDownUp(event, true);
}

void GuestureCtrl::OnPointerUp(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  onPointDownUp(event, false);
}

void GuestureCtrl::OnBeginDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  _onDrag = true;
  onDragBegin(event);
}

void GuestureCtrl::OnDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  onPointDrag(event);
}

void GuestureCtrl::OnEndDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  // Clears the flag on the way out, so onDragEnd still runs as part of the drag and a throw from
  // it cannot leave later clicks blocked.
  const ScopeExit ended([this] { _onDrag = false; });
  onDragEnd(event);
}

KQ_DESCRIBE(GuestureCtrl) {
  type.Base<Component>();
  type.Property("inst", &GuestureCtrl::inst);
  type.Property("onPointClick", &GuestureCtrl::onPointClick);
  type.Property("onPointDownUp", &GuestureCtrl::onPointDownUp);
  type.Property("onPointDrag", &GuestureCtrl::onPointDrag);
  type.Property("onDragBegin", &GuestureCtrl::onDragBegin);
  type.Property("onDragEnd", &GuestureCtrl::onDragEnd);
}

}  // namespace kq
