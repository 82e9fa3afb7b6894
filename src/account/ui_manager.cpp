/*
 * Runs the account scene once it is loaded: it shows one content panel at a time, sends one
 * request at a time behind a loading notice, and settles logins. DoLoginComplete asks the service
 * about the account, keeps the record in KQSDK::lastLoginRst, and then admits the player or leaves
 * that to ApplyPlayRules. Admit and Refuse both end the flow through KQSDKUIHelper. Init must run
 * before the first request, which uses the address and the notice it sets up.
 */
#include "account/ui_manager.h"

#include "account/overlays/notices.h"
#include "account/play_time.h"
#include "account/protocol.h"
#include "account/saved_accounts.h"
#include "account/ui_helper.h"
#include "account/ui_parts.h"
#include "account/views/login_views.h"
#include "account/views/register_views.h"
#include "core/platform/device_info.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/input/input.h"
#include "engine/ui/text/text.h"
#include "ui/alerts/alert_manager.h"

namespace kq {
namespace {

// The first age that is no longer a minor's: 17 falls under the play rules and 18 does not.
constexpr int kAdultAge = 18;

void Admit(const std::shared_ptr<LoginResultData>& login) {
  KQSDKUIHelper::FinishWithSafeCallback(KQSDKFinishType::FinishLogin, "", login);
}

// Gives the reason and no record, where Admit gives the record and an empty reason.
void Refuse(const std::string& reason) {
  KQSDKUIHelper::FinishWithSafeCallback(KQSDKFinishType::FinishLogin, reason);
}

// The check does not decide the login: a failure is shown in an alert, and the player is admitted
// all the same. The last argument leads back to the login view, where BeginWithCheckRealname
// passes one that ends the flow.
void AskForRealName(const std::shared_ptr<LoginResultData>& login) {
  const auto done = [login](const std::string& failure) {
    if (failure.empty()) {
      KQSDKRealnameView::ShowExistedTips();
    } else {
      AlertManager::Show(failure);
    }
    Admit(login);
  };
  KQSDKRealnameView::Show(login->username, "", true, done, &KQSDKLoginView::Show);
}

}  // namespace

void KQSDKTabOperation::ResetItems(const Ref<Transform>& rootObj) {
  KQ_PATCHABLE(void, this, rootObj);
  // The parameter hides the member of the same name, hence `this->` here and below.
  this->rootObj = rootObj->Object();
  lstObj.clear();
  this->rootObj->Walk(Inactive::Skip, [&](SceneObject& each) {
    // An input field counts only while it can be edited, a button in any state. The order of the
    // walk becomes the order of the Tab key.
    const InputField* input = each.FindComponent<InputField>();
    if ((input && input->Interactable()) || each.FindComponent<Button>()) lstObj.emplace_back(each);
    return true;
  });
}

void KQSDKTabOperation::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!Input::KeyPressed(Key::Tab)) return;
  const auto selected = std::find(lstObj.begin(), lstObj.end(), EventSystem::Current().Selected());
  // Starts after the selected control, or at the front if none of the list is selected. With three
  // controls and the second selected, `first` is 2 and the loop tries 2, 0 and 1. An empty list
  // never reaches the division by its size.
  const std::size_t first = selected == lstObj.end() ? 0 : selected - lstObj.begin() + 1;
  for (std::size_t step = 0; step < lstObj.size(); ++step) {
    // A view may hide some of its controls after they have been listed.
    const Ref<SceneObject> next = lstObj[(first + step) % lstObj.size()];
    // Entries may have become null or inactive since ResetItems. If no entry is active, the
    // selection stays as it was.
    if (next && next->IsActive()) return SelectObj(next);
  }
}

void KQSDKTabOperation::SelectObj(const Ref<SceneObject>& obj) {
  KQ_PATCHABLE(void, this, obj);
  selectedObj = obj;
  EventSystem::Current().Select(selectedObj);
}

KQ_DESCRIBE(KQSDKTabOperation) {
  type.Base<Component>();
  type.Property("rootObj", &KQSDKTabOperation::rootObj);
  type.Property("selectedObj", &KQSDKTabOperation::selectedObj);
  type.Method("ResetItems", &KQSDKTabOperation::ResetItems, {"rootObj"});
  type.Method("SelectObj", &KQSDKTabOperation::SelectObj, {"obj"});
}

