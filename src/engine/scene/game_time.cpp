/*
 * Keeps the clocks that a frame reads. Advance, called once at the start of each frame, samples
 * Real and fixes the values until the next one.
 */
#include "engine/scene/game_time.h"

#include "engine/base/registry/describe.h"
#include "engine/platform/clock.h"

namespace vexa {

double Time::Real() {
  // The first call sets the origin and so returns about 0.
  static const double origin = Clock::Current().Monotonic();
  return Clock::Current().Monotonic() - origin;
}

void Time::SetScale(float scale) {
  // Written as a negation so that NaN is refused too.
  if (!(scale >= 0 && scale <= 100)) throw ArgumentError("the time scale must lie between 0 and 100");
  _scale = scale;
}

void Time::SetPhysicsStep(float seconds) {
  if (!(seconds >= 1e-4f)) throw ArgumentError("a physics step must last at least 0.0001 s");
  _physicsStep = seconds;
}

void Time::Advance() {
  const double elapsed = Real() - _unscaledNow;
  // After a stall of 2 s at scale 1, unscaled time moves on by 2 s and game time by a third of a
  // second.
  const double scaled = std::min(elapsed, kLongestFrame) * _scale;
  _unscaledNow += elapsed;
  _now += scaled;
  _unscaledDelta = static_cast<float>(elapsed);
  _delta = static_cast<float>(scaled);
  ++_frame;
}

VEXA_DESCRIBE(Time) {
  type.Property("delta", &Time::Delta);
  type.Property("unscaledDelta", &Time::UnscaledDelta);
  type.Property("now", &Time::Now);
  type.Property("unscaledNow", &Time::UnscaledNow);
  type.Property("real", &Time::Real);
  type.Property("frame", &Time::Frame);
  type.Property("scale", &Time::Scale, &Time::SetScale);
  type.Property("physicsStep", &Time::PhysicsStep, &Time::SetPhysicsStep);
}

}  // namespace vexa
