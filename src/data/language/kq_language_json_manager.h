#pragma once

#include "data/tables/table.h"

namespace kq {

/// The rows of texts that hot code has registered, by the name of their language.
class KQLanguageJsonManager {
 public:
  KQLanguageJsonManager() = delete;

  /// The first rows of a language stay: the list itself, whose later changes count. All languages are also
  /// saved among the preferences.
  static void Init(const std::string& languageFlag, LiveTable languageInfo);
  /// Throws an Error for a language that has not been registered.
  static LiveTable GetLanguageListJson(std::string_view currentLanguage);
  /// Takes every language back from the preferences, provided that this one is among them.
  static void SetLanguageListJson(std::string_view currentLanguage);

  static Table GetListConvertFromJson(const Value& bundle);
};

}  // namespace kq
