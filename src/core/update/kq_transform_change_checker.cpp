#include "core/update/kq_transform_change_checker.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/scene/transform.h"

namespace kq {

bool KQTransformChangeChecker::CheckChanged(float& unscaledLastCheckTime) const {
  KQ_PATCHABLE(bool, this, unscaledLastCheckTime);
  const float previous = std::exchange(unscaledLastCheckTime, static_cast<float>(Time::UnscaledNow()));
  return previous == 0 ? _lastChangeTime != 0 : previous <= _lastChangeTime;
}

void KQTransformChangeChecker::OnWake() {
  KQ_PATCHABLE(void, this);
  _seenVersion = GetTransform().Version();
}

void KQTransformChangeChecker::OnLateFrame() {
  KQ_PATCHABLE(void, this);
  if (!updateTick || !updateTick->TickUnscaled()) return;
  updateTick->PopDelta();
  const std::uint64_t version = GetTransform().Version();
  if (std::exchange(_seenVersion, version) != version)
    _lastChangeTime = static_cast<float>(Time::UnscaledNow());
}

KQ_DESCRIBE(KQTransformChangeChecker) {
  type.Base<Component>();
  type.Field("updateTick", &KQTransformChangeChecker::updateTick);
  type.Method("CheckChanged", &KQTransformChangeChecker::CheckChanged, {"unscaledLastCheckTime"});
}

}  // namespace kq
