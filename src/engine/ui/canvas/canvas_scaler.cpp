/*
 * Computes how many pixels one canvas unit takes from the ratios of screen to reference size.
 */
#include "engine/ui/canvas/canvas_scaler.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/canvas/canvas.h"

namespace vexa {

// A 2560 by 720 screen against 1280 by 720 has ratios 2 and 1: Match at 0.5 gives about 1.41,
// Expand 1 and Shrink 2.
float CanvasScaler::FactorFor(Vector2 screenSize) const {
  const float byWidth = screenSize.x / referenceSize.x;
  const float byHeight = screenSize.y / referenceSize.y;
  float factor = scaleFactor;
  // The geometric mean, so that twice the width and half the height cancel out at 0.5.
  if (mode == ScaleMode::Match)
    factor = std::pow(byWidth, 1 - Clamp01(match)) * std::pow(byHeight, Clamp01(match));
  if (mode == ScaleMode::Expand) factor = std::min(byWidth, byHeight);
  if (mode == ScaleMode::Shrink) factor = std::max(byWidth, byHeight);
  // A zero reference size divides to infinity or NaN, and an empty screen gives 0; those fall back
  // to 1.
  return std::isfinite(factor) && factor > 0 ? factor : 1;
}

void CanvasScaler::OnEnable() {
  if (const Ref<Canvas> canvas = Object().GetComponent<Canvas>()) canvas->Fit();
}

VEXA_DESCRIBE(ScaleMode) {
  using enum ScaleMode;
  type.Values({{"Constant", Constant}, {"Match", Match}, {"Expand", Expand}, {"Shrink", Shrink}});
}

VEXA_DESCRIBE(CanvasScaler) {
  type.Base<Component>();
  type.Field("mode", &CanvasScaler::mode);
  type.Field("scaleFactor", &CanvasScaler::scaleFactor);
  type.Field("referenceSize", &CanvasScaler::referenceSize);
  type.Field("match", &CanvasScaler::match);
}

}  // namespace vexa
