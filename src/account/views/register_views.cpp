/*
 * Runs the account forms for registering, confirming a real name and reporting a bug, along with
 * the consent boxes that registering depends on. A static Show presents the form's content and
 * hands its arguments to Init, which stores them for the click handlers. Those handlers check the
 * input locally, send one request, and continue in a handler for the answer that updates the login
 * state or runs the stored callback. Unless a form passes its own failure handler, a refusal ends
 * on the tips line and the form stays as it is.
 */
#include "account/views/register_views.h"

#include "account/overlays/notices.h"
#include "account/play_time.h"
#include "account/text_language.h"
#include "account/views/login_views.h"
#include "account/views/view_kit.h"
#include "core/platform/kq_util_platform.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "ui/alerts/alert_manager.h"

namespace kq {

using namespace views;

namespace {

// The language table needs a text for each number from 1 to this one, BUG_REPORT_VIEW_Q1 to
// BUG_REPORT_VIEW_Q5.
constexpr int kQuestionKinds = 5;
// Serves both as the limit and as the number quoted in the message that refuses a shorter report.
constexpr int kShortestReport = 5;

// Takes a key of the language table, not the text itself. ShowTip, by contrast, takes finished
// text.
void Toast(const std::string& key) {
  KQSDKLoginAlertInfo::Show(KQSDKTextLanguage::GetLang(key), nullptr);
}

}  // namespace

bool KQSDKRegisterServiceContent::CheckSelected() {
  KQ_PATCHABLE(bool, this);
  const bool accepted = toggleService->IsOn() && togglePrivacy->IsOn();
  if (!accepted) Toast("LOGIN_SERVICE_CHECK_TIPS");
  return accepted;
}

void KQSDKRegisterServiceContent::OnClickServiceInfo() {
  KQ_PATCHABLE(void, this);
  KQSDKLoginAlertService::Show(KQSDKLoginAlertServiceType::ServiceInfo, true, nullptr);
}

void KQSDKRegisterServiceContent::OnClickPrivicy() {
  KQ_PATCHABLE(void, this);
  KQSDKLoginAlertService::Show(KQSDKLoginAlertServiceType::Privacy, true, nullptr);
}

KQ_DESCRIBE(KQSDKRegisterServiceContent) {
  type.Base<Component>();
  type.Field("toggleService", &KQSDKRegisterServiceContent::toggleService);
  type.Field("togglePrivacy", &KQSDKRegisterServiceContent::togglePrivacy);
  type.Method("CheckSelected", &KQSDKRegisterServiceContent::CheckSelected);
  type.Method("OnClickServiceInfo", &KQSDKRegisterServiceContent::OnClickServiceInfo);
  type.Method("OnClickPrivicy", &KQSDKRegisterServiceContent::OnClickPrivicy);
}

void KQSDKRegisterView::Show(bool isVerifyRegister, bool isRegisterWithoutLoginBind) {
  KQ_PATCHABLE(void, isVerifyRegister, isRegisterWithoutLoginBind);
  // The flag picks the content here and is also stored by Init, since OnClickConfirm needs it to
  // decide whether a code goes along.
  Present<KQSDKRegisterView>(isVerifyRegister ? Manager().ContentRegisterVerify : Manager().ContentRegister)
      .Init(isVerifyRegister, isRegisterWithoutLoginBind);
}

void KQSDKRegisterView::Init(bool isVerifyRegister, bool isRegisterWithoutLoginBind) {
  KQ_PATCHABLE(void, this, isVerifyRegister, isRegisterWithoutLoginBind);
  _isVerifyRegister = isVerifyRegister;
  _isRegisterWithoutLoginBind = isRegisterWithoutLoginBind;
  Log::Info("isVerifyRegister: {}", isVerifyRegister ? "True" : "False");
  if (isRegisterWithoutLoginBind) goBtnLogin->SetActive(false);
}

void KQSDKRegisterView::OnClickReturn() {
  KQ_PATCHABLE(void, this);
  KQSDKLoginView::Show();
}

void KQSDKRegisterView::OnClickSwitchRegister() {
  KQ_PATCHABLE(void, this);
  // The bind flag travels to the other form, so its Init hides the login button there as well.
  Show(!_isVerifyRegister, _isRegisterWithoutLoginBind);
}

void KQSDKRegisterView::OnClickGetVerifyCode() {
  KQ_PATCHABLE(void, this);
  // In this form the user name is itself the phone number or e-mail address, so the same box
  // supplies both the address and the name.
  RequestCode(Trimmed(inputUser), Trimmed(inputUser), "VERIFY_TYPE_REGISTER");
}

void KQSDKRegisterView::OnClickConfirm() {
  KQ_PATCHABLE(void, this);
  // Consent is checked before anything else, and CheckSelected has already told the player why
  // when it returns false.
  if (!serviceCtrl->CheckSelected()) return;
  const std::string password = Trimmed(inputPass);
  // Compared after trimming, so "abc1 " and "abc1" count as equal, and the trimmed text is what
  // gets sent.
  if (password != Trimmed(inputPass2)) return ShowTip("两次密码输入不一致");

  // The code box is read only in the verify form. The plain form sends an empty code and does not
  // touch `inputVerifyCode`, so that field can stay unset there.
  Send("kqsdk.logic_register.ajaxRegister",
       FromThisDevice({{"username", Trimmed(inputUser)},
                       {"password", password},
                       {"isVerifyRegister", _isVerifyRegister},
                       {"verifyCode", _isVerifyRegister ? inputVerifyCode->GetText() : ""}}),
       [this, password](const Answer& answer) {
         // The name is taken from the answer, not from the box, so the cookie and the login both
         // use the account name as the service gave it.
         const std::string username = answer.Text("username");
         // Unlike the password forms, which save an empty password, this stores the one just
         // chosen. It was captured when the request went out, so later edits to the box have no
         // effect.
         Manager().SaveLoginCookie(false, username, password);
         Manager().DoLoginComplete(username, false, _isRegisterWithoutLoginBind);
       });
}

KQ_DESCRIBE(KQSDKRegisterView) {
  type.Base<Component>();
  type.Field("inputUser", &KQSDKRegisterView::inputUser);
  type.Field("inputPass", &KQSDKRegisterView::inputPass);
  type.Field("inputPass2", &KQSDKRegisterView::inputPass2);
  type.Field("inputVerifyCode", &KQSDKRegisterView::inputVerifyCode);
  type.Field("goBtnLogin", &KQSDKRegisterView::goBtnLogin);
  type.Field("serviceCtrl", &KQSDKRegisterView::serviceCtrl);
  type.Method("Show", &KQSDKRegisterView::Show, {"isVerifyRegister", "isRegisterWithoutLoginBind"});
  type.Method("Init", &KQSDKRegisterView::Init, {"isVerifyRegister", "isRegisterWithoutLoginBind"});
  type.Method("OnClickReturn", &KQSDKRegisterView::OnClickReturn);
  type.Method("OnClickSwitchRegister", &KQSDKRegisterView::OnClickSwitchRegister);
  type.Method("OnClickGetVerifyCode", &KQSDKRegisterView::OnClickGetVerifyCode);
  type.Method("OnClickConfirm", &KQSDKRegisterView::OnClickConfirm);
}

void KQSDKRealnameView::Show(const std::string& username, const std::string& tips, bool showClose,
                             KQCallBackString callback, KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, username, tips, showClose, callback, onCancel);
  // The manager's close button is turned off because this view has one of its own, which
  // `showClose` governs in Init.
  Present<KQSDKRealnameView>(Manager().ContentRealname, false)
      .Init(username, tips, showClose, callback, onCancel);
}

