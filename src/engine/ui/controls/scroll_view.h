#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/ui_component.h"

namespace vexa {

/// What happens at the ends of the content.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Moves a content rectangle behind a viewport, by drag and wheel. Cutting it off is a mask's job.
/// It runs on real time, so it works while the game is paused.
class ScrollView : public UiComponent, public DragHandler, public WheelHandler {
 public:
  /// `viewport`, or else the view's own rectangle.
  RectTransform& ViewRect() const;

  /// (0, 0) shows the content's lower left corner and (1, 1) its upper right.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);

  void StopMovement() { velocity = {}; }
  bool IsDragging() const { return _dragger.has_value(); }

  void OnPrepareDrag(const PointerEventPtr& event) override;
  /// Called during a drag, it starts that drag afresh from this event.
  void OnBeginDrag(const PointerEventPtr& event) override;
  void OnDrag(const PointerEventPtr& event) override;
  void OnEndDrag(const PointerEventPtr& event) override;
  void OnWheel(const PointerEventPtr& event) override;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  /// About how many seconds the content takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// The share of the speed that is left after a second.
  float decelerationRate = 0.135f;
  /// Units for one notch of the wheel.
  float wheelStep = 40;
  /// Of the content, in units a second.
  Vector2 velocity;
  /// The content has moved. Gives the normalized position.
  Event<Vector2> onValueChanged;

 protected:
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  Rect ContentArea() const;
  Vector2 Overshoot(Vector2 position) const;
  void MoveContent(Vector2 position);
  void Coast(float seconds);

  /// The id of the pointer that drags.
  std::optional<int> _dragger;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  std::optional<Vector2> _lastPosition;
};

}  // namespace vexa
