/*
 * Prints each line and flushes it, so it shows at once.
 */
#include "services/console.h"

#include <fmt/core.h>

namespace kq::services {

void PrintLine(const std::string& line) {
  fmt::print("{}\n", line);
  std::fflush(stdout);
}

}  // namespace kq::services
