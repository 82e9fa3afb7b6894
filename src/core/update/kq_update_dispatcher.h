#pragma once

#include <memory>
#include <unordered_set>

#include "core/update/kq_tick.h"
#include "engine/base/callback.h"
#include "engine/scene/component.h"

namespace kq {

/// Runs callbacks in each frame, late frame or physics step in which the gate of that kind fires, in no
/// particular order, with the seconds since it last did.
///
/// Changes that a callback makes to its own kind wait for the end of the pass, removals last.
class KQUpdateDispatcher : public Component {
 public:
  using Update = Action<float>;

  /// Throws an ArgumentError for a missing gate.
  void Initialize(std::shared_ptr<KQTick> updateTick, std::shared_ptr<KQTick> lateUpdateTick,
                  std::shared_ptr<KQTick> fixedUpdateTick);

  void RegisterUpdate(const Update& callback);
  void UnregisterUpdate(const Update& callback);
  void RegisterLateUpdate(const Update& callback);
  void UnregisterLateUpdate(const Update& callback);
  void RegisterFixedUpdate(const Update& callback);
  void UnregisterFixedUpdate(const Update& callback);

 private:
  struct Hash {
    std::size_t operator()(const Update& callback) const { return callback.Target()->Hash(); }
  };
  using Set = std::unordered_set<Update, Hash>;

  struct Kind {
    Set callbacks;
    std::shared_ptr<KQTick> tick;
    bool isIterating = false;
  };

  void OnFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;

  void Register(Kind& kind, const Update& callback);
  void Unregister(Kind& kind, const Update& callback);
  void RunPass(Kind& kind);

  Kind _update;
  Kind _lateUpdate;
  Kind _fixedUpdate;
  /// Only one kind runs at a time, so they share these.
  Set _registerBuffer;
  Set _unregisterBuffer;
};

}  // namespace kq
