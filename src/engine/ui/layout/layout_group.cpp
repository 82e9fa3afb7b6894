/*
 * Computes where the children of a group go, in a line or in a grid. Layout calls Measure to learn
 * what a group needs and Arrange to place its children; both start from Members, so they agree on
 * which children count. The subclasses work with distances from the left or top edge, and Place
 * alone turns these into anchors and positions. Heights may depend on the settled width, so axis 0
 * has to be arranged first.
 */
#include "engine/ui/layout/layout_group.h"

#include <bit>

#include "engine/base/registry/describe.h"
#include "engine/ui/layout/layout_element.h"

namespace vexa {

// Keeps the order of the children, which is the order of placement. Only a running LayoutElement
// can take its object out.
std::vector<RectTransform*> LayoutGroup::Members() const {
  std::vector<RectTransform*> members;
  for (Transform* child : GetTransform().Children()) {
    auto* rect = child->Object().IsActive() ? dynamic_cast<RectTransform*>(child) : nullptr;
    const LayoutElement* element = rect ? FindRunning<LayoutElement>(child->Object()) : nullptr;
    if (rect && !(element && element->IgnoreLayout())) members.push_back(rect);
  }
  return members;
}

float LayoutGroup::InnerLength(int axis) const {
  return GetRectTransform().Size()[axis] - _padding.Total(axis);
}

// With 10 of padding before, 200 of inner length, a length of 80 and a share of 0.5, the start is
// 10 + 120 * 0.5 = 70.
float LayoutGroup::AlignedStart(int axis, float length) const {
  return _padding.Before(axis) + (InnerLength(axis) - length) * SpareShares(_childAlignment)[axis];
}

void LayoutGroup::Place(RectTransform& child, int axis, float start, float length) {
  Vector2 size = child.SizeDelta();
  // With anchors apart, the size delta is not the size. The real size is read before the anchors
  // are joined, so that the other axis keeps its length.
  if (child.AnchorMin() != child.AnchorMax()) size = child.Size();
  size[axis] = length;
  Vector2 position = child.AnchoredPosition();
  // Positions grow upwards while start grows downwards, hence the minus signs. A start of 10, a
  // length of 40 and a pivot of 0.5 give -10 - 20 = -30.
  position[axis] = axis == 0 ? start + length * child.Pivot().x : -start - length * (1 - child.Pivot().y);
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  child.SetSizeDelta(size);
  child.SetAnchoredPosition(position);
}

// A child that is a bare rectangle has no hook with which to say that it was switched or resized.
void LayoutGroup::OnLateFrame() {
  std::size_t digest = 0;
  for (const Transform* child : GetTransform().Children()) {
    const auto* rect = child->Object().IsActive() ? dynamic_cast<const RectTransform*>(child) : nullptr;
    // A child that is inactive or no rectangle still enters the digest, as -1 by -1, so switching
    // it on or off changes the result.
    const Vector2 size = rect ? rect->Size() : Vector2{-1, -1};
    for (const float length : {size.x, size.y})
      digest = digest * 1000003 + std::bit_cast<std::uint32_t>(length);
  }
  // The new digest is stored in the same step, so one change is reported once.
  if (std::exchange(_membersDigest, digest) != digest) MarkLayoutDirty();
}

std::vector<LayoutSize> LineLayout::Demands(std::span<RectTransform* const> members, int axis) const {
  std::vector<LayoutSize> demands;
  demands.reserve(members.size());
  for (const RectTransform* member : members) {
    const float own = member->Size()[axis];
    // A child that keeps its own size asks for it as both min and preferred, so squeezing the line
    // cannot shrink its slot.
    LayoutSize demand = _control[axis] ? Layout::Measure(*member, axis) : LayoutSize{own, own, 0};
    if (_expand[axis]) demand.flexible = std::max(demand.flexible, 1.0f);
    demands.push_back(demand);
  }
  return demands;
}

LayoutSize LineLayout::Total(std::span<const LayoutSize> demands, int axis) const {
  const bool along = axis == _lineAxis;
  // Along the line the demands add up; across it the largest one decides.
  const auto join = [&](float& total, float part) { total = along ? total + part : std::max(total, part); };
  LayoutSize total{0, 0, 0};
  for (const LayoutSize& demand : demands) {
    join(total.min, demand.min);
    join(total.preferred, demand.preferred);
    join(total.flexible, demand.flexible);
  }
  // Three members with a spacing of 10 have gaps of 20. The test for empty keeps the unsigned size
  // from wrapping around at 0 - 1.
  const float gaps = along && !demands.empty() ? _spacing * static_cast<float>(demands.size() - 1) : 0;
  return {total.min + gaps, total.preferred + gaps, total.flexible};
}

LayoutSize LineLayout::Measure(int axis) {
  const LayoutSize total = Total(Demands(Members(), axis), axis);
  const float padding = GetPadding().Total(axis);
  return {total.min + padding, total.preferred + padding, total.flexible};
}

// A child whose size is not controlled keeps it and is aligned within the slot, which may be
// longer or shorter.
void LineLayout::PlaceInSlot(RectTransform& child, int axis, float start, float length) const {
  const float own = _control[axis] ? length : child.Size()[axis];
  Place(child, axis, start + (length - own) * SpareShares(ChildAlignment())[axis], own);
}

void LineLayout::Arrange(int axis) {
  const std::vector<RectTransform*> members = Members();
  const std::vector<LayoutSize> demands = Demands(members, axis);
  const float room = InnerLength(axis);
  if (axis != _lineAxis) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto [min, preferred, flexible] = demands[i];
      // Across the line a flexible child fills the room and another gets at most the room, but
      // neither gets less than its min, even if it then sticks out.
      const float length = std::max(min, flexible > 0 ? room : std::min(room, preferred));
      PlaceInSlot(*members[i], axis, AlignedStart(axis, length), length);
    }
    return;
  }

  const LayoutSize total = Total(demands, axis);
  const float spare = std::max(room - total.preferred, 0.0f);
  // Where the room falls short, all members give way by the same fraction between min and
  // preferred. Two that ask for 40 to 80 with a spacing of 10 total 90 to 170; a room of 130 gives
  // 0.5, so each gets 60.
  const float squeeze = room < total.preferred ? InverseLerp(total.min, total.preferred, room) : 1;
  // A spare of 100 over shares of 1 and 3 is 25 per share, so the two grow by 25 and 75.
  const float perShare = total.flexible > 0 ? spare / total.flexible : 0;
  // Alignment matters only while spare room is left that no member takes.
  float start =
      spare > 0 && total.flexible == 0 ? AlignedStart(axis, total.preferred) : GetPadding().Before(axis);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const float length = Lerp(demands[i].min, demands[i].preferred, squeeze) + demands[i].flexible * perShare;
    PlaceInSlot(*members[i], axis, start, length);
    start += length + _spacing;
  }
}

