#pragma once

#include <optional>
#include <string>

namespace vexa {

/// The platform's protected store: texts that are encrypted at rest under a key which the platform keeps.
/// Each user folder has entries of its own. Both calls throw an Error when there is no such store, or it
/// stays locked.
class Credentials {
 public:
  /// None when nothing has been written under that name.
  static std::optional<std::string> Read(const std::string& name);
  /// The secret is valid UTF-8 without a NUL.
  static void Write(const std::string& name, const std::string& secret);
};

}  // namespace vexa
