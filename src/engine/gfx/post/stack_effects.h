#pragma once

#include "engine/gfx/post/post_effect.h"

namespace vexa {

/// Lets bright parts of the picture glow.
class Bloom final : public PostEffect {
 public:
  Bloom();

  bool IsEnabledAndSupported() const override { return enabled && intensity.Get() > 0; }

  Overridable<float> intensity{this, 0};
  /// The brightness at which the glow is fully there; it sets in at half of that.
  Overridable<float> threshold{this, 1};
  /// Starts from a quarter of the picture's size instead of half.
  Overridable<bool> fastMode{this, false};
};

/// Darkens the picture towards its corners.
class Vignette final : public PostEffect {
 public:
  Vignette();

  bool IsEnabledAndSupported() const override { return enabled && intensity.Get() > 0; }

  Overridable<float> intensity{this, 0};
  Overridable<float> smoothness{this, 0.2f};
  Overridable<Color> color{this, Color::Black()};
};

}  // namespace vexa
