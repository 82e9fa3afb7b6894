#pragma once

#include <vector>

namespace vexa {

/// Which of a key's two weights count. An unweighted side reaches a third of the way to its neighbour.
enum class WeightedMode { None, In, Out, Both };

struct CurveKey {
  float time = 0;
  float value = 0;
  /// Slopes. An infinite one makes the segment a step.
  float inTangent = 0;
  float outTangent = 0;
  float inWeight = 0;
  float outWeight = 0;
  WeightedMode weightedMode = WeightedMode::None;

  bool operator==(const CurveKey&) const = default;
};

/// A smooth function of time through its keys, level before the first and after the last.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  /// 0 for a curve without keys.
  float Evaluate(float time) const;

  /// In order of time.
  const std::vector<CurveKey>& Keys() const { return _keys; }
  void SetKeys(std::vector<CurveKey> keys);
  void AddKey(CurveKey key);

  float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

  bool operator==(const Curve&) const = default;

 private:
  std::vector<CurveKey> _keys;
};

}  // namespace vexa
