/*
 * Evaluates a curve by finding the two keys around a time and running a cubic Bezier between them.
 * AddKey keeps the keys sorted by time, which the binary search in Evaluate relies on; SetKeys
 * goes through it, so its input may come in any order.
 */
#include "engine/base/math/curve.h"

#include "engine/base/math/scalar.h"

namespace vexa {
namespace {

// Goes from a at t = 0 to d at t = 1, pulled towards b and c; at 0.5 the four count 1/8, 3/8, 3/8
// and 1/8.
float Bezier(float a, float b, float c, float d, float t) {
  const float u = 1 - t;
  return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

bool Weighs(const CurveKey& key, WeightedMode side) {
  return key.weightedMode == side || key.weightedMode == WeightedMode::Both;
}

/// The parameter at which the segment has covered `share` of its time.
float ParameterAt(float share, float outWeight, float inWeight) {
  float low = 0;
  float high = 1;
  // Bisection works because both weights lie in 0 to 1, so time never runs backwards along the
  // segment. 24 halvings narrow the parameter to about 0.00000006.
  for (int i = 0; i < 24; ++i) {
    const float middle = (low + high) / 2;
    (Bezier(0, outWeight, 1 - inWeight, 1, middle) < share ? low : high) = middle;
  }
  return (low + high) / 2;
}

float Between(const CurveKey& from, const CurveKey& to, float time) {
  // Holds the earlier value up to the next key, and keeps infinity out of the arithmetic below.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
  const bool weighsOut = Weighs(from, WeightedMode::Out);
  const bool weighsIn = Weighs(to, WeightedMode::In);
  const float outWeight = weighsOut ? Clamp01(from.outWeight) : 1.0f / 3;
  const float inWeight = weighsIn ? Clamp01(to.inWeight) : 1.0f / 3;
  const float span = to.time - from.time;
  const float share = (time - from.time) / span;
  // With both weights at a third, time is linear in the parameter, so the share serves directly
  // and the search is skipped.
  return Bezier(from.value, from.value + from.outTangent * outWeight * span,
                to.value - to.inTangent * inWeight * span, to.value,
                weighsOut || weighsIn ? ParameterAt(share, outWeight, inWeight) : share);
}

bool Precedes(float time, const CurveKey& key) {
  return time < key.time;
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  // Keys at the same time would divide by zero, so they get a flat slope.
  const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
  return Curve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  // The tangents default to 0, which levels the curve at both ends.
  return Curve({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // Finds the first key later than the time, so the span passed to Between is above zero even when
  // keys share a time. A NaN time ends up at the last value.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time, Precedes);
  if (next == _keys.begin()) return next->value;
  return next == _keys.end() ? _keys.back().value : Between(next[-1], *next, time);
}

void Curve::SetKeys(std::vector<CurveKey> keys) {
  _keys.clear();
  for (const CurveKey& key : keys) AddKey(key);
}

void Curve::AddKey(CurveKey key) {
  // A NaN time has no place in the order and is dropped. A key at an existing time goes after it
  // and rules from that time on.
  if (!std::isnan(key.time))
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key.time, Precedes), key);
}

}  // namespace vexa
