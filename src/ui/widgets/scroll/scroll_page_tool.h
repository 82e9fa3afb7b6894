#pragma once

#include "core/kq.h"
#include "engine/base/math/curve.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/ui_component.h"

namespace kq {

/// Makes the scroll view on its object move by whole pages; give that view no inertia. Pages shrink with
/// their distance from world x = 0, which is the middle of a canvas whose camera stands there.
class ScrollPageTool : public UiComponent, public DragHandler {
 public:
  enum class eAxis { Horizontal, Vertical };

  /// Glides to the nearest page that exists, or jumps to where page `i` would be.
  void SetPositionFromIndex(int i, bool animate = true);
  Vector2 GetPositionFromIndex(int i) const;
  /// The page that letting go would lead to: a fifth of a page turns forward, two fifths turn back.
  int GetCurrentPositionIndex() const;
  /// The content's position in pages, which is negative for later pages of a horizontal row.
  float GetOffset() const;

  void OnBeginDrag(const PointerEventPtr& event) override;
  void OnEndDrag(const PointerEventPtr& event) override;

  /// The content, whose children are the pages.
  Ref<RectTransform> scrollTransformRect;
  Ref<RectTransform> baseRect;
  float spacing = 0;
  int durationFrame = 10;
  Curve curve = Curve::Linear(0, 0, 1, 1);
  /// The size of a page.
  Vector2 basce;
  eAxis mAxis = eAxis::Vertical;
  float mScale = 1;

 private:
  void OnWake() override;
  void OnFrame() override;

  Routine SnapRect();
  int AxisIndex() const;
  int ClampIndex(int i) const;

  int targetIndex = 0;
  Vector2 baseRectSize;
  /// From one page to the next, in the world. Nothing shrinks while it is 0.
  float distance = 0;
  std::vector<Ref<Transform>> childs;
  RoutineHandle _glide;
};

}  // namespace kq
