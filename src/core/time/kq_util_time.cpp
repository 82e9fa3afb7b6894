/*
 * Does calendar arithmetic on Unix seconds and wall-clock texts, with zones as whole hours from
 * UTC. The current time and the device's offset come from Clock::Current(). FormatDate and
 * ParseWallClock know nothing of zones, so callers add the zone's seconds before formatting and
 * subtract them after parsing. The functions that format durations only split seconds into parts
 * and never ask the clock. The description at the end registers the methods by name.
 */
#include "core/time/kq_util_time.h"

#include <climits>

#include "core/text/text_form.h"
#include "core/time/date_format.h"
#include "core/time/local_clock.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/base/utf16.h"

namespace kq {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

chrono::seconds UnixNow() {
  return chrono::floor<chrono::seconds>(Clock::Current().UnixTime());
}

std::int64_t SecondsOfZone(int zoneOffset) {
  // kDeviceZone is refused here like other numbers out of range, so callers must first replace it
  // by GetTimeZone().
  if (zoneOffset < -12 || zoneOffset > 23) throw ArgumentError(fmt::format("{} is no time zone", zoneOffset));
  return zoneOffset * kHour;
}

// Takes 64 bits so that callers can add and subtract int values without overflow; what exceeds
// INT_MAX becomes INT_MAX.
int NotNegative(std::int64_t seconds) {
  return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, INT_MAX));
}

// The sign is written apart because the width would count it as a place: -5 gives "-05", where
// "{:02}" alone gives "-5".
std::string TwoDigits(int number) {
  return fmt::format("{}{:02}", number < 0 ? "-" : "", std::abs(number));
}

// Division cuts toward zero, so no part of a negative input is positive: -3661 gives -1, -1 and
// -1.
std::array<int, 3> HoursMinutesSeconds(int seconds) {
  return {seconds / 3600, seconds % 3600 / 60, seconds % 60};
}

std::int64_t SecondsOfClock(int hours, int minutes, int seconds) {
  return hours * kHour + minutes * std::int64_t{60} + seconds;
}

std::array<int, 3> ThreeNumbers(std::string_view text, char separator) {
  const std::vector<std::string_view> parts = text::Split(text, separator);
  // Parts after the third are ignored.
  if (parts.size() < 3)
    throw FormatError(fmt::format("\"{}\" is not three numbers joined by {}", text, separator));
  return {ParseInt(parts[0]), ParseInt(parts[1]), ParseInt(parts[2])};
}

/// Seconds from 1970-01-01 00:00 to a moment in the usual format, on one and the same clock.
std::int64_t ParseWallClock(std::string_view text) {
  const std::vector<std::string_view> halves = text::Split(text, ' ');
  if (halves.size() < 2) throw FormatError(fmt::format("\"{}\" is not a date and a time", text));
  const auto [year, month, day] = ThreeNumbers(halves[0], '-');
  const auto [hour, minute, second] = ThreeNumbers(halves[1], ':');
  const auto within = [](int number, int least, int most) { return number >= least && number <= most; };
  const chrono::year_month_day date{chrono::year(year), chrono::month(month), chrono::day(day)};
  // The plain numbers are checked as well as the date, because chrono's month and day hold only
  // small values and a month of 257 might otherwise pass as another one. date.ok() then catches
  // days such as February 30.
  if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !date.ok() ||
      !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) {
    throw ArgumentError(fmt::format("there is no such moment as \"{}\"", text));
  }
  // Before 1970 the day count is negative and the clock time still adds to it: 1969-12-31 23:00:00
  // is -86400 + 82800 = -3600.
  return chrono::sys_days(date).time_since_epoch().count() * kDay + SecondsOfClock(hour, minute, second);
}

/// The day of a Unix time on the device's calendar, counted from 1970-01-01.
int LocalDayOf(std::int64_t timeUnix) {
  // Minutes can be dropped first because the zone is whole hours. With 72000 seconds in zone 8,
  // (20 + 8) / 24 gives day 1.
  return static_cast<int>((timeUnix / kHour + KQUtilTime::GetTimeZone()) / 24);
}

/// Empty when the shape is right.
std::string_view FaultOfShape(std::string_view text) {
  const std::vector<std::string_view> halves = text::Split(text, ' ');
  if (halves.size() != 2) return "必须用空格分隔为2个字符串";
  const std::vector<std::string_view> date = text::Split(halves[0], '-');
  if (date.size() != 3) return "必须被-号分隔为3个字符串";
  const std::vector<std::string_view> time = text::Split(halves[1], ':');
  if (time.size() != 3) return "必须被:号分隔成3个字符串";
  for (std::size_t i = 0; i < 3; ++i) {
    // This is stricter about width than ParseWallClock, which also reads "2024-1-5 3:04:05".
    if (utf16::Length(date[i]) != (i == 0 ? 4 : 2) || utf16::Length(time[i]) != 2) return "有项目长度不正确";
  }
  return {};
}

}  // namespace

