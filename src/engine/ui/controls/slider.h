#pragma once

#include <optional>

#include "engine/ui/controls/selectable.h"

namespace vexa {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// Stretches a fill and moves a handle, each across its parent's rectangle, by setting their anchors.
class Slider : public Selectable, public DragHandler {
 public:
  float GetValue() const { return _value; }
  /// Kept within the range. Raises onValueChanged if that is a change.
  void SetValue(float value) { Set(value, true); }
  void SetValueQuietly(float value) { Set(value, false); }
  /// From 0 at the minimum to 1 at the maximum.
  float Share() const { return InverseLerp(_minValue, _maxValue, _value); }
  void SetShare(float share) { SetValue(Lerp(_minValue, _maxValue, Clamp01(share))); }

  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  bool WholeNumbers() const { return _wholeNumbers; }
  SliderDirection Direction() const { return _direction; }
  const Ref<RectTransform>& Fill() const { return _fill; }
  const Ref<RectTransform>& Handle() const { return _handle; }
  void SetMinValue(float value) { Change(_minValue, value); }
  void SetMaxValue(float value) { Change(_maxValue, value); }
  void SetWholeNumbers(bool whole) { Change(_wholeNumbers, whole); }
  void SetDirection(SliderDirection direction) { Change(_direction, direction); }
  void SetFill(const Ref<RectTransform>& fill) { Change(_fill, fill); }
  void SetHandle(const Ref<RectTransform>& handle) { Change(_handle, handle); }

  void OnPointerDown(const PointerEventPtr& event) override;
  void OnDrag(const PointerEventPtr& event) override;
  bool DragsAtOnce() const override { return true; }

  Event<float> onValueChanged;

 protected:
  void OnEnable() override;

 private:
  template <class T>
  void Change(T& setting, const T& value) {
    setting = value;
    Set(_value, true);
  }
  void Set(float value, bool notify);
  void PlaceParts();
  std::optional<float> ShareAt(const PointerEvent& event) const;
  int Axis() const { return _direction >= SliderDirection::BottomToTop ? 1 : 0; }
  bool Reversed() const;

  float _value = 0;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fill;
  Ref<RectTransform> _handle;
  /// From where the handle was grabbed to its place, so that it does not jump under the pointer.
  float _grabOffset = 0;
};

}  // namespace vexa
