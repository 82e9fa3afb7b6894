#pragma once

#include <chrono>

namespace vexa {

/// The one source of time. Usable from any thread.
class Clock {
 public:
  virtual ~Clock() = default;

  /// The system's clock, unless another has been installed.
  static Clock& Current();
  /// Null brings the system's clock back. The clock must outlive every reader.
  static void Install(Clock* clock);

  /// Seconds from an arbitrary start. Never goes back; frames are timed by it.
  virtual double Monotonic() const = 0;
  virtual void SleepUntil(double monotonic) = 0;

  /// The wall clock, as the time since 1970-01-01 00:00 UTC. The user may set it.
  virtual std::chrono::microseconds UnixTime() const = 0;
  /// How far the device's time zone is ahead of UTC at that moment, daylight saving included.
  virtual std::chrono::seconds UtcOffset(std::chrono::seconds unixTime) const = 0;
};

}  // namespace vexa