// Needs no open view and sends nothing, so it can be called without Show.
void KQSDKRealnameView::ShowExistedTips() {
  KQ_PATCHABLE(void);
  AlertManager::ShowAntiAddiction("恭喜你！实名认证成功。");
}

void KQSDKRealnameView::Init(const std::string& username, const std::string& tips, bool showClose,
                             KQCallBackString onFinish, KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, this, username, tips, showClose, onFinish, onCancel);
  btnClose->SetActive(showClose);
  _username = username;
  _callbackFinish = std::move(onFinish);
  _onCancel = std::move(onCancel);
  // Empty `tips` stands for the standard text from the language table.
  Manager().AlertTips(tips.empty() ? KQSDKTextLanguage::GetLang("REALNAME_VIEW_TIPS") : tips, false);
}

// Only runs the callback: nothing is hidden or sent here, so whoever called Show decides what
// comes next.
void KQSDKRealnameView::OnClickClose() {
  KQ_PATCHABLE(void, this);
  _onCancel();
}

void KQSDKRealnameView::OnClickConfirm() {
  KQ_PATCHABLE(void, this);
  // The login record is updated and the guest check stopped before the callback runs, so the
  // callback already finds the new age there.
  const auto verified = [this](const Answer& answer) {
    const int age = answer.Integer("realNameAge");
    // There may be no login record. The age is then not kept, but the verification still completes
    // and the callback still runs.
    if (const auto& login = KQSDK::lastLoginRst) {
      login->realNameAge = age;
      login->needCheckRealname = false;
    }
    KQSDKLoginOnlineChecker::inst()->StopCheckGuest();
    _callbackFinish("");
  };
  // The editor sends 0 for "isCheckServer" and everything else sends 1. A failure opens an alert
  // in place of the default tips line, and the finish callback does not run, so the player can
  // correct the boxes and submit again.
  Send("kqsdk.logic_realname.submitRealname",
       FromThisDevice({{"username", _username},
                       {"realname", Trimmed(inputName)},
                       {"idnumber", Trimmed(inputId)},
                       {"isCheckServer", KQUtilPlatform::IsEditor() ? 0 : 1}}),
       verified, [](const std::string& failure) { AlertManager::ShowAntiAddiction(failure); });
}

