/*
 * Computes repeating waves from a time, without keeping state. Each public wave gives Wave the
 * length of its run and a shape; Wave finds the position in the cycle of run and wait, and returns
 * either the shape there or the held value. The shapes fold that position again into their own
 * period. CalcAtten sees the position in the cycle, so the weakening starts afresh with each
 * cycle.
 */
#include "render/utilities/periodic_function.h"

#include <cmath>

#include "engine/base/registry/describe.h"

namespace kq {

template <class Shape>
float PeriodicFunction::Wave(float time, float length, float waitTime, float waitTimeValue, int defaultHold,
                             Shape shape) {
  if (time < 0) return 0;
  // A cycle of no length has no position in it, and holds.
  const float t = Saturate(time, length + waitTime);
  if (t <= length) return shape(t);
  return waitTimeValue == DEFAULT_WAIT_VALUE ? static_cast<float>(defaultHold) : waitTimeValue;
}

float PeriodicFunction::Linear01(float time, float waitTime, int frequency, float waitTimeValue,
                                 float atten) {
  KQ_PATCHABLE(float, time, waitTime, frequency, waitTimeValue, atten);
  return Wave(time, static_cast<float>(frequency), waitTime, waitTimeValue, 0,
              [](float t) { return Saturate(t, 1); });
}

float PeriodicFunction::Linear10(float time, float waitTime, int frequency, float waitTimeValue,
                                 float atten) {
  KQ_PATCHABLE(float, time, waitTime, frequency, waitTimeValue, atten);
  return Wave(time, static_cast<float>(frequency), waitTime, waitTimeValue, 0,
              [](float t) { return 1 - Saturate(t, 1); });
}

float PeriodicFunction::Sawtooth(float time, float waitTime, int frequency, float waitTimeValue,
                                 float atten) {
  KQ_PATCHABLE(float, time, waitTime, frequency, waitTimeValue, atten);
  const auto triangle = [atten](float t) {
    const float a = Saturate(t, 4);
    // The three pieces meet at 1 and at -1: 0.5 gives 0.5, 2.5 gives -0.5 and 3.5 gives -0.5. The
    // divisor takes `t` and not `a`, so it grows from one triangle to the next: at t = 5 with an
    // `atten` of 0.5 the result is 1 / 2.
    return (a <= 1 ? a : a <= 3 ? 2 - a : a - 4) / CalcAtten(t, atten);
  };
  return Wave(time, static_cast<float>(frequency), waitTime, waitTimeValue,
              GetWaitValueByFrequency(frequency), triangle);
}

float PeriodicFunction::SawtoothWithoutNegative(float time, float waitTime, int frequency,
                                                float waitTimeValue, float atten) {
  KQ_PATCHABLE(float, time, waitTime, frequency, waitTimeValue, atten);
  // The held value loses its sign too, also one that the caller gave.
  return std::abs(Sawtooth(time, waitTime, frequency, waitTimeValue, atten));
}

float PeriodicFunction::Sine(float time, float waitTime, int frequency, float waitTimeValue, float atten) {
  KQ_PATCHABLE(float, time, waitTime, frequency, waitTimeValue, atten);
  // Here `t` is in radians, so the weakening steps come every 2 radians, not every two quarter
  // periods.
  const auto sine = [atten](float t) { return std::sin(t) / CalcAtten(t, atten); };
  return Wave(time, static_cast<float>(frequency) * 1.5707964f, waitTime, waitTimeValue,
              GetWaitValueByFrequency(frequency), sine);
}

float PeriodicFunction::SineWithoutNegative(float time, float waitTime, int frequency, float waitTimeValue,
                                            float atten) {
  KQ_PATCHABLE(float, time, waitTime, frequency, waitTimeValue, atten);
  return std::abs(Sine(time, waitTime, frequency, waitTimeValue, atten));
}

float PeriodicFunction::Saturate(float time, float T) {
  KQ_PATCHABLE(float, time, T);
  return fmodf(time, T);
}

float PeriodicFunction::CalcAtten(float time, float atten) {
  KQ_PATCHABLE(float, time, atten);
  // The divisor is 1 until time 2, then 1 + atten until 4, then 1 + 2 * atten. An `atten` of 0
  // changes nothing.
  return 1 + atten * std::trunc(time / 2);
}

int PeriodicFunction::GetWaitValueByFrequency(int frequency) {
  KQ_PATCHABLE(int, frequency);
  // Where an unweakened wave stands after so many quarter periods: 5 gives 1, 6 gives 0 and 7
  // gives -1.
  return frequency % 4 == 1 ? 1 : frequency % 4 == 3 ? -1 : 0;
}

KQ_DESCRIBE(PeriodicFunction) {
  type.Property("DEFAULT_WAIT_VALUE", &PeriodicFunction::DEFAULT_WAIT_VALUE);
  // All six waves go through this one pointer type, so they must keep the same parameters, even
  // the linear ones that do not use `atten`.
  const auto wave = [&](const char* name, float (*function)(float, float, int, float, float)) {
    type.Method(name, function, {"time", "waitTime", "frequency", "waitTimeValue", "atten"});
  };
  wave("Linear01", &PeriodicFunction::Linear01);
  wave("Linear10", &PeriodicFunction::Linear10);
  wave("Sawtooth", &PeriodicFunction::Sawtooth);
  wave("SawtoothWithoutNegative", &PeriodicFunction::SawtoothWithoutNegative);
  wave("Sine", &PeriodicFunction::Sine);
  wave("SineWithoutNegative", &PeriodicFunction::SineWithoutNegative);
}

KQ_DESCRIBE(PeriodicFunction::Type) {
  using T = PeriodicFunction::Type;
  type.Values({{"Sawtooth", T::Sawtooth},
               {"SawtoothPlus", T::SawtoothPlus},
               {"Sine", T::Sine},
               {"SinePlus", T::SinePlus},
               {"Linear01", T::Linear01},
               {"Linear10", T::Linear10}});
}

}  // namespace kq
