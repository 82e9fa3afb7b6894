/*
 * Serves time from the installed clock, or from the system's while none is installed; one atomic
 * pointer makes the switch.
 */
#include "engine/platform/clock.h"

#include <atomic>
#include <ctime>
#include <thread>

#include "engine/base/immortal.h"

namespace vexa {
namespace {

using namespace std::chrono;

class SystemClock final : public Clock {
 public:
  double Monotonic() const override {
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }

  void SleepUntil(double monotonic) override {
    // A moment already past gives a negative duration, and sleep_for then returns at once.
    std::this_thread::sleep_for(duration<double>(monotonic - Monotonic()));
  }

  microseconds UnixTime() const override {
    return duration_cast<microseconds>(system_clock::now().time_since_epoch());
  }

  seconds UtcOffset(seconds unixTime) const override {
    const std::time_t moment = unixTime.count();
    std::tm local{};
    // An hour ahead of UTC reads 3600; a moment that cannot be converted counts as UTC.
    return seconds(localtime_r(&moment, &local) ? local.tm_gmtoff : 0);
  }
};

constinit std::atomic<Clock*> installed = nullptr;

}  // namespace

Clock& Clock::Current() {
  // Pairs with the release in Install, so a thread that sees the pointer also sees the clock fully
  // built.
  Clock* clock = installed.load(std::memory_order_acquire);
  return clock ? *clock : Immortal<SystemClock>();
}

void Clock::Install(Clock* clock) {
  installed.store(clock, std::memory_order_release);
}

}  // namespace vexa
