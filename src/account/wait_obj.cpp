/*
 * Polls an operation from a routine on one persistent object and calls back when it is done.
 */
#include "account/wait_obj.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/scene_object.h"

namespace kq {

Ref<WaitObj> WaitObj::inst() {
  KQ_PATCHABLE(Ref<WaitObj>);
  if (!_inst) _inst = CreatePersistent<WaitObj>("WaitObj");
  return _inst;
}

void WaitObj::Wait(std::shared_ptr<Waitable> asyncObj, KQCallBackVoid callback) {
  KQ_PATCHABLE(void, this, asyncObj, callback);
  inst()->StartRoutine(inst()->Waiting(std::move(asyncObj), std::move(callback)));
}

// Checks every 0.2 seconds, so the callback can lag by about that much. The extra frame keeps it
// from running inside Wait, even for a null or finished operation.
Routine WaitObj::Waiting(std::shared_ptr<Waitable> asyncObj, KQCallBackVoid callback) {
  KQ_PATCHABLE_ROUTINE(this, asyncObj, callback);
  while (asyncObj && !asyncObj->IsDone()) co_await Seconds{0.2f};
  co_await NextFrame{};
  callback();
}

KQ_DESCRIBE(WaitObj) {
  type.Base<Component>();
  type.Property("inst", &WaitObj::inst);
  type.Method("Wait", &WaitObj::Wait, {"asyncObj", "callback"});
}

}  // namespace kq
