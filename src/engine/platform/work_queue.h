#pragma once

#include "engine/base/callback.h"

namespace vexa {

/// Carries work from any thread to the main thread.
class WorkQueue {
 public:
  /// Runs `work` at the beginning of the next frame, in the order of posting.
  static void Post(Action<> work);

  /// Called by the frame loop. Work posted meanwhile waits for the next call; what work throws is logged.
  static void Drain();
};

}  // namespace vexa
