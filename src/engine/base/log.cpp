/*
 * Writes each entry to the redirected sink or, without one, to standard error, under one lock.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/base/immortal.h"

namespace vexa {
namespace {

struct Output {
  // Recursive, so a sink that logs on its own thread does not deadlock.
  std::recursive_mutex lock;
  Log::Sink sink;
};

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  Output& output = Immortal<Output>();
  const std::lock_guard hold(output.lock);
  if (output.sink) return output.sink(level, text);
  const std::string line = fmt::format("{}{}\n", Prefix(level), text);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

Log::Sink Log::Redirect(Sink sink) {
  Output& output = Immortal<Output>();
  const std::lock_guard hold(output.lock);
  // Passing an empty sink brings standard error back.
  return std::exchange(output.sink, std::move(sink));
}

std::string_view Log::Prefix(LogLevel level) {
  constexpr std::string_view prefixes[] = {"[info] ", "[warn] ", "[error] "};
  // The level is the index, so the order has to match LogLevel.
  return prefixes[static_cast<int>(level)];
}

}  // namespace vexa
