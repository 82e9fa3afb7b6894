/*
 * Checks how play time is limited for minors and guests. The tests set the local clock and the
 * stored seconds directly, start the checker and let its five-second steps pass, then look at the
 * notices and at what was saved. The clock is shifted from UTC so that days counted by the wrong
 * midnight would show. Minors have 5400 seconds a day between 8:00 and 22:00, guests 3600 seconds
 * in all.
 */
#include "account/play_time.h"

#include "account/account_test.h"
#include "account/overlays/notices.h"
#include "account/ui_helper.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"

namespace kq {
namespace {

using namespace std::chrono_literals;
using Checker = KQSDKLoginOnlineChecker;

/// Seven hours west of Greenwich, where the evening falls on the next day of UTC.
class PlayTime : public AccountTest {
 protected:
  // Days since 1970: 19844 is 1 May 2024.
  static constexpr int kMayFirst = 19844;

  PlayTime() : AccountTest("en", true) { clock.utcOffset = -7h; }

  /// Counted from the local midnight that begins the first of May.
  void SetLocalTime(std::chrono::seconds time) { clock.unixTime = std::chrono::days(kMayFirst) + time + 7h; }

  static void SetPlayed(int seconds, int day = kMayFirst) {
    Preferences::SetInt("_NONAGE_SECONDS_kid", seconds);
    Preferences::SetInt("_NONAGE_LAST_RECORD_DAY_INDEX_kid", day);
  }

  /// Seconds and day, as a new run would find them.
  static std::pair<int, int> Stored() {
    // Drops what is held in memory, so only values that were really saved are seen.
    Preferences::Reload();
    return {Preferences::GetInt("_NONAGE_SECONDS_kid"),
            Preferences::GetInt("_NONAGE_LAST_RECORD_DAY_INDEX_kid")};
  }

  /// Lets so many steps of a check pass.
  void Play(int steps) {
    // Twenty frames of 0.2501 make 5.002 seconds, just over one step, so rounding cannot leave a
    // step undone.
    for (int frame = 0; frame < steps * 20; ++frame) Step(0.2501);
  }
};

TEST_F(PlayTime, AMinorLogsInWithinTheHoursAndTheDaysLimit) {
  Register("kid", "secret-1");
  Fill("Name", "Kit");
  // Digits 7 to 14 hold the birthday, 3 May 2006: 17 on the first of May, and 18 two days later.
  Fill("Id", "110105200605030018");
  Push("Confirm");
  ASSERT_EQ(KQSDK::lastLoginRst->realNameAge, 17);
  CloseNotice();

  const std::string refused = "1002|";
  // The cases sit on the limits: 8:00 is allowed and 22:00 is not, 5399 seconds pass and 5400 do
  // not. Seconds stored for the day before do not count.
  const std::tuple<std::chrono::seconds, int, int, std::string> cases[] = {
      {8h, 5399, kMayFirst, "0|null|kid"},
      {21h + 59min, 5400, kMayFirst, refused + Checker::kDayUsedUp + "|"},
      {22h, 0, kMayFirst, refused + Checker::kOutsideHours + "|"},
      {7h + 59min, 0, kMayFirst, refused + Checker::kOutsideHours + "|"},
      {12h, 5400, kMayFirst - 1, "0|null|kid"},
      // An adult by now.
      {71h, 5400, kMayFirst + 2, "0|null|kid"},
  };
  for (const auto& [time, seconds, day, outcome] : cases) {
    SetLocalTime(time);
    SetPlayed(seconds, day);
    outcomes.clear();
    Logon(false);
    EXPECT_THAT(outcomes, testing::ElementsAre(outcome)) << time.count();
    EXPECT_TRUE(outcome[0] == '0' || LoggedError("强制下线"));
  }
}

TEST_F(PlayTime, AMinorIsWarnedOnceAndThenCanOnlyQuit) {
  // Midnight of UTC passes meanwhile, and changes nothing.
  SetLocalTime(17h - 30s);
  SetPlayed(5335);
  Checker::inst()->StartCheckNonage("other");
  Checker::inst()->StartCheckNonage("kid");
  // Starting again for the same player must not count the time twice.
  Checker::inst()->StartCheckNonage("kid");
  EXPECT_FALSE(Shows("剩余1分钟"));
  Play(1);
  EXPECT_TRUE(Shows("剩余1分钟"));
  DismissDialog();
  // The first step made it 5340 and gave the warning; eleven more reach 5395, one short of the
  // limit. Of the next three only one counts, and the total stays at 5400.
  Play(11);
  EXPECT_FALSE(Shows("剩余1分钟") || Shows(Checker::kDayUsedUp));
  Play(3);
  EXPECT_EQ(Stored(), std::pair(5400, kMayFirst));
  EXPECT_EQ(Checker::GetNonageSeconds("other"), 0);

  ConfirmDialog();
  EXPECT_EQ(Application::ExitCode(), 0);
  EXPECT_TRUE(Shows(Checker::kDayUsedUp));
}

TEST_F(PlayTime, TheEveningEndsAtTenAndANewDayStartsFromNothing) {
  SetLocalTime(22h - 7s);
  SetPlayed(5400, kMayFirst - 1);
  Checker::inst()->StartCheckNonage("kid");
  EXPECT_EQ(Stored(), std::pair(0, kMayFirst));
  Play(1);
  EXPECT_FALSE(Shows(Checker::kOutsideHours));

  // The device sleeps through the night.
  SetLocalTime(24h + 9h);
  Play(1);
  EXPECT_EQ(Stored(), std::pair(0, kMayFirst + 1));
  SetLocalTime(24h + 22h - 3s);
  // The first step ends at 22:00:02 and is still counted, which gives the 5; after that the
  // evening is over.
  Play(3);
  EXPECT_TRUE(Shows(Checker::kOutsideHours));
  EXPECT_EQ(Stored(), std::pair(5, kMayFirst + 1));
}

TEST_F(PlayTime, AGuestsLastMinuteWaitsForTheNoticeAndEndsInTheRealNameView) {
  Preferences::SetInt("_GUEST_SECONDS", 3535);
  fakes["realname.checkNeed"] = R"({"errmsg":"","data":{"isRealnamePattern":false,"needRealname":false,)"
                                R"("isDeleting":false,"realNameAge":"0","bindedPhone":"","bindedEmail":""}})";
  Logon();
  Push("Buttons/Guest");
  const std::string guest = KQSDK::lastLoginRst->username;
  KQSDKLoginAlertGuestMode::Show(url, kApp, guest, true, true);
  Checker::inst()->StartCheckGuest(url, kApp, guest);
  // Of these four steps one counts: 3535 + 5 leaves 60 seconds, and there the count waits while
  // the notice is open.
  Play(4);
  EXPECT_TRUE(Shows("Guest time left: 2 min."));
  EXPECT_EQ(Checker::inst()->GuestRemainTime(), 60);

  PushLabel("Keep playing");
  EXPECT_TRUE(Shows("not linked yet"));
  Play(12);
  EXPECT_EQ(View(), "");
  Play(2);
  ASSERT_EQ(View(), "ContentRealname");
  // With the time used up, the view offers no way to close it.
  EXPECT_FALSE(At("Close").IsActive() || Scenes::Find("BtnClose"));
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("_GUEST_SECONDS"), 3600);

  Fill("Name", "Ann Lee");
  Fill("Id", "11010519491231002X");
  Push("Confirm");
  EXPECT_EQ(View(), "") << "nothing of the notice's busy overlay is left to block the view";
}

}  // namespace

}  // namespace kq