std::array<int, 2> GridLayout::Shape(int cells) const {
  int fixed = _constraintCount;
  if (_constraint == GridConstraint::Flexible) {
    const float step = _cellSize.x + _spacing.x;
    // The last column needs no spacing after it, so one is added to the room: 320 wide with cells
    // of 100 and a spacing of 10 gives 330.001 / 110, or 3 columns. The 0.001 keeps a rounding
    // error from costing a column.
    const float fitting = step > 0 ? (InnerLength(0) + _spacing.x + 0.001f) / step : cells;
    fixed = fitting < cells ? static_cast<int>(std::max(fitting, 1.0f)) : cells;
  }
  // At least 1, so that the division below is defined even without cells, and no more than there
  // are cells.
  fixed = std::clamp(fixed, 1, std::max(cells, 1));
  // Rounds up: 7 cells in lines of 3 need 3 lines.
  const int other = (cells + fixed - 1) / fixed;
  return _constraint == GridConstraint::Rows ? std::array{other, fixed} : std::array{fixed, other};
}

float GridLayout::LengthOf(int cells, int axis) const {
  return cells > 0 ? (_cellSize[axis] + _spacing[axis]) * cells - _spacing[axis] : 0;
}

LayoutSize GridLayout::Measure(int axis) {
  const int cells = static_cast<int>(Members().size());
  const float padding = GetPadding().Total(axis);
  // The width cannot come from Shape here, since Shape derives the columns from the width. The
  // least is one column and the preferred is a near square: 10 cells ask for 4 columns.
  if (axis == 0 && _constraint == GridConstraint::Flexible) {
    const int square = static_cast<int>(std::ceil(std::sqrt(cells)));
    return {padding + LengthOf(std::min(cells, 1), 0), padding + LengthOf(square, 0)};
  }
  // Shape gives at least 1 along the fixed axis, so the smaller of the two leaves only the padding
  // when there are no cells.
  const float length = padding + LengthOf(std::min(Shape(cells)[axis], cells), axis);
  return {length, length};
}

