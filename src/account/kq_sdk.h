#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/callbacks.h"
#include "engine/scene/component.h"

namespace kq {

enum class KQSDKFirstViewType { None, Login, AutoLogin, RegisterWithoutLogin };

/// What is known about the account that logged in last.
struct LoginResultData {
  std::string username;
  bool isAutoLogin = false;
  /// A login leaves these two false. A game that knows better sets them, and the user centre follows.
  bool isGuest = false;
  bool needBind = false;
  std::string bindedPhone;
  std::string bindedEmail;
  /// Whether the real-name rules apply to the account.
  bool isRealnamePattern = false;
  bool needCheckRealname = false;
  int realNameAge = 0;
  bool isDeleting = false;
};

/// The game's entry to the account SDK. docs/accounts.md shows how the pieces fit.
class KQSDK final : public Component {
 public:
  using Text = std::optional<std::string>;
  /// Takes (0, none, the account's name), or (kLoginFailed, why, "").
  using LogonCompletedDelegate = Callback<"KQSDK.LogonCompletedDelegate",
                                          void(int, const Text&, const std::string&), "errcode, errmsg, uid">;
  static constexpr int kLoginFailed = 1002;

  /// Only the first call counts. Without an address it is that of the build settings.
  static void Init(const Text& appId, const Text& language);
  static void Init(const std::string& sdkServer, const Text& appId, const Text& language);

  /// Logs in by itself where it can, unless `isSwitch`. A player who closes the view, or a service that
  /// cannot be reached for it, ends the login without a callback.
  static void Logon(bool isSwitch, LogonCompletedDelegate onLogonCompleted, KQCallBackVoid onLogoutSuccess);
  static void RegisterWithoutLogon(LogonCompletedDelegate onRegisterCompleted);
  static void OpenLoginView(bool isSwitch, KQSDKFirstViewType firstView,
                            LogonCompletedDelegate onLogonCompleted, KQCallBackVoid onLogoutSuccess);
  /// Tells only the game: the service keeps no session.
  static void Logout();
  static void OnLogoutSuccess();

  /// Offers to take back the deletion of an account.
  static void AlertRestoreDeletingUser(const std::string& username);

  static void ShowFloatIcon();
  static void HideFloatIcon();
  static void SetFloatDefaultPosistion(Vector3 pos);

  static std::string kqsdkUrl();
  /// None before Init.
  static Text appId();
  static Text language();
  static bool needOtherGames();

  /// Logging out leaves it alone.
  static inline std::shared_ptr<LoginResultData> lastLoginRst;
  /// The user centre reports a new login to it.
  static inline LogonCompletedDelegate _onLogonCompleted;

 private:
  static void RestoreDeletingUser(const std::string& username);

  static inline std::string _kqsdkUrl;
  static inline bool _inited = false;
  static inline Text _appId;
  static inline Text _language;
  static inline KQCallBackVoid _onLogoutSuccess;
  static inline bool _needOtherGames = false;
};

/// Tells the game how a login flow has ended. A failure is also logged.
void ReportLogin(const KQSDK::LogonCompletedDelegate& game, const std::string& failure,
                 const std::shared_ptr<LoginResultData>& result);

/// For the game's own use.
struct KQSDKStatisticKeys {
  static inline const std::string STATISTIC_PUSH_DEVICE_ID = "STATISTIC_PUSH_DEVICE_ID";
  static inline const std::string STATISTIC_ENTER_GAME = "STATISTIC_ENTER_GAME";
  static inline const std::string STATISTIC_LEVEL_UP = "STATISTIC_LEVEL_UP";
  static inline const std::string STATISTIC_VIP_UP = "STATISTIC_VIP_UP";
};

}  // namespace kq
