#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace kq {

/// Calendar time, in seconds unless said otherwise. Any thread.
///
/// A zone is whole hours ahead of UTC. Where it places a wall-clock text it must be from -12 to 23, or an
/// ArgumentError is thrown. Formats are those of FormatDate.
class KQUtilTime {
 public:
  using Format = std::optional<std::string>;

  static constexpr int kDeviceZone = 999;
  static constexpr const char* kUsualFormat = "yyyy-MM-dd HH:mm:ss";

  KQUtilTime() = delete;

  /// The whole hours of the device's offset: -3 for -3:30.
  static int GetTimeZone();
  /// The Unix time, plus the hours by which that zone is ahead of the device's.
  static std::int64_t TimeUnix(int zoneOffset = kDeviceZone);
  /// The Unix time at which the clocks of that zone show the text, which is in the usual format.
  static std::int64_t TimeUnix(int zoneOffset, std::string_view timeMan);
  /// The local wall clock since 0001-01-01, in milliseconds and in microseconds.
  static std::int64_t TickMS();
  static std::int64_t TickMM();

  /// Local days since 1970-01-01.
  static int GetDayIndex();
  static int GetDayIndex(int timeUnix);
  /// Since local midnight.
  static int GetSeconds(int time);

  static std::string TimeMan(const Format& format = std::nullopt);
  static std::string TimeMan(int zoneOffset, const Format& format = std::nullopt);
  /// Here, unlike above, no format means "MM/dd/yyyy HH:mm:ss".
  static std::string TimeMan(int zoneOffset, std::int64_t timeUnix, const Format& format = kUsualFormat);
  /// Whether the text has the shape of the usual format, digits or not. Logs what is wrong.
  static bool TimeManVerify(std::string_view timeMan);

  /// "59", "01:01", "01:00:05": leading parts that are zero show only when asked for.
  static std::string ConvertToCountTime(int seconds, bool mustHour = false, bool mustMinutes = false);
  static std::string CovertToSimpleNumberTime(int seconds);
  /// Always all three parts.
  static std::string ConvertToTime(int seconds);
  static std::string CovertToNumberTime(int seconds);
  /// The seconds of "01:02:03". Throws a FormatError.
  static int TimeTotimestamp(std::string_view time);

  /// Whole days, but the last one counts as 1 until the end has passed.
  static int DaysRemaining(int endTimeStamp);
  /// Neither is ever negative.
  static int GetRemainTime(int curTime, int totalTime, int beginTime);
  static int TimeSpacing(int laterTime, int beforeTime);
  /// Both ends included.
  static bool IsTimeOn(int curTime, int beginTime, int endTime);
};

}  // namespace kq