void GridLayout::Arrange(int axis) {
  const std::vector<RectTransform*> members = Members();
  const int cells = static_cast<int>(members.size());
  const std::array<int, 2> shape = Shape(cells);
  const int firstAxis = _constraint == GridConstraint::Rows ? 1 : 0;
  const float start = AlignedStart(axis, LengthOf(shape[axis], axis));
  for (int i = 0; i < cells; ++i) {
    // With 3 columns, cell 4 goes to column 4 % 3 = 1 and row 4 / 3 = 1. With fixed rows the two
    // axes trade places.
    const int place = axis == firstAxis ? i % shape[firstAxis] : i / shape[firstAxis];
    Place(*members[i], axis, start + (_cellSize[axis] + _spacing[axis]) * place, _cellSize[axis]);
  }
}

VEXA_DESCRIBE(Padding) {
  type.Struct();
  type.Field("left", &Padding::left);
  type.Field("right", &Padding::right);
  type.Field("top", &Padding::top);
  type.Field("bottom", &Padding::bottom);
}

VEXA_DESCRIBE(LayoutGroup) {
  type.Base<LayoutController>();
  // Registered through the setters, so that a change made by way of the registry marks the layout
  // dirty too.
  type.Field("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding);
  type.Field("childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment);
}

VEXA_DESCRIBE(LineLayout) {
  type.Base<LayoutGroup>();
  type.Field("spacing", &LineLayout::Spacing, &LineLayout::SetSpacing);
  type.Field("controlWidth", &LineLayout::ControlWidth, &LineLayout::SetControlWidth);
  type.Field("controlHeight", &LineLayout::ControlHeight, &LineLayout::SetControlHeight);
  type.Field("expandWidth", &LineLayout::ExpandWidth, &LineLayout::SetExpandWidth);
  type.Field("expandHeight", &LineLayout::ExpandHeight, &LineLayout::SetExpandHeight);
}

VEXA_DESCRIBE(RowLayout) {
  type.Base<LineLayout>();
}

VEXA_DESCRIBE(ColumnLayout) {
  type.Base<LineLayout>();
}

VEXA_DESCRIBE(GridConstraint) {
  type.Values({{"Flexible", GridConstraint::Flexible},
               {"Columns", GridConstraint::Columns},
               {"Rows", GridConstraint::Rows}});
}

VEXA_DESCRIBE(GridLayout) {
  type.Base<LayoutGroup>();
  type.Field("cellSize", &GridLayout::CellSize, &GridLayout::SetCellSize);
  type.Field("spacing", &GridLayout::Spacing, &GridLayout::SetSpacing);
  type.Field("constraint", &GridLayout::Constraint, &GridLayout::SetConstraint);
  // Stored as given; Shape applies the limits, and ignores the count when the constraint is
  // Flexible.
  type.Field("constraintCount", &GridLayout::ConstraintCount, &GridLayout::SetConstraintCount);
}

}  // namespace vexa
