#pragma once

#include <string>
#include <string_view>

#include "core/kq.h"

namespace kq {

/// The texts that exist before anything is downloaded. They are all in builtin_texts.inc.
class KQLanguageBuiltin {
 public:
  KQLanguageBuiltin() = delete;

  /// In the current language, with its placeholders unfilled. An unknown key gives "ERROR_KEY: " + key.
  static std::string GetLoadedString(std::string_view key);

  // One constant for each key: `confirm` is "CONFIRM".
#define BUILTIN_TEXT(field, key, ...) static constexpr const char* field = #key;
#include "data/language/builtin_texts.inc"
#undef BUILTIN_TEXT
};

}  // namespace kq
