/*
 * Converts between a pointer's place on a track, a share of the range and a value. Presses and
 * drags find the share under the pointer and hand it on as the slider's new share; Set rounds and
 * limits a value, and PlaceParts shows it by moving the anchors of the fill and the handle.
 */
#include "engine/ui/controls/slider.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/canvas/rect_space.h"

namespace vexa {
namespace {

void Span(const Ref<RectTransform>& part, int axis, float from, float to) {
  if (!part) return;
  Vector2 min = Vector2::Zero();
  Vector2 max = Vector2::One();
  min[axis] = from;
  max[axis] = to;
  part->SetAnchorMin(min);
  part->SetAnchorMax(max);
}

}  // namespace

bool Slider::Reversed() const {
  return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

void Slider::Set(float value, bool notify) {
  // A template may give the value before the range, so a dormant slider takes it as it is.
  if (!Object().GetScene()) {
    _value = value;
    return;
  }
  if (_wholeNumbers) value = std::round(value);
  // NaN becomes the minimum. Unlike std::clamp, this form is also defined when the minimum exceeds
  // the maximum, and then gives the minimum.
  value = std::isnan(value) ? _minValue : std::max(_minValue, std::min(value, _maxValue));
  const bool changed = std::exchange(_value, value) != value;
  // Runs even if the value is the same, because the range, direction or parts may have changed
  // around it.
  PlaceParts();
  if (changed && notify) onValueChanged.RaiseGuarded(value);
}

// A share of 0.3 fills 0 to 0.3, or 0.7 to 1 when reversed, with the handle at 0.7. The handle's
// two anchors coincide along the axis, so its length there does not depend on the track's.
void Slider::PlaceParts() {
  const float at = Reversed() ? 1 - Share() : Share();
  Span(_fill, Axis(), Reversed() ? at : 0, Reversed() ? 1 : at);
  Span(_handle, Axis(), at, at);
}

// The track is the parent of the handle, or of the fill if there is no handle. A track from -100
// to 100 with the pointer at 50 gives 150 / 200 = 0.75, or 0.25 when reversed. A pointer beyond
// the ends gives less than 0 or more than 1, and a track without length gives nothing.
std::optional<float> Slider::ShareAt(const PointerEvent& event) const {
  const Ref<RectTransform>& part = _handle ? _handle : _fill;
  const Ref<RectTransform> track = part ? part->Parent().As<RectTransform>() : nullptr;
  if (!track || track->Size()[Axis()] <= 0) return std::nullopt;
  const std::optional<Vector2> point = RectSpace::ScreenToLocal(*track, event.position, event.pressCamera);
  if (!point) return std::nullopt;
  const float share = (*point - track->GetRect().Min())[Axis()] / track->Size()[Axis()];
  return Reversed() ? 1 - share : share;
}

void Slider::OnPointerDown(const PointerEventPtr& event) {
  Selectable::OnPointerDown(event);
  const std::optional<float> share = IsInteractable() ? ShareAt(*event) : std::nullopt;
  if (!share) return;
  const bool grabbed = _handle && RectSpace::Contains(*_handle, event->position, event->pressCamera);
  // Keeps a grabbed handle from jumping under the pointer. Gripped at 0.52 while the share is 0.5,
  // the offset is -0.02, and a drag to 0.62 sets 0.6. A press beside the handle moves it there at
  // once.
  _grabOffset = grabbed ? Share() - *share : 0;
  if (!grabbed) SetShare(*share);
}

void Slider::OnDrag(const PointerEventPtr& event) {
  const std::optional<float> share = IsInteractable() ? ShareAt(*event) : std::nullopt;
  if (share) SetShare(*share + _grabOffset);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // A value taken while dormant is rounded and limited here, and the parts are placed, without
  // telling listeners.
  Set(_value, false);
}

VEXA_DESCRIBE(SliderDirection) {
  using enum SliderDirection;
  type.Values({{"LeftToRight", LeftToRight},
               {"RightToLeft", RightToLeft},
               {"BottomToTop", BottomToTop},
               {"TopToBottom", TopToBottom}});
}

VEXA_DESCRIBE(Slider) {
  type.Base<Selectable>();
  type.Field("minValue", &Slider::MinValue, &Slider::SetMinValue);
  type.Field("maxValue", &Slider::MaxValue, &Slider::SetMaxValue);
  type.Field("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers);
  type.Field("value", &Slider::GetValue, &Slider::SetValue);
  type.Field("direction", &Slider::Direction, &Slider::SetDirection);
  type.Field("fill", &Slider::Fill, &Slider::SetFill);
  type.Field("handle", &Slider::Handle, &Slider::SetHandle);
  type.Property("share", &Slider::Share, &Slider::SetShare);
  type.Event("onValueChanged", &Slider::onValueChanged);
  type.Method("SetValueQuietly", &Slider::SetValueQuietly, {"value"});
}

}  // namespace vexa