int KQUtilTime::GetTimeZone() {
  KQ_PATCHABLE(int);
  // Asks for the offset in force now. The methods that convert other moments use this same value,
  // whatever the offset was at those moments.
  return static_cast<int>(Clock::Current().UtcOffset(UnixNow()).count() / kHour);
}

std::int64_t KQUtilTime::TimeUnix(int zoneOffset) {
  KQ_PATCHABLE(std::int64_t, zoneOffset);
  // The result is shifted and no longer a plain Unix time: zone 9 on a device in zone 8 adds 3600.
  // The zone is not checked against a range here.
  return UnixNow().count() +
         (zoneOffset == kDeviceZone ? 0 : (std::int64_t{zoneOffset} - GetTimeZone()) * kHour);
}

std::int64_t KQUtilTime::TimeUnix(int zoneOffset, std::string_view timeMan) {
  KQ_PATCHABLE(std::int64_t, zoneOffset, timeMan);
  // The text is first read as if it were UTC: 1970-01-01 08:00:00 in zone 8 is 28800 - 28800 = 0.
  return ParseWallClock(timeMan) - SecondsOfZone(zoneOffset == kDeviceZone ? GetTimeZone() : zoneOffset);
}

std::int64_t KQUtilTime::TickMS() {
  KQ_PATCHABLE(std::int64_t);
  return TickMM() / 1000;
}

std::int64_t KQUtilTime::TickMM() {
  KQ_PATCHABLE(std::int64_t);
  // LocalNow counts microseconds from 1970, so the seconds from year 1 to 1970 are added; chrono
  // keeps the sum in the finer unit.
  return (LocalNow() + chrono::seconds(kSecondsBeforeEpoch)).count();
}

int KQUtilTime::GetDayIndex() {
  KQ_PATCHABLE(int);
  return LocalDayOf(TimeUnix());
}

int KQUtilTime::GetDayIndex(int timeUnix) {
  KQ_PATCHABLE(int, timeUnix);
  return LocalDayOf(timeUnix);
}

int KQUtilTime::GetSeconds(int time) {
  KQ_PATCHABLE(int, time);
  // With time 72000 in zone 8, (72000 + 28800) % 86400 = 14400, which is 04:00. kHour makes the
  // sum 64 bits wide, so a large time does not overflow.
  return static_cast<int>((time + GetTimeZone() * kHour) % kDay);
}

std::string KQUtilTime::TimeMan(const Format& format) {
  KQ_PATCHABLE(std::string, format);
  // Passes the real offset, since kDeviceZone would make SecondsOfZone throw.
  return TimeMan(GetTimeZone(), format);
}

std::string KQUtilTime::TimeMan(int zoneOffset, const Format& format) {
  KQ_PATCHABLE(std::string, zoneOffset, format);
  // TimeUnix() is called without the zone because the next overload adds it; passing it here would
  // count it twice. The usual format is filled in here, as a missing one means something else
  // there.
  return TimeMan(zoneOffset, TimeUnix(), format.value_or(kUsualFormat));
}

std::string KQUtilTime::TimeMan(int zoneOffset, std::int64_t timeUnix, const Format& format) {
  KQ_PATCHABLE(std::string, zoneOffset, timeUnix, format);
  // What is clamped is still out of range, but the sum cannot overflow.
  const std::int64_t wallClock =
      std::clamp(timeUnix, INT64_MIN / 2, INT64_MAX / 2) + SecondsOfZone(zoneOffset);
  // An empty format counts as missing.
  return FormatDate(wallClock, format && !format->empty() ? *format : "MM/dd/yyyy HH:mm:ss");
}

bool KQUtilTime::TimeManVerify(std::string_view timeMan) {
  KQ_PATCHABLE(bool, timeMan);
  const std::string_view fault = FaultOfShape(timeMan);
  if (!fault.empty()) Log::Error(fault);
  return fault.empty();
}

std::string KQUtilTime::ConvertToCountTime(int seconds, bool mustHour, bool mustMinutes) {
  KQ_PATCHABLE(std::string, seconds, mustHour, mustMinutes);
  const auto [h, m, s] = HoursMinutesSeconds(seconds);
  std::string text;
  if (h > 0 || mustHour) text += TwoDigits(std::max(h, 0)) + ":";
  // Minutes show whenever hours do, or 3605 would read as "01:05" and not "01:00:05".
  if (h > 0 || m > 0 || mustMinutes) text += TwoDigits(std::max(m, 0)) + ":";
  return text + TwoDigits(s);
}

std::string KQUtilTime::CovertToSimpleNumberTime(int seconds) {
  KQ_PATCHABLE(std::string, seconds);
  return ConvertToCountTime(seconds);
}

