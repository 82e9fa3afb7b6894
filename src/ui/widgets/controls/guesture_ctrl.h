#pragma once

#include "core/kq.h"
#include "engine/ui/events/ui_event.h"

namespace kq {

/// Sits on a full-screen graphic behind the controls, and passes the gestures that reach it to callbacks.
/// Those belong to the process, and stay set from scene to scene.
class GuestureCtrl : public Component, public ClickHandler, public PressHandler, public DragHandler {
 public:
  using OnPointerClickEvent =
      Callback<"GuestureCtrl.OnPointerClickEvent", void(const PointerEventPtr&), "eventData">;
  using OnPointerDownUp =
      Callback<"GuestureCtrl.OnPointerDownUp", void(const PointerEventPtr&, bool), "eventData, isDown">;
  using OnPointerDrag = Callback<"GuestureCtrl.OnPointerDrag", void(const PointerEventPtr&), "eventData">;
  using OnPointerDragBegin =
      Callback<"GuestureCtrl.OnPointerDragBegin", void(const PointerEventPtr&), "eventData">;
  using OnPointerDragEnd =
      Callback<"GuestureCtrl.OnPointerDragEnd", void(const PointerEventPtr&), "eventData">;

  /// The one that woke last, while it lives.
  static Ref<GuestureCtrl> inst();

  void OnClick(const PointerEventPtr& event) override;
  void OnPointerDown(const PointerEventPtr& event) override;
  void OnPointerUp(const PointerEventPtr& event) override;
  void OnBeginDrag(const PointerEventPtr& event) override;
  void OnDrag(const PointerEventPtr& event) override;
  void OnEndDrag(const PointerEventPtr& event) override;

  /// Not for the release of a drag.
  static inline OnPointerClickEvent onPointClick;
  /// With true for the press.
  static inline OnPointerDownUp onPointDownUp;
  static inline OnPointerDrag onPointDrag;
  static inline OnPointerDragBegin onDragBegin;
  static inline OnPointerDragEnd onDragEnd;

 private:
  void OnWake() override;
  void OnDisable() override;

  static inline Ref<GuestureCtrl> _inst;
  bool _onDrag = false;
};

}  // namespace kq
