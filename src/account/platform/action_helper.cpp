/*
 * Carries work between threads in both directions: a locked queue brings actions to the frame
 * loop, and detached threads take work away from it. OnStart has to run before others can reach
 * the queue through `Instance`.
 */
#include "account/platform/action_helper.h"

#include <thread>

#include "engine/base/registry/describe.h"

namespace kq {
namespace {

// Swaps 0 for 1 in one atomic step. The acquire here pairs with the release in UnlockOnExit, so
// the new holder sees all queue changes of the last one.
bool TryLock(std::atomic<int>& lock) {
  int free = 0;
  return lock.compare_exchange_strong(free, 1, std::memory_order_acquire);
}

auto UnlockOnExit(std::atomic<int>& lock) {
  return ScopeExit([&lock] { lock.store(0, std::memory_order_release); });
}

}  // namespace

void ActionHelper::OnStart() {
  KQ_PATCHABLE(void, this);
  Instance = this;
}

void ActionHelper::QueueOnV3DThread(Action<Any> action, Any obj) {
  KQ_PATCHABLE(void, this, action, obj);
  while (!TryLock(Locker)) continue;
  const auto unlock = UnlockOnExit(Locker);
  TheActions.push_back({std::move(action), std::move(obj)});
  ++Count;
}

void ActionHelper::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (Count <= 0 || !TryLock(Locker)) return;
  ParametricAction next;
  {
    const auto unlock = UnlockOnExit(Locker);
    // Tested again under the lock, because front() on an empty deque is undefined.
    if (Count <= 0) return;
    next = std::move(TheActions.front());
    TheActions.pop_front();
    --Count;
  }
  // Runs after the lock is released, so an action may queue another one without spinning forever
  // on a lock its own thread holds.
  next.TheAction(next.Parameter);
}

int ActionHelper::GetCount() const {
  KQ_PATCHABLE(int, this);
  return Count;
}

void ActionHelper::QueueOnOtherThread(Action<Any> action, Any obj) {
  KQ_PATCHABLE(void, this, action, obj);
  // An exception that leaves a thread ends the process, hence the guard. Being detached, the
  // thread cannot be joined.
  std::thread([action = std::move(action), obj = std::move(obj)] { Guarded([&] { action(obj); }); }).detach();
}

void ActionHelper::ThreadWait(int timeMS) {
  KQ_PATCHABLE(void, timeMS);
  std::this_thread::sleep_for(std::chrono::milliseconds(timeMS));
}

KQ_DESCRIBE(ActionHelper) {
  type.Base<Component>();
  type.Property("Instance", &ActionHelper::Instance);
  type.Method("QueueOnV3DThread", &ActionHelper::QueueOnV3DThread, {"action", "obj"}).AnyThread();
  type.Method("GetCount", &ActionHelper::GetCount);
  // Its action would run hot code on a thread that the runtime does not know.
  type.Method("QueueOnOtherThread", &ActionHelper::QueueOnOtherThread, {"action", "obj"}).NativeOnly();
  type.Method("ThreadWait", &ActionHelper::ThreadWait, {"timeMS"});
}

}  // namespace kq
