#pragma once

#include "engine/ui/ui_component.h"

namespace vexa {

enum class ScaleMode {
  /// `scaleFactor` pixels a unit, on any screen.
  Constant,
  /// The canvas is as wide as the reference size, or as high, or in between: see `match`.
  Match,
  /// The canvas is nowhere smaller than the reference size.
  Expand,
  /// The canvas is nowhere larger than the reference size.
  Shrink,
};

/// Chooses the scale factor of the root canvas on its object.
class CanvasScaler : public Component {
 public:
  float FactorFor(Vector2 screenSize) const;

  ScaleMode mode = ScaleMode::Match;
  float scaleFactor = 1;
  Vector2 referenceSize{1280, 720};
  /// 0 follows the screen's width and 1 its height.
  float match = 0;

 protected:
  void OnEnable() override;
};

}  // namespace vexa
