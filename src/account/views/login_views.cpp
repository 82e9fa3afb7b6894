#include "account/views/login_views.h"

#include "account/overlays/notices.h"
#include "account/ui_helper.h"
#include "account/views/password_views.h"
#include "account/views/register_views.h"
#include "account/views/view_kit.h"
#include "core/platform/kq_util_platform.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text/text.h"
#include "ui/alerts/widgets/scroll_grids.h"

namespace kq {

using namespace views;

namespace {

/// None when the account is not among the saved ones of that kind.
std::optional<std::string> SavedPassword(bool isGuest, const std::string& username) {
  const Value saved = Manager().GetLoginCookie(isGuest);
  const ValueList& names = saved.Get("usernames").AsList();
  const auto found = std::find(names.begin(), names.end(), Value(username));
  if (found == names.end()) return std::nullopt;
  return saved.Get("passwords").AsList().at(found - names.begin()).AsText();
}

}  // namespace

Ref<KQSDKLoginLastUserItem> KQSDKLoginLastUserItem::Show(const Ref<Transform>& parent,
                                                         const std::string& username,
                                                         KQCallBackString onClickItem) {
  KQ_PATCHABLE(Ref<KQSDKLoginLastUserItem>, parent, username, onClickItem);
  auto item = InstantiateSdk<KQSDKLoginLastUserItem>("KQSDKLoginLastUserItem", parent);
  ResetRect(item->Object());
  item->Init(username, onClickItem);
  return item;
}

void KQSDKLoginLastUserItem::Init(const std::string& username, KQCallBackString onClickItem) {
  KQ_PATCHABLE(void, this, username, onClickItem);
  _username = username;
  _onClickItem = std::move(onClickItem);
  usernameText->SetText(username);
}

void KQSDKLoginLastUserItem::OnClickItem() {
  KQ_PATCHABLE(void, this);
  _onClickItem(_username);
}

KQ_DESCRIBE(KQSDKLoginLastUserItem) {
  type.Base<Component>();
  type.Field("usernameText", &KQSDKLoginLastUserItem::usernameText);
  type.Method("Show", &KQSDKLoginLastUserItem::Show, {"parent", "username", "onClickItem"});
  type.Method("Init", &KQSDKLoginLastUserItem::Init, {"username", "onClickItem"});
  type.Method("OnClickItem", &KQSDKLoginLastUserItem::OnClickItem);
}

Ref<KQSDKLoginLastUserDialog> KQSDKLoginLastUserDialog::Create(const Ref<Transform>& parent,
                                                               const std::vector<std::string>& usernames) {
  KQ_PATCHABLE(Ref<KQSDKLoginLastUserDialog>, parent, usernames);
  auto dialog = InstantiateSdk<KQSDKLoginLastUserDialog>("KQSDKLoginLastUserDialog", parent);
  ResetRect(dialog->Object());
  return dialog;
}

void KQSDKLoginLastUserDialog::Init(const std::vector<std::string>& usernames, KQCallBackString onClickItem) {
  KQ_PATCHABLE(void, this, usernames, onClickItem);
  // The keyboard can ask for the dialog while it is open.
  for (const Ref<Transform>& old : grid->CopyChildren()) DestroyNow(old->Object());
  for (const std::string& username : usernames) KQSDKLoginLastUserItem::Show(grid, username, onClickItem);
  if (!_gridSetup)
    _gridSetup =
        grid->Object().GetComponentInParent<ScrollView>()->Object().AddComponent<ScrollGridAutoSetup>();
  _gridSetup->RefreshGrid();
}

void KQSDKLoginLastUserDialog::OnClickClose() {
  KQ_PATCHABLE(void, this);
  Close();
}

void KQSDKLoginLastUserDialog::Close() {
  KQ_PATCHABLE(void, this);
  Destroy(Object());
}

KQ_DESCRIBE(KQSDKLoginLastUserDialog) {
  type.Base<Component>();
  type.Field("grid", &KQSDKLoginLastUserDialog::grid);
  type.Field("_gridSetup", &KQSDKLoginLastUserDialog::_gridSetup).NativeOnly();
  type.Method("Create", &KQSDKLoginLastUserDialog::Create, {"parent", "usernames"});
  type.Method("Init", &KQSDKLoginLastUserDialog::Init, {"usernames", "onClickItem"});
  type.Method("OnClickClose", &KQSDKLoginLastUserDialog::OnClickClose);
  type.Method("Close", &KQSDKLoginLastUserDialog::Close);
}

void KQSDKLoginView::Show() {
  KQ_PATCHABLE(void);
  Present<KQSDKLoginView>(Manager().ContentLogin).Init();
}

void KQSDKLoginView::Init() {
  KQ_PATCHABLE(void, this);
  debugQuickLoginBtn->SetActive(KQUtilPlatform::IsEditor());
  const Value saved = Manager().GetLoginCookie(false);
  if (const ValueList& names = saved.Get("usernames").AsList(); !names.empty()) {
    const std::string& password = saved.Get("passwords").AsList().back().AsText();
    // What is in the field may stay, unless it is the password of another name.
    if (!password.empty() || Trimmed(inputUser) != names.back().AsText()) inputPass->SetText(password);
    inputUser->SetText(names.back().AsText());
  }

  const auto listed = [this](const Answer& answer) {
    const std::string latest = answer.Text("usernameAutoLogin");
    _lstUsernameRecords = answer.Texts("usernameRecords");
    if (Trimmed(inputUser).empty() && !latest.empty()) fillByServerUsername(latest);
  };
  Manager().RequestLastUsersByDevice(
      OnAnswer(listed, [](const std::string& failure) { Log::Error(failure); }));
}

void KQSDKLoginView::fillByServerUsername(const std::string& serverUsername) {
  KQ_PATCHABLE(void, this, serverUsername);
  std::optional<std::string> password = SavedPassword(false, serverUsername);
  if (!password) password = SavedPassword(true, serverUsername);
  inputUser->SetText(serverUsername);
  inputPass->SetText(password.value_or(""));
}

void KQSDKLoginView::Login(bool isGuest, bool isDebugQuickNew) {
  KQ_PATCHABLE(void, this, isGuest, isDebugQuickNew);
  const bool isTyped = !isGuest && !isDebugQuickNew;
  const std::string password = isTyped ? Trimmed(inputPass) : "";
  Send(isGuest ? "kqsdk.logic_login.ajaxLoginGuest" : "kqsdk.logic_login.ajaxLogin",
       FromThisDevice({{"username", isTyped ? Trimmed(inputUser) : ""},
                       {"password", password},
                       {"isDebugQuickNew", isDebugQuickNew ? 1 : 0}}),
       [=](const Answer& answer) {
         const std::string username = answer.Text("username");
         Manager().SaveLoginCookie(isGuest, username, password);
         Manager().DoLoginComplete(username, false, false);
       });
}

void KQSDKLoginView::OnClickLogin() {
  KQ_PATCHABLE(void, this);
  Login(false, false);
}

void KQSDKLoginView::OnClickLoginGuest() {
  KQ_PATCHABLE(void, this);
  Login(true, false);
}

void KQSDKLoginView::Debug_OnClickLoginQuick() {
  KQ_PATCHABLE(void, this);
  Login(false, true);
}

void KQSDKLoginView::OnClickLastUsers() {
  KQ_PATCHABLE(void, this);
  if (!_lastUserDialog)
    _lastUserDialog = KQSDKLoginLastUserDialog::Create(GetTransform(), _lstUsernameRecords);
  _lastUserDialog->Init(_lstUsernameRecords, {this, &KQSDKLoginView::OnChooseLastUser});
}

void KQSDKLoginView::OnChooseLastUser(const std::string& username) {
  KQ_PATCHABLE(void, this, username);
  if (Trimmed(inputUser) != username) fillByServerUsername(username);
  if (const auto dialog = std::exchange(_lastUserDialog, nullptr)) dialog->Close();
}

void KQSDKLoginView::OnClickRegister() {
  KQ_PATCHABLE(void, this);
  KQSDKRegisterView::Show(false, false);
}

void KQSDKLoginView::OnClickModify() {
  KQ_PATCHABLE(void, this);
  KQSDKModifyView::Show(false, nullptr);
}

void KQSDKLoginView::OnClickForget() {
  KQ_PATCHABLE(void, this);
  KQSDKForgetView::Show(false, nullptr);
}

KQ_DESCRIBE(KQSDKLoginView) {
  type.Base<Component>();
  type.Field("inputUser", &KQSDKLoginView::inputUser);
  type.Field("inputPass", &KQSDKLoginView::inputPass);
  type.Field("debugQuickLoginBtn", &KQSDKLoginView::debugQuickLoginBtn);
  type.Method("Show", &KQSDKLoginView::Show);
  type.Method("Init", &KQSDKLoginView::Init);
  type.Method("fillByServerUsername", &KQSDKLoginView::fillByServerUsername, {"serverUsername"});
  type.Method("Login", &KQSDKLoginView::Login, {"isGuest", "isDebugQuickNew"});
  type.Method("OnClickLogin", &KQSDKLoginView::OnClickLogin);
  type.Method("OnClickLoginGuest", &KQSDKLoginView::OnClickLoginGuest);
  type.Method("Debug_OnClickLoginQuick", &KQSDKLoginView::Debug_OnClickLoginQuick);
  type.Method("OnClickLastUsers", &KQSDKLoginView::OnClickLastUsers);
  type.Method("OnClickRegister", &KQSDKLoginView::OnClickRegister);
  type.Method("OnClickModify", &KQSDKLoginView::OnClickModify);
  type.Method("OnClickForget", &KQSDKLoginView::OnClickForget);
}

void KQSDKAutoLogin::Show() {
  KQ_PATCHABLE(void);
  Present<KQSDKAutoLogin>(Manager().ContentAutoLogin).Init();
}

void KQSDKAutoLogin::Init() {
  KQ_PATCHABLE(void, this);
  const auto found = [](const Answer& answer) {
    const std::string username = answer.Text("usernameAutoLogin");
    const bool isGuest = answer.Flag("isGuest");
    if (username.empty() || (!isGuest && !SavedPassword(false, username))) return KQSDKLoginView::Show();
    Manager().DoLoginComplete(username, true, false);
  };
  const KQCallBackCommon proceed = OnAnswer(found, [](const std::string& failure) {
    KQSDKUIHelper::FinishWithSafeCallback(KQSDKFinishType::FinishLogin, failure);
  });
  const std::string token = Manager().alertLoading()->ShowLoading();
  Manager().RequestLastUsersByDevice([=](const std::string& failure, const Value& data) {
    Manager().alertLoading()->HideLoading(token);
    proceed(failure, data);
  });
}

void KQSDKAutoLogin::OnEnable() {
  KQ_PATCHABLE(void, this);
  commonBg->SetActive(false);
}

void KQSDKAutoLogin::OnDisable() {
  KQ_PATCHABLE(void, this);
  if (commonBg) commonBg->SetActive(true);
}

KQ_DESCRIBE(KQSDKAutoLogin) {
  type.Base<Component>();
  type.Field("commonBg", &KQSDKAutoLogin::commonBg);
  type.Method("Show", &KQSDKAutoLogin::Show);
  type.Method("Init", &KQSDKAutoLogin::Init);
}

}  // namespace kq
