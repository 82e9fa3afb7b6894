#pragma once

#include "engine/ui/layout/layout.h"

namespace vexa {

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  /// At the left or the top, where a layout begins.
  float Before(int axis) const { return axis == 0 ? left : top; }
  float Total(int axis) const { return axis == 0 ? left + right : top + bottom; }
  bool operator==(const Padding&) const = default;
};

/// Places the active children of its object, and anchors them to its upper left corner to do so.
class LayoutGroup : public LayoutController, public LayoutSource {
 public:
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding padding) { Change(_padding, padding); }
  Alignment ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(Alignment alignment) { Change(_childAlignment, alignment); }

  bool ArrangesChildren() const final { return true; }

 protected:
  std::vector<RectTransform*> Members() const;
  /// The rectangle's length without the padding.
  float InnerLength(int axis) const;
  /// Where something of that length begins when it is aligned within the padding.
  float AlignedStart(int axis, float length) const;
  /// `start` is measured from the left or the top edge.
  static void Place(RectTransform& child, int axis, float start, float length);

  void OnChildrenChanged() override { MarkLayoutDirty(); }

 private:
  void OnLateFrame() override;

  Padding _padding;
  Alignment _childAlignment = Alignment::UpperLeft;
  /// What the members were when they were last looked at.
  std::size_t _membersDigest = 0;
};

/// Lines the children up along one axis.
class LineLayout : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { Change(_spacing, spacing); }

  /// Whether the children get the size that they ask for, instead of keeping their own.
  bool ControlWidth() const { return _control[0]; }
  bool ControlHeight() const { return _control[1]; }
  void SetControlWidth(bool control) { Change(_control[0], control); }
  void SetControlHeight(bool control) { Change(_control[1], control); }

  /// Whether every child takes a share of the room that is left over, flexible or not.
  bool ExpandWidth() const { return _expand[0]; }
  bool ExpandHeight() const { return _expand[1]; }
  void SetExpandWidth(bool expand) { Change(_expand[0], expand); }
  void SetExpandHeight(bool expand) { Change(_expand[1], expand); }

  LayoutSize Measure(int axis) override;
  void Arrange(int axis) override;

 protected:
  explicit LineLayout(int lineAxis) : _lineAxis(lineAxis) {}

 private:
  std::vector<LayoutSize> Demands(std::span<RectTransform* const> members, int axis) const;
  LayoutSize Total(std::span<const LayoutSize> demands, int axis) const;
  void PlaceInSlot(RectTransform& child, int axis, float start, float length) const;

  int _lineAxis;
  float _spacing = 0;
  bool _control[2] = {};
  bool _expand[2] = {};
};

/// From left to right.
class RowLayout : public LineLayout {
 public:
  RowLayout() : LineLayout(0) {}
};

/// From top to bottom.
class ColumnLayout : public LineLayout {
 public:
  ColumnLayout() : LineLayout(1) {}
};

enum class GridConstraint {
  /// As many columns as fit. Rows fill first.
  Flexible,
  /// Rows fill first.
  Columns,
  /// Columns fill first.
  Rows,
};

/// Gives every child a cell of the same size, from the upper left corner.
class GridLayout : public LayoutGroup {
 public:
  Vector2 CellSize() const { return _cellSize; }
  void SetCellSize(Vector2 size) { Change(_cellSize, size); }
  Vector2 Spacing() const { return _spacing; }
  void SetSpacing(Vector2 spacing) { Change(_spacing, spacing); }
  GridConstraint Constraint() const { return _constraint; }
  void SetConstraint(GridConstraint constraint) { Change(_constraint, constraint); }
  /// The fixed number of columns or rows. Less than 1 is laid out as 1.
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int count) { Change(_constraintCount, count); }

  LayoutSize Measure(int axis) override;
  void Arrange(int axis) override;

 private:
  /// Columns and rows.
  std::array<int, 2> Shape(int cells) const;
  float LengthOf(int cells, int axis) const;

  Vector2 _cellSize{100, 100};
  Vector2 _spacing;
  GridConstraint _constraint = GridConstraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace vexa
