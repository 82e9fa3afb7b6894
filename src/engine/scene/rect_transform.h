#pragma once

#include <array>

#include "engine/scene/transform.h"

namespace vexa {

/// A transform with a rectangle that hangs between two anchors in its parent's rectangle.
///
/// Anchors and the pivot are shares, from (0, 0) at the lower left to (1, 1). The transform's origin is
/// the pivot. Adding one to an object turns its transform into it; Refs to that transform follow,
/// but a plain reference taken earlier does not.
class RectTransform final : public Transform {
 public:
  RectTransform() = default;

  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  Vector2 Pivot() const { return _pivot; }
  /// From the pivot's place between the anchors to the pivot.
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  /// How much larger the rectangle is than the space between the anchors.
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vector2 anchor) { Change(_anchorMin, anchor); }
  void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }
  void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }
  void SetAnchoredPosition(Vector2 position) { Change(_anchoredPosition, position); }
  void SetSizeDelta(Vector2 delta) { Change(_sizeDelta, delta); }

  /// From each anchor to its corner. Setting one leaves the other corner where it is.
  Vector2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
  Vector2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
  void SetOffsets(Vector2 min, Vector2 max);

  /// In the transform's own space.
  const Rect& GetRect() const { return _rect; }
  Vector2 Size() const { return _rect.Size(); }
  /// Keeps the anchors.
  void SetSize(Vector2 size) { SetSizeDelta(size - ParentRect().Size() * (_anchorMax - _anchorMin)); }

  /// Lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> WorldCorners() const;

  void SetLocalPosition(Vector3 position) override;

 private:
  void FollowParent() override;
  void Change(Vector2& setting, Vector2 value);
  Rect ParentRect() const;
  Vector2 AnchorPoint() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
  Rect _rect{-50, -50, 100, 100};
};

}  // namespace vexa
