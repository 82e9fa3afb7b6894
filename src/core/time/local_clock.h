#pragma once

#include "core/kq.h"
#include "engine/platform/clock.h"

namespace kq {

/// What the device's wall clock shows, as the time since it showed 1970-01-01 00:00.
inline std::chrono::microseconds LocalNow() {
  const Clock& clock = Clock::Current();
  const std::chrono::microseconds now = clock.UnixTime();
  return now + clock.UtcOffset(std::chrono::floor<std::chrono::seconds>(now));
}

}  // namespace kq
