/*
 * Writes a count of seconds as a date and time by a pattern. FormatDate checks the range, splits
 * the count into calendar fields once, and then eats the pattern from the front. Each piece is an
 * escaped character, a quoted stretch or a run of one character, and Field turns the runs into
 * text.
 */
#include "core/time/date_format.h"

#include <fmt/core.h>

#include <ctime>

namespace kq {
namespace {

// Exclusive: the first second of the year 10000.
constexpr std::int64_t kEndOfYear9999 = 253'402'300'800;

constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
constexpr std::string_view kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

/// The text for a run of one character of the pattern.
std::string Field(const std::tm& date, char letter, std::size_t count) {
  // Pads to two places at most: 3 is "3" for one letter and "03" for two or more.
  const auto number = [&](int value) {
    return fmt::format("{:0{}}", value, std::min<std::size_t>(count, 2));
  };
  const auto name = [&](std::string_view full) { return std::string(count == 3 ? full.substr(0, 3) : full); };
  const int year = date.tm_year + 1900;
  switch (letter) {
    case 'y':
      return count <= 2 ? number(year % 100) : fmt::format("{:0{}}", year, count);
    case 'M':
      return count <= 2 ? number(date.tm_mon + 1) : name(kMonths[date.tm_mon]);
    case 'd':
      return count <= 2 ? number(date.tm_mday) : name(kDays[date.tm_wday]);
    case 'H':
      return number(date.tm_hour);
    case 'h':
      // Hours 0 and 12 both give 12, and 13 gives (13 + 11) % 12 + 1 = 1.
      return number((date.tm_hour + 11) % 12 + 1);
    case 'm':
      return number(date.tm_min);
    case 's':
      return number(date.tm_sec);
    case 'f':
      // The input has whole seconds only, so every fraction is zeros.
      return std::string(count, '0');
    case 't':
      return std::string(date.tm_hour < 12 ? "AM" : "PM").substr(0, count);
    // Writes nothing, so "%d" gives the same as "d".
    case '%':
      return {};
    default:
      return std::string(count, letter);
  }
}

}  // namespace

std::string FormatDate(std::int64_t seconds, std::string_view pattern) {
  if (seconds < -kSecondsBeforeEpoch || seconds >= kEndOfYear9999)
    throw ArgumentError("the date is out of range");
  const std::time_t moment = seconds;
  std::tm date{};
  gmtime_r(&moment, &date);

  std::string text;
  while (!pattern.empty()) {
    const char first = pattern.front();
    // Two is the length of a backslash with its character, and of the pair of quotes around a
    // quoted stretch.
    std::size_t taken = 2;
    if (first == '\\') {
      text += pattern.substr(1, 1);
    } else if (first == '\'' || first == '"') {
      // Without a closing quote, find returns npos and the stretch runs to the end of the pattern;
      // the std::min below keeps the removal within bounds.
      const std::string_view quoted = pattern.substr(1, pattern.find(first, 1) - 1);
      text += quoted;
      taken += quoted.size();
    } else {
      taken = std::min(pattern.find_first_not_of(first), pattern.size());
      text += Field(date, first, taken);
    }
    pattern.remove_prefix(std::min(taken, pattern.size()));
  }
  return text;
}

}  // namespace kq