KQ_DESCRIBE(KQSDKRealnameView) {
  type.Base<Component>();
  type.Field("inputName", &KQSDKRealnameView::inputName);
  type.Field("inputId", &KQSDKRealnameView::inputId);
  type.Field("btnClose", &KQSDKRealnameView::btnClose);
  type.Method("Show", &KQSDKRealnameView::Show, {"username", "tips", "showClose", "callback", "onCancel"});
  type.Method("ShowExistedTips", &KQSDKRealnameView::ShowExistedTips);
  type.Method("Init", &KQSDKRealnameView::Init, {"username", "tips", "showClose", "onFinish", "onCancel"});
  type.Method("OnClickClose", &KQSDKRealnameView::OnClickClose);
  type.Method("OnClickConfirm", &KQSDKRealnameView::OnClickConfirm);
}

void KQSDKReportBugView::Show(const std::string& username, KQCallBackVoid onFinish) {
  KQ_PATCHABLE(void, username, onFinish);
  Present<KQSDKReportBugView>(Manager().ContentReportBug).Init(username, onFinish);
}

void KQSDKReportBugView::Init(const std::string& username, KQCallBackVoid onFinish) {
  KQ_PATCHABLE(void, this, username, onFinish);
  _username = username;
  _onFinish = std::move(onFinish);
  std::vector<std::string> kinds;
  // Keys count from 1 while options count from 0, so option 0 is Q1 and option 4 is Q5.
  for (int kind = 1; kind <= kQuestionKinds; ++kind)
    kinds.push_back(KQSDKTextLanguage::GetLang(fmt::format("BUG_REPORT_VIEW_Q{}", kind)));
  selectorType->SetOptions(kinds);
}

void KQSDKReportBugView::OnClickSubmit() {
  KQ_PATCHABLE(void, this);
  const std::string content = Trimmed(inputContent);
  if (content.empty()) return Toast("BUG_REPORT_VIEW_SUBMIT_EMPTY");
  // Measured in UTF-16 units, not bytes: four Chinese characters take 12 bytes in UTF-8 but count
  // as 4, and are refused.
  if (utf16::Length(content) < kShortestReport)
    return KQSDKLoginAlertInfo::Show(LangWithNumber("BUG_REPORT_VIEW_SUBMIT_TOOSHORT", kShortestReport),
                                     nullptr);
  // Stores the new text and compares the old one in a single step, before sending, so the same
  // text is refused even if the first attempt failed. Only the latest report is remembered: A,
  // then B, then A again goes through. Texts turned down by the checks above are not stored.
  if (std::exchange(_lastContent, content) == content) return Toast("BUG_REPORT_VIEW_SUBMIT_REPEAT");

  // The type is sent as the option's displayed text, not its number, and `at` throws if the
  // selection lies outside the list. The content goes out untrimmed, as trimming serves only the
  // checks.
  Send("kqsdk.logic_reportBug.onSubmit",
       {{"appId", KQSDK::appId().value_or("")},
        {"username", _username},
        {"questionType", selectorType->Options().at(selectorType->GetValue())},
        {"questionContent", inputContent->GetText()}},
       [this](const Answer&) {
         Toast("BUG_REPORT_VIEW_BUTTON_SUBMIT_SUCCESS");
         _onFinish();
       });
}

// Closing ends in the same callback as a successful report, so the callback cannot tell the two
// apart.
void KQSDKReportBugView::OnClickClose() {
  KQ_PATCHABLE(void, this);
  _onFinish();
}

KQ_DESCRIBE(KQSDKReportBugView) {
  type.Base<Component>();
  type.Field("selectorType", &KQSDKReportBugView::selectorType);
  type.Field("inputContent", &KQSDKReportBugView::inputContent);
  type.Method("Show", &KQSDKReportBugView::Show, {"username", "onFinish"});
  type.Method("Init", &KQSDKReportBugView::Init, {"username", "onFinish"});
  type.Method("OnClickSubmit", &KQSDKReportBugView::OnClickSubmit);
  type.Method("OnClickClose", &KQSDKReportBugView::OnClickClose);
}

}  // namespace kq
