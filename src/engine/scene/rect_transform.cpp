/*
 * Lays out a rectangle relative to its parent's. Anchors, pivot, size delta and anchored position
 * are the settings; the local position and _rect are derived from them in FollowParent. Setters
 * that go through Change or SetOffsets end there, and a changed rectangle passes the work on to
 * the children.
 */
#include "engine/scene/rect_transform.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/hooks.h"

namespace vexa {

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  // Offsets of (10, 20) and (110, 70) with a pivot of 0.5 give a size delta of (100, 50) and an
  // anchored position of (60, 45).
  _sizeDelta = max - min;
  _anchoredPosition = min + _sizeDelta * _pivot;
  FollowParent();
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // Solves FollowParent's sum for the anchored position, so the next layout arrives at the same
  // place. The rectangle does not depend on it, so the children need no update.
  _anchoredPosition = position.XY() - AnchorPoint();
  Transform::SetLocalPosition(position);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Vector2 min = _rect.Min();
  const Vector2 max = _rect.Max();
  // The corners run from min/min by way of min/max, clockwise when y points up.
  return {TransformPoint({min.x, min.y}), TransformPoint({min.x, max.y}), TransformPoint({max.x, max.y}),
          TransformPoint({max.x, min.y})};
}

void RectTransform::Change(Vector2& setting, Vector2 value) {
  if (std::exchange(setting, value) != value) FollowParent();
}

Rect RectTransform::ParentRect() const {
  const auto* parent = dynamic_cast<const RectTransform*>(_parent);
  // Under a parent that is no RectTransform the rectangle is empty, so the anchors have no effect
  // and the size is the size delta alone.
  return parent ? parent->_rect : Rect();
}

Vector2 RectTransform::AnchorPoint() const {
  const Rect parent = ParentRect();
  // The pivot picks the point between the anchors. For a parent from (-100, -50) with size (200,
  // 100), anchors 0 and 1 and a pivot of 0.5 give (0, 0).
  return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::FollowParent() {
  // Calls the base version, since the override would work the anchored position out again from the
  // result. The depth is kept.
  Transform::SetLocalPosition(WithZ(AnchorPoint() + _anchoredPosition, LocalPosition().z));
  const Vector2 size = ParentRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta;
  // The origin lies at the pivot: a size of (100, 50) with a pivot of 0.5 starts at (-50, -25).
  const Rect rect{-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
  // Children depend only on this rectangle, so the descent ends where it is unchanged, even if the
  // position moved.
  if (std::exchange(_rect, rect) == rect) return;
  // By index, since a hook further down may change the children.
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->FollowParent();
  // Comes after the children have followed, so the hook finds the subtree already laid out.
  Hooks::Notify(Object(), &Component::OnRectChanged);
}

VEXA_DESCRIBE(RectTransform) {
  type.Base<Transform>();
  type.Field("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
  type.Field("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
  type.Field("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
  type.Field("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
  type.Field("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
  type.Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin);
  type.Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax);
  type.Property("rect", &RectTransform::GetRect);
  type.Property("size", &RectTransform::Size, &RectTransform::SetSize);

  // Shorthands for templates.
  type.Property("anchor", &RectTransform::AnchorMin, OnObject([](RectTransform& self, Vector2 point) {
                  // Both anchors and the pivot coincide: a point of (1, 1) ties the rectangle's
                  // max corner to the parent's.
                  self.SetAnchorMin(point);
                  self.SetAnchorMax(point);
                  self.SetPivot(point);
                }))
      .NativeOnly();
  type.Property("inset", OnObject([](RectTransform& self) { return self.OffsetMin(); }),
                OnObject([](RectTransform& self, Vector2 margin) {
                  self.SetAnchorMin(Vector2::Zero());
                  self.SetAnchorMax(Vector2::One());
                  // With the anchors at the parent's corners, a margin of (10, 5) leaves 10 free
                  // on the left and right and 5 above and below.
                  self.SetOffsets(margin, -margin);
                }))
      .NativeOnly();
}

}  // namespace vexa
