#pragma once

namespace vexa {

/// How a motion spends its time. Templates and hot code store these numbers.
enum class Ease {
  /// OutQuad.
  Unset,
  Linear,
  // clang-format off
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  /// There, back and there again; each leg linear or quadratic.
  Flash, InFlash, OutFlash, InOutFlash,
  // clang-format on
};

/// The share of the way after share `t` of the time: exactly 0 and 1 at the ends, and beyond them in between
/// for the elastic and back eases. A number that names no ease counts as Unset.
float Evaluate(Ease ease, float t);

}  // namespace vexa