Ref<KQSDKUIManager> KQSDKUIManager::inst() {
  KQ_PATCHABLE(Ref<KQSDKUIManager>);
  return _inst;
}

void KQSDKUIManager::OnWake() {
  KQ_PATCHABLE(void, this);
  // Set on waking, so `inst` already gives this manager when OpenScene calls Init.
  _inst = this;
  Object().GetComponent<Canvas>()->SetSortingOrder(KQSDKUIHelper::SORT_ORDER_LOGIN_VIEW);
}

void KQSDKUIManager::OnDestroy() {
  KQ_PATCHABLE(void, this);
  // Runs in a normal closing too, where the helper ignores it because it is closing the scene
  // itself.
  KQSDKUIHelper::OnSceneDestroyed();
}

void KQSDKUIManager::Init(const std::string& kqsdkServerUrl, const std::string& appId) {
  KQ_PATCHABLE(void, this, kqsdkServerUrl, appId);
  ShowThroughUiCamera(*Object().GetComponent<Canvas>());
  // Request shows this notice before it sends, so it has to exist by then.
  _alertLoading = KQSDKLoginAlertLoading::Create(GetTransform());
  _kqsdkServerUrl = kqsdkServerUrl;
  _appId = appId;
}

std::string KQSDKUIManager::appId() const {
  KQ_PATCHABLE(std::string, this);
  return _appId;
}

std::string KQSDKUIManager::deviceId() const {
  KQ_PATCHABLE(std::string, this);
  return KQUtilDeviceId::Get();
}

Ref<KQSDKLoginAlertLoading> KQSDKUIManager::alertLoading() const {
  KQ_PATCHABLE(Ref<KQSDKLoginAlertLoading>, this);
  return _alertLoading;
}

Ref<SceneObject> KQSDKUIManager::curContent() const {
  KQ_PATCHABLE(Ref<SceneObject>, this);
  return _curContent;
}

void KQSDKUIManager::Show(const Ref<SceneObject>& goContent, bool needCloseBtn) {
  KQ_PATCHABLE(void, this, goContent, needCloseBtn);
  // Hides the close button as well, so it must come before the lines that activate things, and the
  // button needs no hiding when it is not wanted.
  HideAll();
  _curContent = goContent;
  // Has to come before ResetItems, which skips inactive objects and would otherwise list nothing.
  _curContent->SetActive(true);
  // Removes a tip left from the last time this panel was shown. AlertTips writes to `_curContent`,
  // so that must be set first.
  AlertTips("", false);
  tabOperation->ResetItems(_curContent->GetTransform());
  if (needCloseBtn) BtnClose->SetActive(true);
}

void KQSDKUIManager::HideAll() {
  KQ_PATCHABLE(void, this);
  // A new panel has to be added to this list, or it stays visible when another one is shown.
  for (const Ref<SceneObject>& each :
       {ContentLogin, ContentRegister, ContentRegisterVerify, ContentModify, ContentForget, ContentBind,
        ContentDeleteUser, ContentReportBug, ContentAutoLogin, ContentRealname, BtnClose})
    each->SetActive(false);
}

void KQSDKUIManager::AlertTips(const std::string& msg, bool isError, Color color) {
  KQ_PATCHABLE(void, this, msg, isError, color);
  // Before the first Show there is no panel to write on, and the message is dropped.
  if (!_curContent) return;
  const Ref<Transform> tips = _curContent->GetTransform().Find("Tips");
  if (!tips) return Log::Error("此界面没有Tips对象，无法显示提示，提示：{}", msg);
  const Ref<Text> label = tips->Object().GetComponent<Text>();
  label->SetText(msg);
  label->SetColor(color);
}

void KQSDKUIManager::OnClickClose() {
  KQ_PATCHABLE(void, this);
  // This type calls neither of the flow's callbacks, so the game hears nothing of the closing.
  KQSDKUIHelper::FinishWithSafeCallback(KQSDKFinishType::FinishCancel);
}

