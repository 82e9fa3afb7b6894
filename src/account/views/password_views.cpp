/*
 * Lets a player replace an account's password, proving ownership either with a code sent to the
 * bound address or with the old password. Each Show presents its content and runs Init, which
 * keeps the flag and the finish callback that Return uses later. Confirming sends the trimmed
 * boxes to the service, and the handler for its answer saves the login cookie with an empty
 * password, shows the service's sentence and calls Return. The forget form looks up the bound
 * address afresh for both of its steps.
 */
#include "account/views/password_views.h"

#include "account/overlays/notices.h"
#include "account/views/login_views.h"
#include "account/views/view_kit.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/controls/input_field.h"
#include "ui/alerts/alert_manager.h"

namespace kq {

using namespace views;

namespace {

// Goes out when the code is requested and again when it is redeemed, so both requests name the
// same kind.
constexpr char kVerifyType[] = "VERIFY_TYPE_FORGET";

// The address arrives with a later answer, so `use` is copied into the handler instead of held by
// reference. On failure `use` does not run, and the message goes to ShowTip, the default of Send.
void WithBoundAddress(const std::string& username, const KQCallBackString& use) {
  Send("kqsdk.logic_forget.getBindInfo", {{"appId", Manager().appId()}, {"username", username}},
       [use](const Answer& answer) { use(answer.Text("destAddress")); });
}

}  // namespace

void KQSDKPasswordView::Init(bool isWithoutLogin, KQCallBackVoid onFinish) {
  KQ_PATCHABLE(void, this, isWithoutLogin, onFinish);
  _isWithoutLogin = isWithoutLogin;
  _onFinish = std::move(onFinish);
  // Fills in only an empty box, so a name already typed survives a second Init. The last login may
  // be null, and then the box stays empty.
  if (inputUser->GetText().empty() && KQSDK::lastLoginRst) inputUser->SetText(KQSDK::lastLoginRst->username);
}

void KQSDKPasswordView::OnClickReturn() {
  KQ_PATCHABLE(void, this);
  Return();
}

void KQSDKPasswordView::Return() {
  KQ_PATCHABLE(void, this);
  // The login view comes back before the callback runs, so whatever the callback shows is put up
  // after it.
  if (!_isWithoutLogin) KQSDKLoginView::Show();
  _onFinish();
}

// Init and Return are registered along with the fields, but the flag and the callback stay private
// to the class.
KQ_DESCRIBE(KQSDKPasswordView) {
  type.Base<Component>();
  type.Field("inputUser", &KQSDKPasswordView::inputUser);
  type.Field("inputPass", &KQSDKPasswordView::inputPass);
  type.Method("Init", &KQSDKPasswordView::Init, {"isWithoutLogin", "onFinish"});
  type.Method("OnClickReturn", &KQSDKPasswordView::OnClickReturn);
  type.Method("Return", &KQSDKPasswordView::Return);
}

void KQSDKForgetView::Show(bool isWithoutLogin, KQCallBackVoid onFinish) {
  KQ_PATCHABLE(void, isWithoutLogin, onFinish);
  Present<KQSDKForgetView>(Manager().ContentForget).Init(isWithoutLogin, onFinish);
}

void KQSDKForgetView::OnClickGetVerifyCode() {
  KQ_PATCHABLE(void, this);
  const std::string username = Trimmed(inputUser);
  // The name is read once and captured, so the code is requested for the same account whose
  // address was looked up, even if the box is edited in between.
  WithBoundAddress(username,
                   [username](const std::string& address) { RequestCode(address, username, kVerifyType); });
}

void KQSDKForgetView::OnClickConfirm() {
  KQ_PATCHABLE(void, this);
  // All three boxes are read before the first request, since two round trips follow and the player
  // can go on typing meanwhile.
  const std::string username = Trimmed(inputUser);
  const std::string password = Trimmed(inputPass);
  const std::string code = Trimmed(inputVerifyCode);
  const auto changed = [this, username](const Answer& answer) {
    Manager().SaveLoginCookie(false, username, "");
    KQSDKLoginAlertInfo::Show(answer.Sentence(), nullptr);
    Return();
  };
  // Captures copies, `changed` included, because this method has returned by the time the address
  // arrives.
  WithBoundAddress(username, [=](const std::string& address) {
    Send("kqsdk.logic_forget.ajaxModify",
         FromThisDevice({{"username", username},
                         {"destAddress", address},
                         {"verifyType", kVerifyType},
                         {"verifyCode", code},
                         {"password_new", password}}),
         changed);
  });
}

KQ_DESCRIBE(KQSDKForgetView) {
  type.Base<KQSDKPasswordView>();
  type.Field("inputVerifyCode", &KQSDKForgetView::inputVerifyCode);
  type.Method("Show", &KQSDKForgetView::Show, {"isWithoutLogin", "onFinish"});
  type.Method("OnClickGetVerifyCode", &KQSDKForgetView::OnClickGetVerifyCode);
  type.Method("OnClickConfirm", &KQSDKForgetView::OnClickConfirm);
}

void KQSDKModifyView::Show(bool isWithoutLogin, KQCallBackVoid onFinish) {
  KQ_PATCHABLE(void, isWithoutLogin, onFinish);
  Present<KQSDKModifyView>(Manager().ContentModify).Init(isWithoutLogin, onFinish);
}

void KQSDKModifyView::OnClickConfirm() {
  KQ_PATCHABLE(void, this);
  const std::string username = Trimmed(inputUser);
  const auto changed = [this, username](const Answer& answer) {
    Manager().SaveLoginCookie(false, username, "");
    // The view sits on content that the manager holds, so without this the typed passwords would
    // still be in the boxes when it is shown again. The user name is left in place.
    for (const Ref<InputField>& input : {inputPass, inputPassNew1, inputPassNew2}) input->SetText("");
    AlertManager::ShowAntiAddiction(answer.Sentence());
    Return();
  };
  // Both copies of the new password are sent. They are not compared here, so a mismatch shows up
  // only through the service's answer.
  Send("kqsdk.logic_modify.ajaxModify",
       FromThisDevice({{"username", username},
                       {"password", Trimmed(inputPass)},
                       {"password_repeat1", Trimmed(inputPassNew1)},
                       {"password_repeat2", Trimmed(inputPassNew2)}}),
       changed);
}

KQ_DESCRIBE(KQSDKModifyView) {
  type.Base<KQSDKPasswordView>();
  type.Field("inputPassNew1", &KQSDKModifyView::inputPassNew1);
  type.Field("inputPassNew2", &KQSDKModifyView::inputPassNew2);
  type.Method("Show", &KQSDKModifyView::Show, {"isWithoutLogin", "onFinish"});
  type.Method("OnClickConfirm", &KQSDKModifyView::OnClickConfirm);
}

}  // namespace kq
