#include "account/views/contact_views.h"

#include "account/text_language.h"
#include "account/views/view_kit.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/text.h"

namespace kq {

using namespace views;

void KQSDKBindView::Show(const std::string& username, bool isGuest, KQCallBackString onFinish,
                         KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, username, isGuest, onFinish, onCancel);
  Present<KQSDKBindView>(Manager().ContentBind).Init(username, isGuest, onFinish, onCancel);
}

void KQSDKBindView::Init(const std::string& username, bool isGuest, KQCallBackString onFinish,
                         KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, this, username, isGuest, onFinish, onCancel);
  _username = username;
  _isGuest = isGuest;
  _callbackFinish = std::move(onFinish);
  _onCancel = std::move(onCancel);
  inputUser->SetText(username);
  inputGuestNewPassword->Object().SetActive(isGuest);
  textGuestNewPassword->Object().SetActive(isGuest);
  Manager().AlertTips(KQSDKTextLanguage::GetLang("BIND_VIEW_TIPS"), false);
}

void KQSDKBindView::OnClickNotBind() {
  KQ_PATCHABLE(void, this);
  if (_username.empty()) return ShowTip("ERROR USERNAME");
  _onCancel();
}

void KQSDKBindView::OnClickGetVerifyCode() {
  KQ_PATCHABLE(void, this);
  RequestCode(Trimmed(inputAddress), _username, "VERIFY_TYPE_BIND");
}

void KQSDKBindView::OnClickConfirm() {
  KQ_PATCHABLE(void, this);
  const auto bound = [this](const Answer& answer) {
    const std::string newUsername = answer.Text("newUsername");
    const std::string newPassword = answer.Text("newPassword");
    const std::string phone = answer.Text("bindedPhone");
    const std::string email = answer.Text("bindedEmail");
    if (const auto& login = KQSDK::lastLoginRst) {
      login->bindedPhone = phone;
      login->bindedEmail = email;
      login->needBind = false;
    }
    if (_isGuest) Manager().SaveLoginCookie(false, newUsername, newPassword);
    _callbackFinish("");
  };
  Send("kqsdk.logic_bindContact.ajaxConfirmBind",
       FromThisDevice({{"username", _username},
                       {"destAddress", Trimmed(inputAddress)},
                       {"verifyCode", Trimmed(inputVerifyCode)},
                       {"isGuest", _isGuest ? 1 : 0},
                       {"guestNewPassword", Trimmed(inputGuestNewPassword)}}),
       bound);
}

KQ_DESCRIBE(KQSDKBindView) {
  type.Base<Component>();
  type.Field("inputUser", &KQSDKBindView::inputUser);
  type.Field("inputAddress", &KQSDKBindView::inputAddress);
  type.Field("inputVerifyCode", &KQSDKBindView::inputVerifyCode);
  type.Field("inputGuestNewPassword", &KQSDKBindView::inputGuestNewPassword);
  type.Field("textGuestNewPassword", &KQSDKBindView::textGuestNewPassword);
  type.Method("Show", &KQSDKBindView::Show, {"username", "isGuest", "onFinish", "onCancel"});
  type.Method("Init", &KQSDKBindView::Init, {"username", "isGuest", "onFinish", "onCancel"});
  type.Method("OnClickNotBind", &KQSDKBindView::OnClickNotBind);
  type.Method("OnClickGetVerifyCode", &KQSDKBindView::OnClickGetVerifyCode);
  type.Method("OnClickConfirm", &KQSDKBindView::OnClickConfirm);
}

void KQSDKDeleteUserView::Show(const std::string& username, const std::string& bindedAddress,
                               KQCallBackVoid onSuccess, KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, username, bindedAddress, onSuccess, onCancel);
  Present<KQSDKDeleteUserView>(Manager().ContentDeleteUser)
      .Init(username, bindedAddress, onSuccess, onCancel);
}

void KQSDKDeleteUserView::Init(const std::string& username, const std::string& bindedAddress,
                               KQCallBackVoid onSuccess, KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, this, username, bindedAddress, onSuccess, onCancel);
  _username = username;
  _bindedAddress = bindedAddress;
  _onSucess = std::move(onSuccess);
  _onCancel = std::move(onCancel);
  inputUser->SetText(username);
  inputAddress->SetText(text::Contains(bindedAddress, "@") ? bindedAddress
                                                           : KQSDKUIManager::GetHidedPhone(bindedAddress));
  checkAdress();
}

bool KQSDKDeleteUserView::checkAdress() {
  KQ_PATCHABLE(bool, this);
  if (_bindedAddress.empty()) ShowTip(KQSDKTextLanguage::GetLang("DELETE_USER_FAIL_NOTBIND"));
  return !_bindedAddress.empty();
}

void KQSDKDeleteUserView::OnClickGetVerifyCode() {
  KQ_PATCHABLE(void, this);
  if (checkAdress()) RequestCode(_bindedAddress, _username, "VERIFY_TYPE_DELETE");
}

void KQSDKDeleteUserView::OnClickConfirmDelete() {
  KQ_PATCHABLE(void, this);
  if (!checkAdress()) return;
  Send("kqsdk.logic_deleteUser.ajaxConfirmDelete",
       {{"appId", KQSDK::appId().value_or("")},
        {"username", _username},
        {"password", Trimmed(inputPassword)},
        {"destAddress", _bindedAddress},
        {"verifyCode", Trimmed(inputVerifyCode)}},
       [this](const Answer&) { _onSucess(); });
}

void KQSDKDeleteUserView::OnClickClose() {
  KQ_PATCHABLE(void, this);
  _onCancel();
}

KQ_DESCRIBE(KQSDKDeleteUserView) {
  type.Base<Component>();
  type.Field("inputUser", &KQSDKDeleteUserView::inputUser);
  type.Field("inputAddress", &KQSDKDeleteUserView::inputAddress);
  type.Field("inputVerifyCode", &KQSDKDeleteUserView::inputVerifyCode);
  type.Field("inputPassword", &KQSDKDeleteUserView::inputPassword);
  type.Method("Show", &KQSDKDeleteUserView::Show, {"username", "bindedAddress", "onSuccess", "onCancel"});
  type.Method("Init", &KQSDKDeleteUserView::Init, {"username", "bindedAddress", "onSuccess", "onCancel"});
  type.Method("checkAdress", &KQSDKDeleteUserView::checkAdress);
  type.Method("OnClickGetVerifyCode", &KQSDKDeleteUserView::OnClickGetVerifyCode);
  type.Method("OnClickConfirmDelete", &KQSDKDeleteUserView::OnClickConfirmDelete);
  type.Method("OnClickClose", &KQSDKDeleteUserView::OnClickClose);
}

}  // namespace kq
