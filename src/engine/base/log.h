#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace vexa {

enum class LogLevel { Info, Warning, Error };

/// The log, usable from any thread. A lone text is written as it stands; with arguments it is a format.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <class A, class... More>
  static void Info(fmt::format_string<const A&, const More&...> format, const A& first, const More&... more) {
    Info(fmt::format(format, first, more...));
  }
  template <class A, class... More>
  static void Warning(fmt::format_string<const A&, const More&...> format, const A& first,
                      const More&... more) {
    Warning(fmt::format(format, first, more...));
  }
  template <class A, class... More>
  static void Error(fmt::format_string<const A&, const More&...> format, const A& first,
                    const More&... more) {
    Error(fmt::format(format, first, more...));
  }

  /// Sends entries to `sink`, one at a time, instead of standard error. Returns the sink it replaces.
  static Sink Redirect(Sink sink);

  /// "[info] ", "[warn] " or "[error] ".
  static std::string_view Prefix(LogLevel level);
};

}  // namespace vexa
