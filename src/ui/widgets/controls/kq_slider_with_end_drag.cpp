/*
 * Adds two actions without arguments to a slider, raised from its drag handlers when a drag begins
 * and when it ends. The pointer event is not handed on to them.
 */
#include "ui/widgets/controls/kq_slider_with_end_drag.h"

#include "engine/base/registry/describe.h"

namespace kq {

Action<> KQSliderWithEndDrag::OnBeginDragEvent() const {
  KQ_PATCHABLE(Action<>, this);
  return _onBeginDrag;
}

// Replaces the stored action as a whole, so a caller that wants to keep earlier listeners has to
// include them in the value.
void KQSliderWithEndDrag::SetOnBeginDragEvent(Action<> value) {
  KQ_PATCHABLE(void, this, value);
  _onBeginDrag = std::move(value);
}

Action<> KQSliderWithEndDrag::OnEndDragEvent() const {
  KQ_PATCHABLE(Action<>, this);
  return _onEndDrag;
}

void KQSliderWithEndDrag::SetOnEndDragEvent(Action<> value) {
  KQ_PATCHABLE(void, this, value);
  _onEndDrag = std::move(value);
}

void KQSliderWithEndDrag::OnBeginDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  _onBeginDrag();
}

void KQSliderWithEndDrag::OnEndDrag(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  _onEndDrag();
}

KQ_DESCRIBE(KQSliderWithEndDrag) {
  using Self = KQSliderWithEndDrag;
  type.Base<Slider>();
  type.Property("OnBeginDragEvent", &Self::OnBeginDragEvent, &Self::SetOnBeginDragEvent);
  type.Property("OnEndDragEvent", &Self::OnEndDragEvent, &Self::SetOnEndDragEvent);
}

}  // namespace kq
