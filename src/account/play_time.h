#pragma once

#include <string>

#include "core/kq.h"
#include "engine/scene/component.h"

namespace kq {

/// Counts play time on the device and enforces its limits: an hour in all for guests, and an hour and a half
/// a day, from 08:00 to 21:59, for minors. The game starts the checks; a login stops those that no longer
/// apply.
class KQSDKLoginOnlineChecker final : public Component {
 public:
  // In seconds.
  static constexpr int CHECK_INTERVAL = 5;
  static constexpr int GUEST_TIMEOUT_SECONDS = 3600;
  static constexpr int NonageTimeoutS = 5400;

  static constexpr char kOutsideHours[] =
      "您处于禁用时间段登陆，系统将强制下线休息，请合理安排游戏时间，注意休息。";
  static constexpr char kDayUsedUp[] =
      "您今日的累计游戏体验时长已达到限定时间，您将被强制下线休息，请合理安排游戏时间，做适当身体活动。";

  static Ref<KQSDKLoginOnlineChecker> inst();

  int GuestRemainTime() const;
  /// The service's sentence about the minutes that a guest has left.
  std::string GuestRemainTips() const;
  /// Does nothing while the check runs. At the limit the player is sent to the real-name view.
  void StartCheckGuest(const std::string& kqsdkServerUrl, const std::string& appId,
                       const std::string& username);
  void StopCheckGuest();

  /// What the account has played today.
  static int GetNonageSeconds(const std::string& username);
  bool IsNonageInTime() const;
  int LeftNonagePlayTime() const;
  /// At the limit, or outside the hours, the player can only quit.
  void StartCheckNonage(const std::string& username);
  void StopCheckNonage();

 private:
  Routine CheckGuest();
  Routine CheckNonage();
  void RecordNonage(int seconds);
  static void ShowQuitDialog(const std::string& reason);

  static inline Ref<KQSDKLoginOnlineChecker> _inst;

  std::string _kqsdkServerUrl;
  std::string _appId;
  std::string _username;
  bool _isCheckGuest = false;
  RoutineHandle _guestCheckCor;
  static inline int _guestSeconds = 0;

  std::string _nonageUsername;
  bool _isCheckNonage = false;
  int _nonageLastRecordDayIndex = 0;
  static inline int _nonageSeconds = 0;
  RoutineHandle _nonageCheckCor;
};

}  // namespace kq
