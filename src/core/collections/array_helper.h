#pragma once

#include "core/kq.h"

namespace kq {

/// These take a pointer to an array, or an optional one.
class ArrayHelper {
 public:
  ArrayHelper() = delete;

  template <class Nullable>
  static int NullableLength(const Nullable& array) {
    return array ? static_cast<int>(array->size()) : 0;
  }
  template <class Nullable>
  static bool IsNullOrEmpty(const Nullable& array) {
    return NullableLength(array) == 0;
  }
};

}  // namespace kq
