/*
 * Turns the program's words into a CommandLine by registering one callback per option with CLI11,
 * each of which writes into a result local to Parse. Values that need more than a copy go through
 * ReadSize and ReadSeconds, which throw ArgumentError for bad input. The callbacks run inside
 * app.parse, so such an error leaves Parse from there and no half-filled result gets out.
 */
#include "player/command_line.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cmath>

#include "engine/base/text.h"

namespace kq {
namespace {

void ReadSize(const std::string& size, WindowOptions& window) {
  const std::vector<std::string_view> sides = text::Split(size, 'x');
  window.width = text::Parse<int>(sides.front()).value_or(0);
  window.height = text::Parse<int>(sides.back()).value_or(0);
  // The fallback 0 makes a side that is no number fail here. A lone "800" is both front and back,
  // so only the count of sides rejects it.
  if (sides.size() != 2 || window.width < 1 || window.height < 1)
    throw ArgumentError(fmt::format("--size: \"{}\" is not a size such as 1280x720", size));
}

double ReadSeconds(const std::string& number) {
  // Text that is no number becomes -1 and fails the same test as a negative one; infinity and NaN
  // need the check for finiteness.
  const double seconds = text::Parse<double>(number).value_or(-1);
  if (!std::isfinite(seconds) || seconds < 0)
    throw ArgumentError(fmt::format("--seconds: \"{}\" is not a number of seconds", number));
  return seconds;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(int count, char** words) {
  CommandLine line;
  CLI::App app("Runs the KQ client.", "kq-player");
  const auto option = [&](const char* name, const char* form, const char* help, auto read) {
    return app.add_option_function<std::string>(name, read, help)->type_name(form);
  };
  option("--data", "DIR", "What ships with the application", [&](auto& dir) { line.data = dir; })
      ->required()
      ->check(CLI::ExistingDirectory.description(""));
  option("--user", "DIR", "What persists between runs", [&](auto& dir) { line.user = dir; })->required();
  option("--settings", "FILE", "Overrides build settings", [&](auto& file) { line.settings = file; });
  app.add_flag("--headless", line.window.headless, "Draws offscreen");
  option("--size", "WxH", "Of the screen, in pixels", [&](auto& size) { ReadSize(size, line.window); });
  option("--seconds", "N", "Quits after that much real time",
         [&](auto& n) { line.seconds = ReadSeconds(n); });
  option("--screenshot", "FILE", "Saves the last frame as PNG", [&](auto& file) { line.screenshot = file; });
  try {
    app.parse(count, words);
  } catch (const CLI::Success& help) {
    // Prints the help. Other parse errors do not derive from CLI::Success and pass on to the
    // caller.
    app.exit(help);
    return std::nullopt;
  }
  return line;
}

}  // namespace kq
