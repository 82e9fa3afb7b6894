/*
 * Compares thread id and process id, once per thread; on Linux they are equal only in the initial
 * thread.
 */
#include "engine/base/main_thread.h"

#include <unistd.h>

namespace vexa {

bool OnMainThread() {
  thread_local const bool isMain = gettid() == getpid();
  return isMain;
}

}  // namespace vexa
