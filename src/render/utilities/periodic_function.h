#pragma once

#include "core/kq.h"

namespace kq {

/// Waves that run for `frequency` units of time (quarter periods, for the sawtooth and the sine), then hold
/// `waitTimeValue` for `waitTime`, and begin again. `atten` weakens the wave every two units. All are 0
/// before time 0.
class PeriodicFunction {
 public:
  enum class Type { Sawtooth, SawtoothPlus, Sine, SinePlus, Linear01, Linear10 };

  /// As `waitTimeValue`: hold 0, or for the sawtooth and the sine the value at which the wave ends.
  static constexpr float DEFAULT_WAIT_VALUE = 888;

  PeriodicFunction() = delete;

  /// Ramps of one unit each, which `atten` does not weaken.
  static float Linear01(float time, float waitTime, int frequency, float waitTimeValue, float atten);
  static float Linear10(float time, float waitTime, int frequency, float waitTimeValue, float atten);
  /// A triangle: up to 1, down to -1 and back in four units.
  static float Sawtooth(float time, float waitTime, int frequency, float waitTimeValue, float atten);
  static float SawtoothWithoutNegative(float time, float waitTime, int frequency, float waitTimeValue,
                                       float atten);
  static float Sine(float time, float waitTime, int frequency, float waitTimeValue, float atten);
  static float SineWithoutNegative(float time, float waitTime, int frequency, float waitTimeValue,
                                   float atten);

 private:
  /// The remainder, with the sign of `time`.
  static float Saturate(float time, float T);
  static float CalcAtten(float time, float atten);
  static int GetWaitValueByFrequency(int frequency);

  template <class Shape>
  static float Wave(float time, float length, float waitTime, float waitTimeValue, int defaultHold,
                    Shape shape);
};

}  // namespace kq
