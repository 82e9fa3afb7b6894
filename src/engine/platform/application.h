#pragma once

#include <optional>
#include <string>

namespace vexa {

/// What the program asks of whoever runs its frames.
class Application {
 public:
  /// Ends the program after this frame. The first request's exit code stands.
  static void Quit(int exitCode = 0);
  /// Ends the program with a non-zero exit code, logging `reason` as an error.
  static void Fail(const std::string& reason);
  /// None until a quit has been asked for.
  static std::optional<int> ExitCode();

  /// Frames a second; 0 or less leaves it to the platform.
  static inline int targetFrameRate = -1;
  /// Whether frames go on while the window is in the background.
  static inline bool runInBackground = false;
  /// Whether the screen may turn itself off.
  static inline bool screenMaySleep = true;
};

}  // namespace vexa
