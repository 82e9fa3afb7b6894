#pragma once

#include <string>

namespace vexa {

/// The program's folders, as absolute paths without a trailing slash.
class Folders {
 public:
  /// Called once, before anything reads them. Creates the user folder, or throws a FileError.
  static void Set(const std::string& data, const std::string& user);

  /// What ships with the application; read-only. Throws before Set.
  static const std::string& Data();
  /// What persists between runs. Throws before Set.
  static const std::string& User();

  /// The folder above the one that holds the executable.
  static const std::string& Install();
  static std::string BuiltinResources() { return Install() + "/resources"; }
};

}  // namespace vexa
