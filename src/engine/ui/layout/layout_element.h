#pragma once

#include "engine/ui/layout/layout.h"

namespace vexa {

/// Overrules what the other components of its object ask of a layout. A negative number leaves it to them.
class LayoutElement : public UiComponent, public LayoutSource {
 public:
  Vector2 MinSize() const { return _min; }
  Vector2 PreferredSize() const { return _preferred; }
  Vector2 FlexibleSize() const { return _flexible; }
  void SetMinSize(Vector2 size) { Change(_min, size); }
  void SetPreferredSize(Vector2 size) { Change(_preferred, size); }
  void SetFlexibleSize(Vector2 shares) { Change(_flexible, shares); }

  /// The parent's layout leaves the object alone.
  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore) { Change(_ignoreLayout, ignore); }

  LayoutSize Measure(int axis) override { return {_min[axis], _preferred[axis], _flexible[axis]}; }
  int LayoutPriority() const override { return 1; }

 protected:
  void OnEnable() override { Layout::MarkDirty(Object()); }
  void OnDisable() override { Layout::MarkDirty(Object()); }

 private:
  template <class T>
  void Change(T& setting, T value) {
    if (std::exchange(setting, value) != value) Layout::MarkDirty(Object());
  }

  Vector2 _min{-1, -1};
  Vector2 _preferred{-1, -1};
  Vector2 _flexible{-1, -1};
  bool _ignoreLayout = false;
};

enum class FitMode { Unconstrained, Min, Preferred };

/// Gives its rectangle the size that its text, image or layout asks for.
class ContentFitter : public LayoutController {
 public:
  FitMode HorizontalFit() const { return _fit[0]; }
  FitMode VerticalFit() const { return _fit[1]; }
  void SetHorizontalFit(FitMode mode) { Change(_fit[0], mode); }
  void SetVerticalFit(FitMode mode) { Change(_fit[1], mode); }

  void Arrange(int axis) override;
  bool ArrangesChildren() const override { return false; }

 private:
  FitMode _fit[2] = {};
};

}  // namespace vexa