void KQSDKUIManager::Request(const std::string& rpcCmd, ValueMap& dicReq, KQCallBackCommon callback) {
  KQ_PATCHABLE(void, this, rpcCmd, dicReq, callback);
  // The refused caller gets its callback at once. The request under way keeps its flag and its
  // notice.
  if (_isRequesting) {
    Log::Error("请求中，请稍后...");
    return callback("ERROR: BUSY", nullptr);
  }
  const std::string token = _alertLoading->ShowLoading();
  // Set before the sending, because KQSDKHelper::Request can call back before it returns, as it
  // does when no language is set. Set afterwards, the flag would stay on and block each later
  // request.
  _isRequesting = true;
  const auto answered = [this, token, callback](const std::string& failure, const Value& data) {
    // Cleared before the callback, so that the callback can send the next request without being
    // told "BUSY".
    _isRequesting = false;
    _alertLoading->HideLoading(token);
    callback(failure, data);
  };
  KQSDKHelper::Request(_kqsdkServerUrl, rpcCmd, dicReq, {this, answered});
}

void KQSDKUIManager::RequestGetVerifyCode(const std::string& destAddress, const std::string& username,
                                          const std::string& verifyType, KQCallBackCommon callback) {
  KQ_PATCHABLE(void, this, destAddress, username, verifyType, callback);
  // A named map, since Request takes it by reference and the language is added to it on the way.
  ValueMap request{
      {"appId", _appId}, {"destAddress", destAddress}, {"username", username}, {"verifyType", verifyType}};
  Request("kqsdk.logic_verify_code.ajaxGetVerifyCode", request, callback);
}

void KQSDKUIManager::RequestLastUsersByDevice(KQCallBackCommon callback) {
  KQ_PATCHABLE(void, this, callback);
  ValueMap request{{"appId", _appId}, {"deviceId", deviceId()}};
  Request("kqsdk.logic_login.getLastLoginUser", request, callback);
}

void KQSDKUIManager::DoLoginComplete(const std::string& username, bool isAutoLogin, bool isWithoutBind) {
  KQ_PATCHABLE(void, this, username, isAutoLogin, isWithoutBind);
  const auto checked = [=, this](const Answer& answer) {
    // All members are read into a local record first. If one is malformed, OnAnswer hands the
    // error to Refuse, and `lastLoginRst` still holds the previous login.
    LoginResultData record{username, isAutoLogin};
    record.isRealnamePattern = answer.Flag("isRealnamePattern");
    record.needCheckRealname = answer.Flag("needRealname");
    record.isDeleting = answer.Flag("isDeleting");
    record.realNameAge = answer.Integer("realNameAge");
    record.bindedPhone = answer.Text("bindedPhone");
    record.bindedEmail = answer.Text("bindedEmail");
    Log::Info("年龄：{}", record.realNameAge);

    const auto login = std::make_shared<LoginResultData>(std::move(record));
    // The same object goes to the login callback, so a later change, such as the deletion mark set
    // in BeginWithDeleteUser, is seen by whoever holds it.
    KQSDK::lastLoginRst = login;
    // A login without binding skips the real-name question and the rules for minors.
    isWithoutBind ? Admit(login) : ApplyPlayRules(login);
  };
  ValueMap request{{"appId", _appId}, {"username", username}};
  Request("kqsdk.logic_realname.checkNeed", request, OnAnswer(checked, Refuse));
}

// Decides in a fixed order: a missing real name first, then age, then the hour, then the time used
// up. The guest check is stopped on each path, the one for minors only when the player is not yet
// known to be a minor or is none.
void KQSDKUIManager::ApplyPlayRules(const std::shared_ptr<LoginResultData>& login) {
  KQ_PATCHABLE(void, this, login);
  using Checker = KQSDKLoginOnlineChecker;
  Checker& checker = *Checker::inst();
  checker.StopCheckGuest();
  // The age counts only with `isRealnamePattern`: at 17 a player is a minor with it and not
  // without it.
  const bool isMinor = login->isRealnamePattern && login->realNameAge < kAdultAge;
  if (login->needCheckRealname || !isMinor) {
    checker.StopCheckNonage();
    // The question comes first even for a known minor, and AskForRealName then admits without the
    // limits below.
    return login->needCheckRealname ? AskForRealName(login) : Admit(login);
  }
  if (!checker.IsNonageInTime()) return Refuse(Checker::kOutsideHours);
  // Reaching the limit exactly already refuses: with a limit of 100 seconds, 99 admits and 100
  // does not.
  if (Checker::GetNonageSeconds(login->username) >= Checker::NonageTimeoutS)
    return Refuse(Checker::kDayUsedUp);
  Admit(login);
}

