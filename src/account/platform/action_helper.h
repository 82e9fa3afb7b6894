#pragma once

#include <atomic>
#include <deque>

#include "core/kq.h"
#include "engine/scene/component.h"

namespace kq {

struct ParametricAction {
  Action<Any> TheAction;
  Any Parameter;
};

/// Takes actions from any thread and runs them on the main thread, one a frame. Producers spin for its
/// lock; the main thread tries once and otherwise leaves the queue for the next frame.
class ActionHelper final : public Component {
 public:
  /// The one that started last.
  static inline Ref<ActionHelper> Instance;

  void QueueOnV3DThread(Action<Any> action, Any obj);
  int GetCount() const;

  void QueueOnOtherThread(Action<Any> action, Any obj);
  static void ThreadWait(int timeMS);

 private:
  void OnStart() override;
  void OnFrame() override;

  /// 0 is free and 1 held.
  std::atomic<int> Locker = 0;
  /// Written under the lock, and read without it to skip idle frames cheaply.
  std::atomic<int> Count = 0;
  std::deque<ParametricAction> TheActions;
};

}  // namespace kq
