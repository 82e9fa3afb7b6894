#pragma once

#include <optional>
#include <string>

#include "core/kq.h"
#include "engine/gfx/window.h"

namespace kq {

struct CommandLine {
  /// None when the help was asked for, and has been printed. Throws for a mistake.
  static std::optional<CommandLine> Parse(int count, char** words);

  std::string data;
  std::string user;
  std::optional<std::string> settings;
  WindowOptions window{.title = "KQ Client"};
  std::optional<double> seconds;
  std::optional<std::string> screenshot;
};

}  // namespace kq
