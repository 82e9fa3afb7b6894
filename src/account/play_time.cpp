#include "account/play_time.h"

#include "account/overlays/notices.h"
#include "account/ui_helper.h"
#include "account/ui_parts.h"
#include "core/time/kq_util_time.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "ui/alerts/alert_manager.h"

namespace kq {
namespace {

constexpr int kLastMinute = 60;
constexpr char kGuestSecondsKey[] = "_GUEST_SECONDS";

std::string SecondsKey(const std::string& username) {
  return "_NONAGE_SECONDS_" + username;
}

std::string DayKey(const std::string& username) {
  return "_NONAGE_LAST_RECORD_DAY_INDEX_" + username;
}

bool IsInAccountScreens() {
  return KQSDKUIHelper::IsBusy() || KQSDKLoginAlertGuestMode::inst();
}

}  // namespace

Ref<KQSDKLoginOnlineChecker> KQSDKLoginOnlineChecker::inst() {
  KQ_PATCHABLE(Ref<KQSDKLoginOnlineChecker>);
  if (!_inst) {
    _inst = CreatePersistent<KQSDKLoginOnlineChecker>("__KQSDKLoginOnlineChecker");
    _guestSeconds = Preferences::GetInt(kGuestSecondsKey);
  }
  return _inst;
}

int KQSDKLoginOnlineChecker::GuestRemainTime() const {
  KQ_PATCHABLE(int, this);
  return std::max(0, GUEST_TIMEOUT_SECONDS - _guestSeconds);
}

std::string KQSDKLoginOnlineChecker::GuestRemainTips() const {
  KQ_PATCHABLE(std::string, this);
  return LangWithNumber("REALNAME_GUEST_REMAINTIME_TIPS", (GuestRemainTime() + 59) / 60);
}

void KQSDKLoginOnlineChecker::StartCheckGuest(const std::string& kqsdkServerUrl, const std::string& appId,
                                              const std::string& username) {
  KQ_PATCHABLE(void, this, kqsdkServerUrl, appId, username);
  if (std::exchange(_isCheckGuest, true)) return;
  _kqsdkServerUrl = kqsdkServerUrl;
  _appId = appId;
  _username = username;
  _guestCheckCor = StartRoutine(CheckGuest());
}

void KQSDKLoginOnlineChecker::StopCheckGuest() {
  KQ_PATCHABLE(void, this);
  _isCheckGuest = false;
  _guestCheckCor.Stop();
}

Routine KQSDKLoginOnlineChecker::CheckGuest() {
  KQ_PATCHABLE_ROUTINE(this);
  bool inLastMinute = false;
  while (GuestRemainTime() > 0 || IsInAccountScreens()) {
    // The last minute does not begin while the player is busy with the account; once begun, it runs out.
    const int left = GuestRemainTime();
    if (left <= kLastMinute && !IsInAccountScreens()) inLastMinute = true;
    const bool counts = left > kLastMinute || (left > 0 && inLastMinute);
    co_await Seconds{CHECK_INTERVAL};
    if (!counts) continue;
    _guestSeconds += CHECK_INTERVAL;
    Preferences::SetInt(kGuestSecondsKey, _guestSeconds);
    Preferences::Save();
  }
  StopCheckGuest();
  BeginRealnameOffer(_kqsdkServerUrl, _appId, _username, false);
}

int KQSDKLoginOnlineChecker::GetNonageSeconds(const std::string& username) {
  KQ_PATCHABLE(int, username);
  const int day = Preferences::GetInt(DayKey(username));
  return day == 0 || day == KQUtilTime::GetDayIndex() ? Preferences::GetInt(SecondsKey(username)) : 0;
}

bool KQSDKLoginOnlineChecker::IsNonageInTime() const {
  KQ_PATCHABLE(bool, this);
  const std::string now = KQUtilTime::TimeMan();
  const int hour = std::stoi(now.substr(now.find(' ')));
  return hour >= 8 && hour <= 21;
}

int KQSDKLoginOnlineChecker::LeftNonagePlayTime() const {
  KQ_PATCHABLE(int, this);
  return std::max(0, NonageTimeoutS - _nonageSeconds);
}

void KQSDKLoginOnlineChecker::StartCheckNonage(const std::string& username) {
  KQ_PATCHABLE(void, this, username);
  if (_isCheckNonage && _nonageUsername == username) return;
  StopCheckNonage();
  _nonageUsername = username;
  _isCheckNonage = true;
  RecordNonage(GetNonageSeconds(username));
  _nonageCheckCor = StartRoutine(CheckNonage());
}

void KQSDKLoginOnlineChecker::StopCheckNonage() {
  KQ_PATCHABLE(void, this);
  _isCheckNonage = false;
  _nonageCheckCor.Stop();
}

void KQSDKLoginOnlineChecker::RecordNonage(int seconds) {
  KQ_PATCHABLE(void, this, seconds);
  _nonageSeconds = seconds;
  _nonageLastRecordDayIndex = KQUtilTime::GetDayIndex();
  // In one save, or yesterday's seconds could pass for today's.
  Preferences::SetInt(DayKey(_nonageUsername), _nonageLastRecordDayIndex);
  Preferences::SetInt(SecondsKey(_nonageUsername), _nonageSeconds);
  Preferences::Save();
}

Routine KQSDKLoginOnlineChecker::CheckNonage() {
  KQ_PATCHABLE_ROUTINE(this);
  bool warned = false;
  while (IsNonageInTime() && LeftNonagePlayTime() > 0) {
    if (LeftNonagePlayTime() <= kLastMinute && !std::exchange(warned, true))
      AlertManager::Show("您即将超过今日未成年人在线时间限制，剩余1分钟");
    co_await Seconds{CHECK_INTERVAL};
    RecordNonage(KQUtilTime::GetDayIndex() == _nonageLastRecordDayIndex ? _nonageSeconds + CHECK_INTERVAL
                                                                        : 0);
  }
  StopCheckNonage();
  ShowQuitDialog(IsNonageInTime() ? kDayUsedUp : kOutsideHours);
}

void KQSDKLoginOnlineChecker::ShowQuitDialog(const std::string& reason) {
  KQ_PATCHABLE(void, reason);
  AlertManager::ShowModalWithOnlyOk(reason, [reason] {
    Application::Quit();
    // Not every platform ends the process at once.
    ShowQuitDialog(reason);
  });
}

KQ_DESCRIBE(KQSDKLoginOnlineChecker) {
  type.Base<Component>();
  type.Property("CHECK_INTERVAL", &KQSDKLoginOnlineChecker::CHECK_INTERVAL);
  type.Property("GUEST_TIMEOUT_SECONDS", &KQSDKLoginOnlineChecker::GUEST_TIMEOUT_SECONDS);
  type.Property("NonageTimeoutS", &KQSDKLoginOnlineChecker::NonageTimeoutS);
  type.Property("inst", &KQSDKLoginOnlineChecker::inst);
  type.Property("GuestRemainTime", &KQSDKLoginOnlineChecker::GuestRemainTime);
  type.Property("IsNonageInTime", &KQSDKLoginOnlineChecker::IsNonageInTime);
  type.Method("StartCheckGuest", &KQSDKLoginOnlineChecker::StartCheckGuest,
              {"kqsdkServerUrl", "appId", "username"});
  type.Method("StopCheckGuest", &KQSDKLoginOnlineChecker::StopCheckGuest);
  type.Method("GetNonageSeconds", &KQSDKLoginOnlineChecker::GetNonageSeconds, {"username"});
  type.Method("LeftNonagePlayTime", &KQSDKLoginOnlineChecker::LeftNonagePlayTime);
  type.Method("StartCheckNonage", &KQSDKLoginOnlineChecker::StartCheckNonage, {"username"});
  type.Method("StopCheckNonage", &KQSDKLoginOnlineChecker::StopCheckNonage);
}

}  // namespace kq
