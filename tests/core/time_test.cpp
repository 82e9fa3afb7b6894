/*
 * Checks clock readings, date texts, countdowns and the timing probe against a clock that the test
 * controls. Time moves by clock.Advance and the zone by clock.utcOffset, which makes exact
 * expectations possible. Advances within a test add up, so a later expectation includes the
 * earlier ones.
 */
#include <climits>

#include "core/debug/kq_time_statistic.h"
#include "core/time/kq_util_time.h"
#include "core/utils/kq_utils.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using namespace std::chrono_literals;
using TimeTest = EngineTest;

/// 2024-05-01 12:00:00 UTC, where the test's clock starts.
constexpr int kNoon = 1714564800;

TEST_F(TimeTest, TheTickFollowsTheLocalWallClockAndSaturates) {
  EXPECT_EQ(KQUtils::Tick(), 0);
  clock.Advance(1.2349);
  EXPECT_EQ(KQUtils::Tick(), 1234);
  clock.utcOffset = -1h;
  // 1,234.9 ms minus one hour is -3,598,765.1 ms, which is cut towards zero.
  EXPECT_EQ(KQUtils::Tick(), -3'598'765);
  // 25 days are 2,160,000,000 ms, more than an int can hold even after the hour is taken off.
  clock.Advance(25 * 86400);
  EXPECT_EQ(KQUtils::Tick(), INT_MAX);
}

TEST_F(TimeTest, TimeStampsRoundHalvesToEven) {
  clock.Advance(0.5);
  // kNoon is even: half a second above it rounds down to it, and one and a half seconds round up
  // to kNoon + 2.
  EXPECT_EQ(KQUtils::GetTimeStamp(), kNoon);
  clock.Advance(1);
  EXPECT_EQ(KQUtils::GetTimeStamp(), kNoon + 2);
  EXPECT_EQ(KQUtils::GetTimeStamp(false), kNoon * 1000LL + 1500);
}

TEST_F(TimeTest, EveryZoneHasTheSameUnixTimeAndItsOwnWallClock) {
  // An offset of -3:30 counts as zone -3, and the wall clock follows that whole hour, while TickMS
  // keeps the full offset.
  const std::tuple<std::chrono::seconds, int, const char*, int> zones[] = {
      {8h, 8, "2024-05-01 20:00:00", 19844},
      {13h, 13, "2024-05-02 01:00:00", 19845},
      {-12h, -12, "2024-05-01 00:00:00", 19844},
      {-3h - 30min, -3, "2024-05-01 09:00:00", 19844},
  };
  for (auto [offset, hours, wallClock, day] : zones) {
    clock.utcOffset = offset;
    EXPECT_EQ(KQUtilTime::GetTimeZone(), hours);
    EXPECT_EQ(KQUtilTime::TimeUnix(), kNoon);
    EXPECT_EQ(KQUtilTime::TimeUnix(hours + 1), kNoon + 3600);
    EXPECT_EQ(KQUtilTime::TimeMan(), wallClock);
    EXPECT_EQ(KQUtilTime::TimeMan(0, "HH"), "12");
    EXPECT_EQ(KQUtilTime::TimeUnix(hours, wallClock), kNoon);
    EXPECT_EQ(KQUtilTime::GetDayIndex(), day);
    EXPECT_EQ(KQUtilTime::GetSeconds(kNoon - (12 + hours) * 3600), 0);
    EXPECT_EQ(KQUtilTime::TickMS(), 63'850'161'600'000 + offset / 1ms);
  }
}

TEST_F(TimeTest, DatesFollowTheirPattern) {
  const std::pair<KQUtilTime::Format, const char*> cases[] = {
      {"yy/M/d h:m:s tt", "24/5/1 1:2:3 PM"}, {"ddd dddd MMM MMMM.fff", "Wed Wednesday May May.000"},
      {"yyyy年MM月dd日", "2024年05月01日"},   {"'day' d \\d 'open", "day 1 d open"},
      {std::nullopt, "05/01/2024 13:02:03"},
  };
  for (const auto& [format, text] : cases) EXPECT_EQ(KQUtilTime::TimeMan(1, kNoon + 123, format), text);
}

TEST_F(TimeTest, BadTextsAndZonesAreRefused) {
  EXPECT_THROW(KQUtilTime::TimeMan(-13), ArgumentError);
  EXPECT_THROW(KQUtilTime::TimeMan(24), ArgumentError);
  EXPECT_THROW(KQUtilTime::TimeMan(8, INT64_MAX), ArgumentError);
  // 257 would pass as month 1 if it were narrowed to eight bits before the range check.
  for (const char* text :
       {"2024-05-01", "2024-05 1:2:3", "2024-x-01 1:2:3", "2023-02-29 0:0:0", "2024-257-01 0:0:0"}) {
    EXPECT_THROW(KQUtilTime::TimeUnix(0, text), Error) << text;
  }
  // Only the layout is checked, so letters pass in place of digits.
  EXPECT_TRUE(KQUtilTime::TimeManVerify("abcd-ef-gh ij:kl:mn"));
  for (auto [text, fault] :
       {std::pair("x", "空格"), {"x y", "-号"}, {"-- y", ":号"}, {"2024-5-01 00:00:00", "长度"}}) {
    EXPECT_FALSE(KQUtilTime::TimeManVerify(text));
    EXPECT_TRUE(LoggedError(fault));
  }
}

TEST_F(TimeTest, Countdowns) {
  for (auto [seconds, text] :
       {std::pair(59, "59"), {61, "01:01"}, {3605, "01:00:05"}, {360000, "100:00:00"}}) {
    EXPECT_EQ(KQUtilTime::CovertToSimpleNumberTime(seconds), text);
    EXPECT_EQ(KQUtilTime::TimeTotimestamp(KQUtilTime::ConvertToTime(seconds)), seconds);
  }
  EXPECT_EQ(KQUtilTime::ConvertToCountTime(59, true, true), "00:00:59");
  // A moment already past gives 0 and the present one gives 1. From a day on, whole days are
  // counted: 129600 seconds are a day and a half and give 1.
  for (auto [left, days] : {std::pair(-1, 0), {0, 1}, {86400, 1}, {129600, 1}, {172800, 2}}) {
    EXPECT_EQ(KQUtilTime::DaysRemaining(kNoon + left), days) << left;
  }
  EXPECT_EQ(KQUtilTime::GetRemainTime(kNoon, kNoon, kNoon - 5), kNoon - 5);
  EXPECT_EQ(KQUtilTime::TimeSpacing(3, 5), 0);
}

TEST_F(TimeTest, AProbePrintsItsStepsInOneUnit) {
  EXPECT_EQ(KQTimeStatistic().EndsWithPrint(), "");
  KQTimeStatistic::showExpendTime = true;
  KQTimeStatistic probe("boot");
  EXPECT_EQ(probe.TransformString(0), "");
  EXPECT_TRUE(LoggedError("暂无统计！"));
  clock.Advance(0.005);
  probe.Record();
  EXPECT_EQ(probe.Print(false), "耗时统计(boot)，总耗时：5 ms，细节耗时：index0 : 5 ms");
  EXPECT_EQ(probe.Print(true, 6), "");

  probe.Record("instant");
  clock.Advance(1.195);
  probe.EndsWithPrint("load", true, 0, 1);
  // Seconds are used for the whole line, so the 5 ms step prints as 0.005 s. The step named
  // instant took no time and is left out.
  EXPECT_TRUE(LoggedError("总耗时：1.2 s，细节耗时：index0 : 0.005 s, load : 1.195 s"));
}

}  // namespace
}  // namespace kq
