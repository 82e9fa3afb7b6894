#pragma once

#include <memory>

#include "core/update/kq_tick.h"
#include "engine/scene/component.h"

namespace kq {

/// Notes when its transform last moved in the world, so that others need not compare it themselves.
class KQTransformChangeChecker : public Component {
 public:
  /// Whether it has moved since the time in the variable, which is then set to now. Start it at 0.
  bool CheckChanged(float& unscaledLastCheckTime) const;

  std::shared_ptr<KQTick> updateTick = std::make_shared<KQTick>(30);

 private:
  void OnWake() override;
  void OnLateFrame() override;

  std::uint64_t _seenVersion = 0;
  float _lastChangeTime = 0;
};

}  // namespace kq
