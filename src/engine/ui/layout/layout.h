#pragma once

#include "engine/ui/ui_component.h"

// An axis is 0 for widths and 1 for heights. All widths are settled before any height is asked for,
// so a height may depend on the rectangle's width.
namespace vexa {

/// The room that something asks for along one axis. A negative number is no opinion.
struct LayoutSize {
  float min = -1;
  float preferred = -1;
  /// Its share of what is left when everyone has their preferred size.
  float flexible = -1;
};

/// A component that tells layouts how large its object wants to be.
class LayoutSource {
 public:
  virtual LayoutSize Measure(int axis) = 0;
  /// The opinion of the highest priority on an object stands; among equals, the largest.
  virtual int LayoutPriority() const { return 0; }

 protected:
  ~LayoutSource() = default;
};

/// A component that sizes or places rectangles: its object's own, or those of the children.
class LayoutController : public UiComponent {
 public:
  virtual void Arrange(int axis) = 0;
  /// Those that do not are run first.
  virtual bool ArrangesChildren() const = 0;

  void MarkLayoutDirty();

 protected:
  template <class T>
  void Change(T& setting, const T& value) {
    if (std::exchange(setting, value) != value) MarkLayoutDirty();
  }

  void OnEnable() override { MarkLayoutDirty(); }
  void OnDisable() override { MarkLayoutDirty(); }
  void OnRectChanged() override { MarkLayoutDirty(); }
  void OnParentChanged() override { MarkLayoutDirty(); }
};

class Layout {
 public:
  /// What the object's running sources ask for together. No number is negative, and preferred >= min.
  static LayoutSize Measure(const RectTransform& rect, int axis);

  /// Has the layout that the object takes part in, if any, run again before this frame is drawn.
  static void MarkDirty(const SceneObject& object);

  /// Runs every layout at and below the rectangle before returning.
  static void RebuildNow(RectTransform& root);

 private:
  friend class UiFrame;

  static void RebuildDirty();
};

}  // namespace vexa
