#pragma once

#include "core/callbacks.h"
#include "engine/scene/component.h"

namespace kq {

/// Waits on an object that outlives scenes.
class WaitObj final : public Component {
 public:
  static Ref<WaitObj> inst();

  /// Calls back one frame after the operation is found done. Null counts as done.
  void Wait(std::shared_ptr<Waitable> asyncObj, KQCallBackVoid callback);

 private:
  Routine Waiting(std::shared_ptr<Waitable> asyncObj, KQCallBackVoid callback);

  static inline Ref<WaitObj> _inst;
};

}  // namespace kq
