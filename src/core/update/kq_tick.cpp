#include "core/update/kq_tick.h"

#include <limits>

#include "engine/base/registry/describe.h"
#include "engine/platform/application.h"
#include "engine/scene/game_time.h"

namespace kq {

KQTick::KQTick(float frameRate, float epsilon) {
  set_frameRate(frameRate);
  set_epsilon(epsilon);
}

float KQTick::frameRate() const {
  KQ_PATCHABLE(float, this);
  return _frameRate;
}

void KQTick::set_frameRate(float rate) {
  KQ_PATCHABLE(void, this, rate);
  _frameRate = rate;
  _interval = rate > 0 ? 1 / rate : rate == -1 ? 0 : std::numeric_limits<float>::infinity();
}

float KQTick::epsilon() const {
  KQ_PATCHABLE(float, this);
  return _epsilon;
}

void KQTick::set_epsilon(float seconds) {
  KQ_PATCHABLE(void, this, seconds);
  _epsilon = std::max(0.0f, seconds);
}

bool KQTick::Tick() {
  KQ_PATCHABLE(bool, this);
  return TickCustom(Time::Delta());
}

bool KQTick::TickUnscaled() {
  KQ_PATCHABLE(bool, this);
  return TickCustom(Time::UnscaledDelta());
}

bool KQTick::TickFixed() {
  KQ_PATCHABLE(bool, this);
  return TickCustom(Time::PhysicsStep());
}

bool KQTick::TickFixedUnscaled() {
  KQ_PATCHABLE(bool, this);
  return TickCustom(Time::UnscaledPhysicsStep());
}

bool KQTick::TickCustom(float customDeltaTime) {
  KQ_PATCHABLE(bool, this, customDeltaTime);
  _delta += customDeltaTime;
  const auto target = static_cast<float>(Application::targetFrameRate);
  return (checkAppTargetFrameRate && target > 0 && _frameRate >= target) || _interval <= _delta + _epsilon;
}

float KQTick::PopDelta() {
  KQ_PATCHABLE(float, this);
  return std::exchange(_delta, 0);
}

KQ_DESCRIBE(KQTick) {
  type.Constructor<float, float>({{"frameRate", 60.0f}, {"epsilon", 0.001f}});
  type.Field("frameRate", &KQTick::frameRate, &KQTick::set_frameRate);
  type.Field("epsilon", &KQTick::epsilon, &KQTick::set_epsilon);
  type.Field("checkAppTargetFrameRate", &KQTick::checkAppTargetFrameRate);
  type.Method("Tick", &KQTick::Tick);
  type.Method("TickUnscaled", &KQTick::TickUnscaled);
  type.Method("TickFixed", &KQTick::TickFixed);
  type.Method("TickFixedUnscaled", &KQTick::TickFixedUnscaled);
  type.Method("TickCustom", &KQTick::TickCustom, {"customDeltaTime"});
  type.Method("PopDelta", &KQTick::PopDelta);
}

}  // namespace kq
