/*
 * Runs the game's logins against the account service and reports how they end. All state is
 * static: Init stores the address, app id and language once, and a login is refused until there is
 * an app id. Logon and RegisterWithoutLogon both go through OpenLoginView, which asks the service
 * for its login settings, loads the texts from the answer and then starts the login view. The end
 * of that flow reaches the game through ReportLogin. The descriptions at the end list by name what
 * the registry gets to know of these types.
 */
#include "account/kq_sdk.h"

#include "account/overlays/user_center.h"
#include "account/protocol.h"
#include "account/text_language.h"
#include "account/ui_helper.h"
#include "core/platform/kq_util_platform.h"
#include "core/settings/build_settings.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "ui/alerts/alert_manager.h"

namespace kq {

void KQSDK::Init(const Text& appId, const Text& language) {
  // KQ_PATCHABLE is given the return type, then `this` in an instance method, then the parameters
  // in order. A change of signature has to be made here as well.
  KQ_PATCHABLE(void, appId, language);
  Init(BuildSettings::Current().accountServiceUrl, appId, language);
}

void KQSDK::Init(const std::string& sdkServer, const Text& appId, const Text& language) {
  KQ_PATCHABLE(void, sdkServer, appId, language);
  if (_inited) return;
  // Logins, registrations and changes of password would carry the passwords in the clear.
  if (!CarriesSecretsSafely(sdkServer))
    return Log::Error(
        "KQSDK: the account service \"{}\" is refused: it must be https, or http to this machine", sdkServer);
  // Set only after the address has passed the check, so a refused Init does not use up the one
  // call and a later one can still succeed.
  _inited = true;
  _kqsdkUrl = sdkServer;
  _appId = appId;
  _language = language;
  if (KQUtilPlatform::IsEditor()) Log::Info("KQSDK: init:{}, appId:{}", sdkServer, appId.value_or(""));
}

// A switch starts at the login form, so the player can choose another account; otherwise the flow
// starts with AutoLogin.
void KQSDK::Logon(bool isSwitch, LogonCompletedDelegate onLogonCompleted, KQCallBackVoid onLogoutSuccess) {
  KQ_PATCHABLE(void, isSwitch, onLogonCompleted, onLogoutSuccess);
  OpenLoginView(isSwitch, isSwitch ? KQSDKFirstViewType::Login : KQSDKFirstViewType::AutoLogin,
                onLogonCompleted, onLogoutSuccess);
}

// Passes no logout callback, and so replaces the one that an earlier Logon left.
void KQSDK::RegisterWithoutLogon(LogonCompletedDelegate onRegisterCompleted) {
  KQ_PATCHABLE(void, onRegisterCompleted);
  OpenLoginView(false, KQSDKFirstViewType::RegisterWithoutLogin, onRegisterCompleted, nullptr);
}

void KQSDK::OpenLoginView(bool isSwitch, KQSDKFirstViewType firstView,
                          LogonCompletedDelegate onLogonCompleted, KQCallBackVoid onLogoutSuccess) {
  KQ_PATCHABLE(void, isSwitch, firstView, onLogonCompleted, onLogoutSuccess);
  if (!_appId) return Log::Error("KQSDK未初始化！");
  // Both callbacks are stored before the service has answered, so they stay even if this login
  // fails or is given up.
  _onLogoutSuccess = onLogoutSuccess;
  _onLogonCompleted = onLogonCompleted;

  // Works on its own copy of the callback, not on _onLogonCompleted, so a second OpenLoginView
  // does not redirect the report of the first.
  const auto completed = [=](const std::string& failure, const std::shared_ptr<LoginResultData>& result) {
    // An account that awaits deletion still counts as logged in: the offer to restore it is
    // raised, and the game gets its success at once without waiting for the player's choice. A
    // switch makes no such offer.
    if (failure.empty() && !isSwitch && result && result->isDeleting)
      AlertRestoreDeletingUser(result->username);
    ReportLogin(onLogonCompleted, failure, result);
  };
  // Runs when the answer arrives. _appId is read only then, but it was checked above and Init
  // cannot change it a second time. The texts are loaded before the view that follows.
  const auto open = [=](const Answer& answer) {
    KQSDKTextLanguage::Init(answer.Map("dicAppLanguage"));
    KQSDKUIHelper::BeginWithLogin(firstView, _kqsdkUrl, *_appId, completed);
  };
  ValueMap request{{"appId", *_appId}};
  KQSDKHelper::Request(_kqsdkUrl, "kqsdk.logic_login.getLoginUIType", request,
                       OnAnswer(open, [](const std::string& failure) { AlertManager::Show(failure); }));
}

// An empty `failure` is what marks success; `result` may be null even then, and the uid is then
// "". With failure "timeout" the game gets (kLoginFailed, "timeout", ""), whatever `result` holds.
void ReportLogin(const KQSDK::LogonCompletedDelegate& game, const std::string& failure,
                 const std::shared_ptr<LoginResultData>& result) {
  if (failure.empty()) return game(0, std::nullopt, result ? result->username : "");
  Log::Error(failure);
  game(KQSDK::kLoginFailed, failure, "");
}

void KQSDK::Logout() {
  KQ_PATCHABLE(void);
  OnLogoutSuccess();
}

// Calls the callback of the latest OpenLoginView that got past the app id check. It is not
// cleared, so a second logout calls it again.
void KQSDK::OnLogoutSuccess() {
  KQ_PATCHABLE(void);
  _onLogoutSuccess();
}

void KQSDK::AlertRestoreDeletingUser(const std::string& username) {
  KQ_PATCHABLE(void, username);
  // The name is copied into the lambda because the player confirms after this method has returned.
  AlertManager::ShowModal(KQSDKTextLanguage::GetLang("DELETE_USER_RESTORE_TIPS"),
                          [username] { RestoreDeletingUser(username); });
}

void KQSDK::RestoreDeletingUser(const std::string& username) {
  KQ_PATCHABLE(void, username);
  const std::string token = AlertManager::ShowLoading();
  const auto answered = [token](const std::string& failure, const Value&) {
    // The token is given back first, on both outcomes, so a failed request does not leave the
    // loading overlay up.
    AlertManager::HideLoading(token);
    if (!failure.empty()) return AlertManager::Show(failure);
    // Changes the shared record in place, so whoever else holds the pointer sees it too. The
    // record is null if no login has been stored.
    if (lastLoginRst) lastLoginRst->isDeleting = false;
    AlertManager::Show(KQSDKTextLanguage::GetLang("DELETE_USER_RESTORE_OK_TIPS"));
  };
  // The public AlertRestoreDeletingUser can lead here without an Init, hence the fallback for a
  // missing app id.
  ValueMap request{{"appId", _appId.value_or("")}, {"username", username}};
  KQSDKHelper::Request(_kqsdkUrl, "kqsdk.logic_deleteUser.restoreDeletingUser", request, answered);
}

void KQSDK::ShowFloatIcon() {
  KQ_PATCHABLE(void);
  KQSDKLoginFloatIcon::Show();
}

void KQSDK::HideFloatIcon() {
  KQ_PATCHABLE(void);
  KQSDKLoginFloatIcon::Hide();
}

void KQSDK::SetFloatDefaultPosistion(Vector3 pos) {
  KQ_PATCHABLE(void, pos);
  KQSDKLoginFloatIcon::SetDefaultPosistion(pos);
}

// Empty before Init, where appId and language are none.
std::string KQSDK::kqsdkUrl() {
  KQ_PATCHABLE(std::string);
  return _kqsdkUrl;
}

KQSDK::Text KQSDK::appId() {
  KQ_PATCHABLE(KQSDK::Text);
  return _appId;
}

KQSDK::Text KQSDK::language() {
  KQ_PATCHABLE(KQSDK::Text);
  return _language;
}

bool KQSDK::needOtherGames() {
  KQ_PATCHABLE(bool);
  return _needOtherGames;
}

KQ_DESCRIBE(KQSDK) {
  using Text = const KQSDK::Text&;
  type.Base<Component>();
  type.Property("kqsdkUrl", &KQSDK::kqsdkUrl);
  type.Property("appId", &KQSDK::appId);
  type.Property("language", &KQSDK::language);
  type.Property("needOtherGames", &KQSDK::needOtherGames);
  type.Property("lastLoginRst", &KQSDK::lastLoginRst);
  type.Property("_onLogonCompleted", &KQSDK::_onLogonCompleted);
  // Two overloads share the name "Init"; the explicit parameter types pick which one each line
  // describes.
  type.Method("Init", Overload<Text, Text>(&KQSDK::Init), {"appId", "language"});
  type.Method("Init", Overload<const std::string&, Text, Text>(&KQSDK::Init),
              {"sdkServer", "appId", "language"});
  type.Method("Logon", &KQSDK::Logon, {"isSwitch", "onLogonCompleted", "onLogoutSuccess"});
  type.Method("RegisterWithoutLogon", &KQSDK::RegisterWithoutLogon, {"onRegisterCompleted"});
  type.Method("OpenLoginView", &KQSDK::OpenLoginView,
              {"isSwitch", "firstView", "onLogonCompleted", "onLogoutSuccess"});
  type.Method("Logout", &KQSDK::Logout);
  type.Method("OnLogoutSuccess", &KQSDK::OnLogoutSuccess);
  type.Method("AlertRestoreDeletingUser", &KQSDK::AlertRestoreDeletingUser, {"username"});
  type.Method("ShowFloatIcon", &KQSDK::ShowFloatIcon);
  type.Method("HideFloatIcon", &KQSDK::HideFloatIcon);
  type.Method("SetFloatDefaultPosistion", &KQSDK::SetFloatDefaultPosistion, {"pos"});
}

KQ_DESCRIBE(KQSDKFirstViewType) {
  using View = KQSDKFirstViewType;
  type.Values({{"None", View::None},
               {"Login", View::Login},
               {"AutoLogin", View::AutoLogin},
               {"RegisterWithoutLogin", View::RegisterWithoutLogin}});
}

KQ_DESCRIBE(LoginResultData) {
  // The types and names follow the order of the struct's fields. Several neighbours are bools, so
  // two swapped names would still compile.
  type.Constructor<std::string, bool, bool, bool, std::string, std::string, bool, bool, int, bool>(
      {"username", "isAutoLogin", "isGuest", "needBind", "bindedPhone", "bindedEmail", "isRealnamePattern",
       "needCheckRealname", "realNameAge", "isDeleting"});
  type.Field("username", &LoginResultData::username);
  type.Field("isAutoLogin", &LoginResultData::isAutoLogin);
  type.Field("isGuest", &LoginResultData::isGuest);
  type.Field("needBind", &LoginResultData::needBind);
  type.Field("bindedPhone", &LoginResultData::bindedPhone);
  type.Field("bindedEmail", &LoginResultData::bindedEmail);
  type.Field("isRealnamePattern", &LoginResultData::isRealnamePattern);
  type.Field("needCheckRealname", &LoginResultData::needCheckRealname);
  type.Field("realNameAge", &LoginResultData::realNameAge);
  type.Field("isDeleting", &LoginResultData::isDeleting);
}

KQ_DESCRIBE(KQSDKStatisticKeys) {
  type.Property("STATISTIC_PUSH_DEVICE_ID", &KQSDKStatisticKeys::STATISTIC_PUSH_DEVICE_ID);
  type.Property("STATISTIC_ENTER_GAME", &KQSDKStatisticKeys::STATISTIC_ENTER_GAME);
  type.Property("STATISTIC_LEVEL_UP", &KQSDKStatisticKeys::STATISTIC_LEVEL_UP);
  type.Property("STATISTIC_VIP_UP", &KQSDKStatisticKeys::STATISTIC_VIP_UP);
}

}  // namespace kq
