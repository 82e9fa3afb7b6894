/*
 * Sums two calls of a given function on the stored value.
 */
#include "core/debug/another_class.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

int AnotherClass::Call(const Func<int, int>& function) const {
  KQ_PATCHABLE(int, this, function);
  int sum = 0;
  for (int i = 0; i < 2; ++i) {
    // Added in 64 bits, as int overflow is undefined; 2147483647 + 1 then wraps to -2147483648.
    sum = static_cast<int>(std::int64_t{sum} + function(_value));
    Log::Info("i = {}, sum = {}", i, sum);
  }
  return sum;
}

KQ_DESCRIBE(AnotherClass) {
  type.Constructor<int>({"value"});
  type.Method("Call", &AnotherClass::Call, {"function"});
}

}  // namespace kq
