#pragma once

#include "core/kq.h"
#include "engine/base/callback.h"

namespace kq {

/// A small, harmless class on which to try out delegates and method patches.
class AnotherClass {
 public:
  explicit AnotherClass(int value) : _value(value) {}

  /// Calls the function twice with the value, and logs the sum as it grows.
  int Call(const Func<int, int>& function) const;

 private:
  int _value;
};

}  // namespace kq
