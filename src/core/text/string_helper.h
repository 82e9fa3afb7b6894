#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/kq.h"

namespace kq {

/// Characters and lengths are UTF-16 code units.
class StringHelper {
 public:
  StringHelper() = delete;

  /// Replaces each character found in `oldValues` by the one at its first position there in `newValues`.
  /// Throws an ArgumentError when the two differ in length.
  static std::string ReplaceChars(std::string_view str, std::span<const char16_t> oldValues,
                                  std::span<const char16_t> newValues);
  /// Apostrophes, backslashes and slashes become asterisks.
  static std::string ReplaceJsonSpecialChars(std::string_view str);
  /// A negative length keeps the whole text.
  static std::string Trunc(std::string_view str, int length);
};

}  // namespace kq
