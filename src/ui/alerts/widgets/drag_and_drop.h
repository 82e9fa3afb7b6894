#pragma once

#include "core/kq.h"
#include "engine/ui/controls/scroll_view.h"

namespace kq {

enum class KQDragDirection { AllDirection, Horizontal, Vertical };

/// Makes its object follow a drag that starts in its direction, and hands any other to the scroll view around
/// it. The events are shared by all controllers, and raised only for drags that were taken.
class KQDragCtrl final : public Component, public DragHandler {
 public:
  /// A controller ignores the pointer until this has set it up. Throws an ArgumentError outside a canvas.
  static Ref<KQDragCtrl> Init(const Ref<SceneObject>& go, KQDragDirection dragDirection, int flag);

  void SetDragDirection(KQDragDirection dragDirection);
  /// Takes the drag.
  void BeginDrag(const PointerEventPtr& eventData);
  /// Puts the pivot under the pointer.
  void RefreshPosition(const PointerEventPtr& eventData);
  void OnDropTo(const Ref<SceneObject>& dropObj, int flag);

  void OnBeginDrag(const PointerEventPtr& eventData) override;
  void OnDrag(const PointerEventPtr& eventData) override;
  void OnEndDrag(const PointerEventPtr& eventData) override;

  static inline Event<const PointerEventPtr&> onBeginDrag;
  static inline Event<const PointerEventPtr&> onDrag;
  static inline Event<const PointerEventPtr&> onEndDrag;
  /// The dragged object and the target. Without a target it is raised a frame after the end.
  static inline Event<const Ref<SceneObject>&, const Ref<SceneObject>&> OnDroped;

  /// For the listeners' own use.
  int flag = 0;
  /// From the start of any drag until a frame after its end.
  bool isDragging = false;

 private:
  void OnDisable() override;

  bool Takes(Vector2 delta) const;
  Routine ResetNextFrame();
  void Reset();

  KQDragDirection _dragDirection = KQDragDirection::AllDirection;
  Ref<ScrollView> _nestedInScrollRect;
  Ref<RectTransform> _canvasRect;
  bool _inited = false;
  bool _canDragMove = false;
  bool _isDropToOther = false;
  bool _resetDue = false;
  RoutineHandle _tempCor;
};

/// A place to drop what a KQDragCtrl drags.
class KQDropCtrl final : public Component, public DropHandler {
 public:
  static Ref<KQDropCtrl> Init(const Ref<SceneObject>& go, int flag);

  void OnDrop(const PointerEventPtr& eventData) override;

  int flag = 0;
};

}  // namespace kq
