#pragma once

#include "core/kq.h"
#include "engine/ui/controls/slider.h"

namespace kq {

/// A slider that tells when a drag of it begins and ends.
class KQSliderWithEndDrag : public Slider {
 public:
  Action<> OnBeginDragEvent() const;
  void SetOnBeginDragEvent(Action<> value);
  Action<> OnEndDragEvent() const;
  void SetOnEndDragEvent(Action<> value);

  void OnBeginDrag(const PointerEventPtr& event) override;
  void OnEndDrag(const PointerEventPtr& event) override;

 private:
  Action<> _onBeginDrag;
  Action<> _onEndDrag;
};

}  // namespace kq
