#pragma once

#include "core/callbacks.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"

namespace kq {

/// The press clock and the release rule of the two long-press buttons. A press does not change their look.
class LongPressButton : public Button, public DragHandler {
 public:
  /// Names the scroll view that drags are passed on to.
  void SetScrollUI(const Ref<ScrollView>& scrollUI);

  void OnDrag(const PointerEventPtr& event) override;
  void OnEndDrag(const PointerEventPtr& event) override;

  /// Seconds after which a press is long.
  float TriggerTime = 0.5f;
  /// In every frame of a long press, with its length so far. Without it no press is long.
  KQCallBackFloat LongPressed;
  KQCallBackVoid LongPressedUpCB;
  /// For the release of a short press.
  KQCallBackVoid OnPointerUpCB;

 protected:
  LongPressButton() = default;

  void OnDisable() override;

  void RunClock();
  void EndPress(bool report);

  float pressContinueTime = 0;
  bool isPressing = false;
  bool _isDrag = false;
  Ref<ScrollView> _scrollUI;
};

/// While it passes a drag on to a scroll view, its clock stands and its release reports nothing.
class UIButtonLongPress : public LongPressButton {
 public:
  void CanclelScrollUI();

  void OnPointerDown(const PointerEventPtr& event) override;
  void OnPointerUp(const PointerEventPtr& event) override;
  void OnBeginDrag(const PointerEventPtr& event) override;

 private:
  void OnFrame() override;
  bool IsScrolling() const;
};

/// Its press goes on through a drag, for things that are held and moved.
class UIMoveLongPress : public LongPressButton {
 public:
  void OnPointerDown(const PointerEventPtr& event) override;
  void OnPointerUp(const PointerEventPtr& event) override;
  void OnBeginDrag(const PointerEventPtr& event) override;

 private:
  void OnFrame() override;
};

}  // namespace kq
