#pragma once

#include <string>
#include <string_view>

namespace vexa {

/// Small values that outlast the run. Changes stay in memory until Save or a normal quit. A key holds one
/// value of one type; reading it as another type gives the fallback. Main thread only.
class Preferences {
 public:
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static bool Has(std::string_view key);

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void Delete(std::string_view key);

  /// Stores all changes or none. A failure is logged and gives false; the changes then wait for the next
  /// save.
  static bool Save();
  /// Forgets what has not been saved and reads the store again, as a new run would.
  static void Reload();
};

}  // namespace vexa
