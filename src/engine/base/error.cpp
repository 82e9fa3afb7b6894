/*
 * Words file errors, logs the exception being handled, and ends the process on a failed assertion.
 */
#include "engine/base/error.h"

#include <cstdlib>

#include "engine/base/log.h"

namespace vexa {

FileError::FileError(std::string_view file, int line, std::string_view problem)
    : Error(line > 0 ? fmt::format("{}:{}: {}", file, line, problem) : fmt::format("{}: {}", file, problem)) {
}

void LogCurrentException(std::string_view context) {
  const std::string_view separator = context.empty() ? "" : ": ";
  try {
    // Rethrows to learn the type, so this has to run inside a handler; with no exception active
    // the process terminates.
    throw;
  } catch (const std::exception& error) {
    Log::Error("{}{}{}", context, separator, error.what());
  } catch (...) {
    Log::Error("{}{}unknown exception", context, separator);
  }
}

void BrokenContract(const char* condition, const char* file, int line) {
  // Printed directly, so the message does not depend on a redirected sink.
  fmt::print(stderr, "[error] {}:{}: broken contract: {}\n", file, line, condition);
  std::abort();
}

}  // namespace vexa
