/*
 * Resizes a rectangle to what the sources on its own object ask for, one axis at a time, and
 * registers the types that steer this. The numbers come from Layout::Measure.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/base/registry/describe.h"

namespace vexa {

void ContentFitter::Arrange(int axis) {
  if (_fit[axis] == FitMode::Unconstrained) return;
  RectTransform& rect = GetRectTransform();
  // An object without a running source measures 0, so a constrained axis then shrinks to 0.
  const LayoutSize wanted = Layout::Measure(rect, axis);
  Vector2 size = rect.Size();
  size[axis] = _fit[axis] == FitMode::Min ? wanted.min : wanted.preferred;
  // Only the fitted axis differs from the current size, and a rectangle that already fits is not
  // set again.
  if (size != rect.Size()) rect.SetSize(size);
}

VEXA_DESCRIBE(LayoutElement) {
  type.Base<UiComponent>();
  type.Field("minSize", &LayoutElement::MinSize, &LayoutElement::SetMinSize);
  type.Field("preferredSize", &LayoutElement::PreferredSize, &LayoutElement::SetPreferredSize);
  type.Field("flexibleSize", &LayoutElement::FlexibleSize, &LayoutElement::SetFlexibleSize);
  type.Field("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout);
}

VEXA_DESCRIBE(FitMode) {
  type.Values(
      {{"Unconstrained", FitMode::Unconstrained}, {"Min", FitMode::Min}, {"Preferred", FitMode::Preferred}});
}

VEXA_DESCRIBE(ContentFitter) {
  type.Base<LayoutController>();
  type.Field("horizontalFit", &ContentFitter::HorizontalFit, &ContentFitter::SetHorizontalFit);
  type.Field("verticalFit", &ContentFitter::VerticalFit, &ContentFitter::SetVerticalFit);
}

}  // namespace vexa
