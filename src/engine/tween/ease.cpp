/*
 * Maps a share of time to a share of the way. Evaluate settles the ends and unknown codes, then
 * splits the code into a family and a form: each family supplies only its "in" curve, and Apply
 * derives the other forms from it.
 */
#include "engine/tween/ease.h"

#include "engine/base/math/scalar.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

using Shape = float (*)(float);

float Quad(float t) {
  return t * t;
}

float Back(float t) {
  constexpr float kOvershoot = 1.70158f;
  // Dips to about -0.1 near t = 0.42 before it rises to 1.
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float Elastic(float t) {
  constexpr float kPeriod = 0.3f;
  return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

/// Four arcs, each twice as long and four times as high as the one before.
float Bounce(float t) {
  // Time runs backwards in x, from 2.75 at the start to 0 at the end. An arc is negative outside
  // its own width, so the maximum picks the one that x is in: t = 0.5 gives x = 1.375 and 0.234
  // from the second.
  const float x = (1 - t) * 2.75f;
  const auto arc = [x](float middle, float halfWidth) { return Quad(halfWidth) - Quad(x - middle); };
  return std::max({arc(0, 1), arc(1.5f, 0.5f), arc(2.25f, 0.25f), arc(2.625f, 0.125f)});
}

/// The "in" form of each family, in the order of the codes.
constexpr Shape kFamilies[] = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    Quad,
    [](float t) { return t * t * t; },
    [](float t) { return Quad(Quad(t)); },
    [](float t) { return Quad(Quad(t)) * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    Elastic,
    Back,
    Bounce,
};

enum Form { kIn, kOut, kInOut, kFormCount };

float Apply(Shape in, int form, float t) {
  if (form == kIn) return in(t);
  // Out is the curve turned half round: Quad at 0.25 gives 1 - 0.5625 = 0.4375.
  if (form == kOut) return 1 - in(1 - t);
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

int Beyond(Ease first, Ease ease) {
  return static_cast<int>(ease) - static_cast<int>(first);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0 || t >= 1 || ease == Ease::Linear) return Clamp01(t);
  if (ease < Ease::Linear || ease > Ease::InOutFlash) ease = Ease::OutQuad;
  if (ease < Ease::Flash) {
    // OutQuad lies 4 past InSine: 4 / 3 picks family 1, Quad, and 4 % 3 picks form 1, out.
    const int index = Beyond(Ease::InSine, ease);
    return Apply(kFamilies[index / kFormCount], index % kFormCount, t);
  }
  // A triangle wave: 0 at the start, 1 at a third, 0 at two thirds, and 1 at the end.
  const float leg = 1 - std::abs(Repeat(3 * t, 2) - 1);
  return ease == Ease::Flash ? leg : Apply(Quad, Beyond(Ease::InFlash, ease), leg);
}

VEXA_DESCRIBE(Ease) {
  static constexpr std::string_view names[] = {
      "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
      "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
      "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
      "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
      "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
      "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
  // The codes are counted up, so the names have to stay in the order of the enum.
  int code = 0;
  for (const std::string_view name : names) type.Values({{name, static_cast<Ease>(code++)}});
}

}  // namespace vexa