// Hours do not roll over into days: 90000 gives "25:00:00".
std::string KQUtilTime::ConvertToTime(int seconds) {
  KQ_PATCHABLE(std::string, seconds);
  const auto [h, m, s] = HoursMinutesSeconds(seconds);
  return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string KQUtilTime::CovertToNumberTime(int seconds) {
  KQ_PATCHABLE(std::string, seconds);
  return ConvertToTime(seconds);
}

int KQUtilTime::TimeTotimestamp(std::string_view time) {
  KQ_PATCHABLE(int, time);
  const auto [h, m, s] = ThreeNumbers(time, ':');
  // The parts have no upper limit, so "00:90:00" gives 5400.
  return static_cast<int>(SecondsOfClock(h, m, s));
}

int KQUtilTime::DaysRemaining(int endTimeStamp) {
  KQ_PATCHABLE(int, endTimeStamp);
  const std::int64_t left = endTimeStamp - TimeUnix();
  if (left < 0) return 0;
  // Fractions are cut off, so a day and a half left is 1 and 172800 seconds are 2. At exactly 0
  // seconds left the answer is still 1.
  return left <= kDay ? 1 : static_cast<int>(static_cast<float>(left) / 3600 / 24);
}

int KQUtilTime::GetRemainTime(int curTime, int totalTime, int beginTime) {
  KQ_PATCHABLE(int, curTime, totalTime, beginTime);
  // With a begin of 100 and a total of 60, 30 seconds remain at 130 and none from 160 on. The
  // first operand is widened so that the whole sum is done in 64 bits.
  return NotNegative(std::int64_t{beginTime} + totalTime - curTime);
}

int KQUtilTime::TimeSpacing(int laterTime, int beforeTime) {
  KQ_PATCHABLE(int, laterTime, beforeTime);
  return NotNegative(std::int64_t{laterTime} - beforeTime);
}

bool KQUtilTime::IsTimeOn(int curTime, int beginTime, int endTime) {
  KQ_PATCHABLE(bool, curTime, beginTime, endTime);
  return beginTime <= curTime && curTime <= endTime;
}

// Overloads are chosen by their parameter types. A function pointer carries no default arguments,
// so the defaults are repeated here and must be kept equal to those in the class; note that only
// the TimeMan with a Unix time defaults to kUsualFormat.
KQ_DESCRIBE(KQUtilTime) {
  using Self = KQUtilTime;
  using Format = const Self::Format&;
  type.Method("GetTimeZone", &Self::GetTimeZone).AnyThread();
  type.Method("TimeUnix", Overload<int>(&Self::TimeUnix), {{"zoneOffset", Self::kDeviceZone}}).AnyThread();
  type.Method("TimeUnix", Overload<int, std::string_view>(&Self::TimeUnix), {"zoneOffset", "timeMan"})
      .AnyThread();
  type.Method("TickMS", &Self::TickMS).AnyThread();
  type.Method("TickMM", &Self::TickMM).AnyThread();
  type.Method("GetDayIndex", Overload<>(&Self::GetDayIndex)).AnyThread();
  type.Method("GetDayIndex", Overload<int>(&Self::GetDayIndex), {"timeUnix"}).AnyThread();
  type.Method("GetSeconds", &Self::GetSeconds, {"time"}).AnyThread();
  type.Method("TimeMan", Overload<Format>(&Self::TimeMan), {{"format", nullptr}}).AnyThread();
  type.Method("TimeMan", Overload<int, Format>(&Self::TimeMan), {"zoneOffset", {"format", nullptr}})
      .AnyThread();
  type.Method("TimeMan", Overload<int, std::int64_t, Format>(&Self::TimeMan),
              {"zoneOffset", "timeUnix", {"format", Self::kUsualFormat}})
      .AnyThread();
  type.Method("TimeManVerify", &Self::TimeManVerify, {"timeMan"}).AnyThread();
  type.Method("ConvertToCountTime", &Self::ConvertToCountTime,
              {"seconds", {"mustHour", false}, {"mustMinutes", false}})
      .AnyThread();
  type.Method("CovertToSimpleNumberTime", &Self::CovertToSimpleNumberTime, {"seconds"}).AnyThread();
  type.Method("ConvertToTime", &Self::ConvertToTime, {"seconds"}).AnyThread();
  type.Method("CovertToNumberTime", &Self::CovertToNumberTime, {"seconds"}).AnyThread();
  type.Method("TimeTotimestamp", &Self::TimeTotimestamp, {"time"}).AnyThread();
  type.Method("DaysRemaining", &Self::DaysRemaining, {"endTimeStamp"}).AnyThread();
  type.Method("GetRemainTime", &Self::GetRemainTime, {"curTime", "totalTime", "beginTime"}).AnyThread();
  type.Method("TimeSpacing", &Self::TimeSpacing, {"laterTime", "beforeTime"}).AnyThread();
  type.Method("IsTimeOn", &Self::IsTimeOn, {"curTime", "beginTime", "endTime"}).AnyThread();
}

}  // namespace kq
