/*
 * Collects work under a lock from any thread and runs it in batches on the thread that calls
 * Drain.
 */
#include "engine/platform/work_queue.h"

#include <mutex>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace vexa {
namespace {

struct Inbox {
  std::mutex lock;
  std::vector<Action<>> work;
};

}  // namespace

void WorkQueue::Post(Action<> work) {
  Inbox& inbox = Immortal<Inbox>();
  const std::lock_guard hold(inbox.lock);
  inbox.work.push_back(std::move(work));
}

void WorkQueue::Drain() {
  std::vector<Action<>> batch;
  {
    Inbox& inbox = Immortal<Inbox>();
    const std::lock_guard hold(inbox.lock);
    // The lock covers only this swap, so work may itself call Post without a deadlock.
    batch.swap(inbox.work);
  }
  for (const Action<>& work : batch) Guarded(work);
}

}  // namespace vexa