void KQSDKUIManager::SaveLoginCookie(bool isGuest, const std::string& username, const std::string& password) {
  KQ_PATCHABLE(void, this, isGuest, username, password);
  SavedAccounts(isGuest).Save(username, password);
}

ValueMap KQSDKUIManager::GetLoginCookie(bool isGuest) {
  KQ_PATCHABLE(ValueMap, this, isGuest);
  // Load can also write, when it takes in the older single account. Both lists keep its order, so
  // entry i of one belongs to entry i of the other, newest last.
  const auto [names, passwords] = SavedAccounts(isGuest).Load();
  return {{"usernames", ValueList(names.begin(), names.end())},
          {"passwords", ValueList(passwords.begin(), passwords.end())}};
}

std::string KQSDKUIManager::GetHidedPhone(const std::string& phone) {
  KQ_PATCHABLE(std::string, phone);
  constexpr std::size_t kHidden = 4;
  // Hides the last four UTF-16 units: "13800001234" has 11, so 7 stay and give "1380000****".
  // Without the maximum, a shorter text would wrap below zero; with it, "123" keeps 0 and gives
  // "****".
  return utf16::Prefix(phone, std::max(utf16::Length(phone), kHidden) - kHidden) + "****";
}

KQ_DESCRIBE(KQSDKUIManager) {
  type.Base<Component>();
  type.Field("ContentLogin", &KQSDKUIManager::ContentLogin);
  type.Field("ContentRegister", &KQSDKUIManager::ContentRegister);
  type.Field("ContentRegisterVerify", &KQSDKUIManager::ContentRegisterVerify);
  type.Field("ContentModify", &KQSDKUIManager::ContentModify);
  type.Field("ContentForget", &KQSDKUIManager::ContentForget);
  type.Field("ContentBind", &KQSDKUIManager::ContentBind);
  type.Field("ContentDeleteUser", &KQSDKUIManager::ContentDeleteUser);
  type.Field("ContentReportBug", &KQSDKUIManager::ContentReportBug);
  type.Field("ContentAutoLogin", &KQSDKUIManager::ContentAutoLogin);
  type.Field("ContentRealname", &KQSDKUIManager::ContentRealname);
  type.Field("BtnClose", &KQSDKUIManager::BtnClose);
  type.Field("tabOperation", &KQSDKUIManager::tabOperation);
  type.Property("SCENE_NAME", &KQSDKUIManager::SCENE_NAME);
  type.Property("inst", &KQSDKUIManager::inst);
  type.Property("appId", &KQSDKUIManager::appId);
  type.Property("deviceId", &KQSDKUIManager::deviceId);
  type.Property("alertLoading", &KQSDKUIManager::alertLoading);
  type.Property("curContent", &KQSDKUIManager::curContent);
  type.Method("Init", &KQSDKUIManager::Init, {"kqsdkServerUrl", "appId"});
  type.Method("Show", &KQSDKUIManager::Show, {"goContent", "needCloseBtn"});
  type.Method("HideAll", &KQSDKUIManager::HideAll);
  // A member pointer does not carry default arguments, so the form without a color needs a lambda
  // that calls AlertTips with its default.
  type.Method("AlertTips", OnObject([](KQSDKUIManager& self, const std::string& msg, bool isError) {
                self.AlertTips(msg, isError);
              }),
              {"msg", "isError"});
  type.Method("AlertTips", &KQSDKUIManager::AlertTips, {"msg", "isError", "color"});
  type.Method("OnClickClose", &KQSDKUIManager::OnClickClose);
  type.Method("Request", &KQSDKUIManager::Request, {"rpcCmd", "dicReq", "callback"});
  type.Method("RequestGetVerifyCode", &KQSDKUIManager::RequestGetVerifyCode,
              {"destAddress", "username", "verifyType", "callback"});
  type.Method("RequestLastUsersByDevice", &KQSDKUIManager::RequestLastUsersByDevice, {"callback"});
  type.Method("DoLoginComplete", &KQSDKUIManager::DoLoginComplete,
              {"username", "isAutoLogin", "isWithoutBind"});
  type.Method("SaveLoginCookie", &KQSDKUIManager::SaveLoginCookie, {"isGuest", "username", "password"});
  type.Method("GetLoginCookie", &KQSDKUIManager::GetLoginCookie, {"isGuest"});
  type.Method("GetHidedPhone", &KQSDKUIManager::GetHidedPhone, {"phone"});
}

}  // namespace kq
