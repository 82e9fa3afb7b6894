/*
 * Times how long a button is held and picks the callback for its release. A pointer press sets
 * isPressing, the frame handler adds to the clock through RunClock, and the release goes through
 * EndPress, which resets both. Drags are handed on to a scroll view if one is set; one of the two
 * buttons then pauses its clock, the other keeps counting.
 */
#include "ui/widgets/controls/long_press.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"

namespace kq {

void LongPressButton::SetScrollUI(const Ref<ScrollView>& scrollUI) {
  KQ_PATCHABLE(void, this, scrollUI);
  _scrollUI = scrollUI;
}

void LongPressButton::OnDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  if (_scrollUI) _scrollUI->OnDrag(event);
}

void LongPressButton::OnEndDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  _isDrag = false;
  pressContinueTime = 0;
  if (_scrollUI) _scrollUI->OnEndDrag(event);
}

void LongPressButton::OnDisable() {
  KQ_PATCHABLE(void, this);
  Button::OnDisable();
  // The release will not be heard, and the press must not go on when the button comes back.
  _isDrag = false;
  // Resets the press without calling either release callback, since nobody let go.
  EndPress(false);
}

void LongPressButton::RunClock() {
  KQ_PATCHABLE(void, this);
  if (!isPressing) return;
  pressContinueTime += Time::Delta();
  // With a TriggerTime of 0.5 and frames of 0.2 seconds, the third frame is the first to report,
  // with 0.6, and each later frame of the press reports again.
  if (pressContinueTime >= TriggerTime) LongPressed(pressContinueTime);
}

void LongPressButton::EndPress(bool report) {
  KQ_PATCHABLE(void, this, report);
  isPressing = false;
  // The clock is read and zeroed in one step, before a callback runs, so the next press starts
  // from 0 even if the callback throws.
  const bool wasLong = std::exchange(pressContinueTime, 0.0f) >= TriggerTime && LongPressed;
  if (report) (wasLong ? LongPressedUpCB : OnPointerUpCB)();
}

void UIButtonLongPress::CanclelScrollUI() {
  KQ_PATCHABLE(void, this);
  _scrollUI = nullptr;
}

bool UIButtonLongPress::IsScrolling() const {
  KQ_PATCHABLE(bool, this);
  // A drag without a scroll view does not count as scrolling, so the press goes on. Clearing the
  // view in the middle of a drag therefore lets the clock run again.
  return _isDrag && _scrollUI;
}

void UIButtonLongPress::OnPointerDown(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  isPressing = true;
}

void UIButtonLongPress::OnPointerUp(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  EndPress(!IsScrolling());
}

void UIButtonLongPress::OnBeginDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  _isDrag = true;
  if (_scrollUI) _scrollUI->OnBeginDrag(event);
}

void UIButtonLongPress::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!IsScrolling()) RunClock();
}

void UIMoveLongPress::OnPointerDown(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  isPressing = true;
}

void UIMoveLongPress::OnPointerUp(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  EndPress(true);
}

void UIMoveLongPress::OnBeginDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  // Leaves _isDrag alone: this button's clock and release do not depend on it.
  if (_scrollUI) _scrollUI->OnBeginDrag(event);
}

void UIMoveLongPress::OnFrame() {
  KQ_PATCHABLE(void, this);
  RunClock();
}

KQ_DESCRIBE(LongPressButton) {
  type.Base<Button>();
  type.Field("TriggerTime", &LongPressButton::TriggerTime);
  type.Property("LongPressed", &LongPressButton::LongPressed);
  type.Property("LongPressedUpCB", &LongPressButton::LongPressedUpCB);
  type.Property("OnPointerUpCB", &LongPressButton::OnPointerUpCB);
  type.Method("SetScrollUI", &LongPressButton::SetScrollUI, {"scrollUI"});
}

KQ_DESCRIBE(UIButtonLongPress) {
  type.Base<LongPressButton>();
  type.Method("CanclelScrollUI", &UIButtonLongPress::CanclelScrollUI);
}

KQ_DESCRIBE(UIMoveLongPress) {
  type.Base<LongPressButton>();
}

}  // namespace kq
