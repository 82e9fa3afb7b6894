/*
 * Runs the floating icon, the user centre window that a click on it opens, and the game links
 * listed inside that window. The icon and the window each keep one shared instance, which their
 * static methods create when needed. The window fills itself once, right after it is created, from
 * a copy of the last login record, so a login has to exist before it opens. Its button handlers
 * start flows in KQSDKUIHelper, and the results come back as a failure text, where an empty text
 * means success. While the window is enabled it keeps the icon opaque, and when disabled it makes
 * the icon faint again.
 */
#include "account/overlays/user_center.h"

#include "account/overlays/notices.h"
#include "account/play_time.h"
#include "account/text_language.h"
#include "account/ui_helper.h"
#include "account/ui_manager.h"
#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "core/utils/kq_utils.h"
#include "engine/assets/asset_source.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/screen.h"
#include "engine/platform/preferences.h"
#include "engine/platform/url_opener.h"
#include "engine/tween/motions.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "ui/alerts/alert_manager.h"

namespace kq {
namespace {

// SetDefaultPosistion writes this key. It counts only while no position is stored under the chosen
// key below.
constexpr char kDefaultPositionKey[] = "KQSDK_FLOAT_ICON_ORIGIN_POS";
/// For a game that lets the player drag the icon.
constexpr char kChosenPositionKey[] = "KQSDK_FLOAT_ICON_POS";
constexpr float kFaintAlpha = 0.35f;

// The player's chosen position wins over the game's default one. None means that neither key holds
// any text, and Init then keeps the icon where it already is.
std::optional<Vector3> SavedIconPosition() {
  std::string saved = Preferences::GetString(kChosenPositionKey);
  if (saved.empty()) saved = Preferences::GetString(kDefaultPositionKey);
  if (saved.empty()) return std::nullopt;
  Vector3 position;
  Guarded([&] { position = KQUtils::StringToVector3(saved); });
  return position;
}

/// A copy, since what is done with it may replace the record.
LoginResultData LastLogin() {
  // Checked before the dereference, so a missing login surfaces as an Error with a message and not
  // as undefined behaviour.
  if (!KQSDK::lastLoginRst) throw Error("the user centre needs a login");
  return *KQSDK::lastLoginRst;
}

// An app id that is not set becomes empty text, so the handlers can pass it on without a check of
// their own.
std::string AppId() {
  return KQSDK::appId().value_or("");
}

std::string Lang(const std::string& key) {
  return KQSDKTextLanguage::GetLang(key);
}

}  // namespace

Ref<KQSDKLoginFloatIcon> KQSDKLoginFloatIcon::inst() {
  KQ_PATCHABLE(Ref<KQSDKLoginFloatIcon>);
  return _inst;
}

// Builds the icon on the first call and only reactivates it on later ones. Hide keeps the
// instance, so the icon comes back where it was left.
void KQSDKLoginFloatIcon::Show() {
  KQ_PATCHABLE(void);
  if (!_inst) _inst = InstantiateSdk<KQSDKLoginFloatIcon>("KQSDKLoginFloatIcon");
  _inst->Object().SetActive(true);
}

void KQSDKLoginFloatIcon::Hide() {
  KQ_PATCHABLE(void);
  if (_inst) _inst->Object().SetActive(false);
}

// Does nothing while there is no icon or its content has no image, so the window can call it
// whether or not the icon was ever shown. The red, green and blue of the current colour are kept
// and only the alpha changes: 0.35 when faint, 1 when opaque.
void KQSDKLoginFloatIcon::SetAlpha(bool needAlpha, bool isImediately, float duration) {
  KQ_PATCHABLE(void, needAlpha, isImediately, duration);
  const Ref<Image> image = _inst && _inst->goContent ? _inst->goContent->GetComponent<Image>() : nullptr;
  if (!image) return;
  Color target = image->GetColor();
  target.a = needAlpha ? kFaintAlpha : 1;
  // A fade that is still running would go on writing its own colours over the new target, so it is
  // stopped first, in the immediate case too.
  Tween::Kill(colorTweener);
  // An immediate change ignores `duration`.
  if (isImediately) return image->SetColor(target);
  colorTweener = TweenProperty(image, &Image::GetColor, &Image::SetColor, target, duration);
}

// Keeps the point within the current screen and leaves z alone. On a 1920 by 1080 screen, (2000,
// -5, 3) becomes (1920, 0, 3). The size is read on each call, so a position saved on a larger
// screen is pulled back into view.
Vector3 KQSDKLoginFloatIcon::ClampPos(Vector3 pos) {
  KQ_PATCHABLE(Vector3, pos);
  return {std::clamp(pos.x, 0.0f, Screen::Size().x), std::clamp(pos.y, 0.0f, Screen::Size().y), pos.z};
}

// Stores the position as given and clamps only what is applied to a live icon, because Init clamps
// the stored value again against the screen of that moment. A live icon moves at once even if a
// chosen position is stored, but the next Init prefers the chosen one.
void KQSDKLoginFloatIcon::SetDefaultPosistion(Vector3 originPos) {
  KQ_PATCHABLE(void, originPos);
  Preferences::SetString(kDefaultPositionKey, KQUtils::Vector3ToString(originPos));
  Preferences::Save();
  if (_inst) _inst->goContent->GetTransform().SetPosition(ClampPos(originPos));
}

void KQSDKLoginFloatIcon::OnStart() {
  KQ_PATCHABLE(void, this);
  Init();
}

void KQSDKLoginFloatIcon::Init() {
  KQ_PATCHABLE(void, this);
  Transform& icon = goContent->GetTransform();
  // `icon` is already at its own starting place here, so with nothing saved this only clamps that
  // place to the screen.
  icon.SetPosition(ClampPos(SavedIconPosition().value_or(icon.Position())));
  Greet();
  // The order matters: the icon is first made fully opaque at once, so the fade that follows
  // starts at 1 and ends at 0.35. The 2 has no effect, as the change is immediate; the 5 is the
  // length of the fade.
  SetAlpha(false, true, 2);
  SetAlpha(true, false, 5);
}

void KQSDKLoginFloatIcon::Greet() {
  KQ_PATCHABLE(void, this);
  // Reads and sets the flag in one step. A second greeting during the first would have two
  // sequences turning the same transform, so it is dropped until the completion callback clears
  // the flag.
  if (std::exchange(_isInRotateAnim, true)) return;
  const Ref<Transform> icon = goContent->GetTransform();
  Sequence::Create(this)
      ->Then(TweenPunchRotation(icon, {0, 180, 0}, 1, 1, 1))
      ->Then(TweenRotation(icon, {}, 0.3f))
      ->WhenComplete({this, [this] { _isInRotateAnim = false; }});
}

void KQSDKLoginFloatIcon::OnClickThis() {
  KQ_PATCHABLE(void, this);
  KQSDKLoginFloatWindow::Show();
}

// Registers members under text names, with parameter names in the order of the signature. A
// renamed or reordered parameter has to be changed here too. Greet and OnStart are not registered.
KQ_DESCRIBE(KQSDKLoginFloatIcon) {
  type.Base<Component>();
  type.Field("goContent", &KQSDKLoginFloatIcon::goContent);
  type.Property("inst", &KQSDKLoginFloatIcon::inst);
  type.Method("Show", &KQSDKLoginFloatIcon::Show);
  type.Method("Hide", &KQSDKLoginFloatIcon::Hide);
  type.Method("SetAlpha", &KQSDKLoginFloatIcon::SetAlpha, {"needAlpha", "isImediately", "duration"});
  type.Method("ClampPos", &KQSDKLoginFloatIcon::ClampPos, {"pos"});
  type.Method("SetDefaultPosistion", &KQSDKLoginFloatIcon::SetDefaultPosistion, {"originPos"});
  type.Method("Init", &KQSDKLoginFloatIcon::Init);
  type.Method("OnClickThis", &KQSDKLoginFloatIcon::OnClickThis);
}

Ref<KQSDKLoginFloatWindow> KQSDKLoginFloatWindow::inst() {
  KQ_PATCHABLE(Ref<KQSDKLoginFloatWindow>);
  return _inst;
}

// Init runs only when the window is created, so calling this while a window exists just activates
// it and does not refresh its texts. DestroySelf clears `_inst`, which is why closing and
// reopening shows current data.
void KQSDKLoginFloatWindow::Show() {
  KQ_PATCHABLE(void);
  if (!_inst) {
    // Throws before there is a window that nothing could fill.
    LastLogin();
    _inst = InstantiateSdk<KQSDKLoginFloatWindow>("KQSDKLoginFloatWindow");
    Canvas& canvas = *_inst->Object().GetComponent<Canvas>();
    ShowThroughUiCamera(canvas);
    canvas.SetSortingOrder(KQSDKUIHelper::SORT_ORDER_USER_CENTER);
    _inst->Init();
  }
  _inst->Object().SetActive(true);
}

// Together with OnDisable this ties the icon's look to the window: opaque while the window is
// enabled, faint otherwise. Both changes are immediate, so the 2 is not used, and both cancel a
// fade that Init of the icon may have running.
void KQSDKLoginFloatWindow::OnEnable() {
  KQ_PATCHABLE(void, this);
  KQSDKLoginFloatIcon::SetAlpha(false, true, 2);
}

void KQSDKLoginFloatWindow::OnDisable() {
  KQ_PATCHABLE(void, this);
  KQSDKLoginFloatIcon::SetAlpha(true, true, 2);
}

void KQSDKLoginFloatWindow::Init() {
  KQ_PATCHABLE(void, this);
  const LoginResultData login = LastLogin();
  const auto checker = KQSDKLoginOnlineChecker::inst();
  // The remaining time is asked for only when the login is a guest who still needs the real-name
  // check. If any of the three conditions fails, for example when 0 time is left, the tips line is
  // cleared with empty text.
  const bool isOnGuestTime = login.isGuest && login.needCheckRealname && checker->GuestRemainTime() > 0;
  AlertTips(isOnGuestTime ? checker->GuestRemainTips() : "");
  RefreshUserInfo();

  const bool listsGames = KQSDK::needOtherGames();
  rootOtherGames->SetActive(listsGames);
  // Only the vertical gap changes: 20 when the games are listed and 50 when they are not. The
  // horizontal gap is read back and kept.
  btnsLayout->SetSpacing({btnsLayout->Spacing().x, listsGames ? 20.0f : 50.0f});
  // A missing or malformed table must not keep the window from opening, since Show still has to
  // activate it after Init. Items added before the bad row stay in the grid.
  if (listsGames) Guarded([&] { ListOtherGames(); });
}

void KQSDKLoginFloatWindow::ListOtherGames() {
  KQ_PATCHABLE(void, this);
  const std::string path = "OtherGames/config_games";
  const Ref<TextAsset> file = BuiltinResources().Load<TextAsset>(path);
  if (!file) throw FileError(path, "there is no such table");
  const Value table = KQJson::Deserialize(file->Text());
  for (const Value& entry : table.AsList()) {
    const ValueList& row = entry.AsList();
    // The length is checked before the flag, so a short row stops the listing even if its game is
    // switched off. Cells after the fourth are ignored.
    if (row.size() < 4) throw FileError(path, "a row needs a flag, a name, an icon and a link");
    // Only rows with the flag 1 become items; others are skipped without a message.
    if (TextOf(row[0]) == "1")
      KQSDKOtherGameItem::Show(gridOtherGames->GetTransform(), TextOf(row[1]), TextOf(row[2]),
                               TextOf(row[3]));
  }
}

void KQSDKLoginFloatWindow::AlertTips(const std::string& tips) {
  KQ_PATCHABLE(void, this, tips);
  textTips->SetText(tips);
}

// Builds the text afresh from the login record. The user name is always there, while phone and
// email add a line only when bound, so an account with neither shows a single line.
void KQSDKLoginFloatWindow::RefreshUserInfo() {
  KQ_PATCHABLE(void, this);
  const LoginResultData login = LastLogin();
  std::string lines = Lang("FLOAT_WINDOW_TIPS_USER") + login.username;
  if (!login.bindedPhone.empty())
    lines += "\n" + Lang("FLOAT_WINDOW_TIPS_BINDPHONE") + KQSDKUIManager::GetHidedPhone(login.bindedPhone);
  if (!login.bindedEmail.empty()) lines += "\n" + Lang("FLOAT_WINDOW_TIPS_BINDEMAIL") + login.bindedEmail;
  textUserInfo->SetText(lines);
  // The label depends on the same `isDeleting` that OnClickDeleteUser branches on, so the caption
  // and the action have to change together.
  textBtnDelete->SetText(
      Lang(login.isDeleting ? "FLOAT_WINDOW_BUTTON_RESTOREDELETE" : "FLOAT_WINDOW_BUTTON_DELETEUSER"));
}

// Serves as the callback of flows that need no word on success: an empty text leaves the tips as
// they are.
void KQSDKLoginFloatWindow::ShowFailure(const std::string& failure) {
  KQ_PATCHABLE(void, this, failure);
  if (!failure.empty()) AlertTips(failure);
}

// Takes a language key, not a finished text. The user info is read again because the flow that
// just ended may have changed the login record.
void KQSDKLoginFloatWindow::ShowSuccess(const std::string& key) {
  KQ_PATCHABLE(void, this, key);
  AlertTips(Lang(key));
  RefreshUserInfo();
}

void KQSDKLoginFloatWindow::DestroySelf() {
  KQ_PATCHABLE(void, this);
  // Clears the shared pointer only if it is this window, so destroying an older one cannot
  // disconnect a newer one. From here on Show builds a new window.
  if (_inst == this) _inst = nullptr;
  Object().SetActive(false);
  Destroy(Object());
}

void KQSDKLoginFloatWindow::OnClickClose() {
  KQ_PATCHABLE(void, this);
  DestroySelf();
}

// The window goes first, so nothing after DestroySelf may use its members. That is why the login
// callback captures nothing; it looks up KQSDK::_onLogonCompleted when the login ends.
void KQSDKLoginFloatWindow::OnClickLogout() {
  KQ_PATCHABLE(void, this);
  DestroySelf();
  KQSDK::Logout();
  KQSDKUIHelper::BeginWithLogin(
      KQSDKFirstViewType::Login, KQSDK::kqsdkUrl(), AppId(),
      [](const std::string& failure, const std::shared_ptr<LoginResultData>& login) {
        ReportLogin(KQSDK::_onLogonCompleted, failure, login);
      });
}

void KQSDKLoginFloatWindow::OnClickDeleteUser() {
  KQ_PATCHABLE(void, this);
  // The copy outlives the window: the restore branch below still reads the user name after
  // DestroySelf.
  const LoginResultData login = LastLogin();
  if (login.isDeleting) {
    DestroySelf();
    return KQSDK::AlertRestoreDeletingUser(login.username);
  }
  // The bound phone is preferred, then the email. With neither there is no address to hand to the
  // flow, and the player only gets a tip.
  const std::string& address = login.bindedPhone.empty() ? login.bindedEmail : login.bindedPhone;
  if (address.empty()) return AlertTips(Lang("DELETE_USER_FAIL_NOTBIND"));

  const auto finished = [this](const std::string& failure) {
    // Failures of a deletion appear as an alert, unlike those of a bind, which go to the tips
    // line.
    failure.empty() ? ShowSuccess("DELETE_USER_SUCCESS") : AlertManager::Show(failure);
  };
  KQSDKUIHelper::BeginWithDeleteUser(KQSDK::kqsdkUrl(), AppId(), login.username, address, {this, finished},
                                     nullptr);
}

void KQSDKLoginFloatWindow::OnClickBind() {
  KQ_PATCHABLE(void, this);
  const LoginResultData login = LastLogin();
  // An account that needs no binding never reaches the flow.
  if (!login.needBind) return AlertTips(Lang("BIND_FAIL_NOREPEAT"));
  const auto finished = [this](const std::string& failure) {
    failure.empty() ? ShowSuccess("BIND_OK_TIPS") : AlertTips(failure);
  };
  KQSDKUIHelper::BeginWithBind(KQSDK::kqsdkUrl(), AppId(), login.username, login.isGuest, {this, finished},
                               nullptr);
}

void KQSDKLoginFloatWindow::OnClickServiceInfo() {
  KQ_PATCHABLE(void, this);
  KQSDKLoginAlertService::Show(KQSDKLoginAlertServiceType::ServiceInfo, false, nullptr);
}

void KQSDKLoginFloatWindow::OnClickPrivicy() {
  KQ_PATCHABLE(void, this);
  KQSDKLoginAlertService::Show(KQSDKLoginAlertServiceType::Privacy, false, nullptr);
}

// Unlike the two password flows below, this one names the user, so it throws without a login.
void KQSDKLoginFloatWindow::OnClickBugReport() {
  KQ_PATCHABLE(void, this);
  KQSDKUIHelper::BeginWithReportBug(KQSDK::kqsdkUrl(), AppId(), LastLogin().username,
                                    {this, &KQSDKLoginFloatWindow::ShowFailure});
}

void KQSDKLoginFloatWindow::OnClickModifyPassword() {
  KQ_PATCHABLE(void, this);
  KQSDKUIHelper::BeginWithModifyPassword(KQSDK::kqsdkUrl(), AppId(),
                                         {this, &KQSDKLoginFloatWindow::ShowFailure});
}

void KQSDKLoginFloatWindow::OnClickForgetPassword() {
  KQ_PATCHABLE(void, this);
  KQSDKUIHelper::BeginWithForgetPassword(KQSDK::kqsdkUrl(), AppId(),
                                         {this, &KQSDKLoginFloatWindow::ShowFailure});
}

KQ_DESCRIBE(KQSDKLoginFloatWindow) {
  type.Base<Component>();
  type.Field("textUserInfo", &KQSDKLoginFloatWindow::textUserInfo);
  type.Field("textTips", &KQSDKLoginFloatWindow::textTips);
  type.Field("textBtnDelete", &KQSDKLoginFloatWindow::textBtnDelete);
  type.Field("rootOtherGames", &KQSDKLoginFloatWindow::rootOtherGames);
  type.Field("gridOtherGames", &KQSDKLoginFloatWindow::gridOtherGames);
  type.Field("btnsLayout", &KQSDKLoginFloatWindow::btnsLayout);
  type.Property("inst", &KQSDKLoginFloatWindow::inst);
  type.Method("Show", &KQSDKLoginFloatWindow::Show);
  type.Method("Init", &KQSDKLoginFloatWindow::Init);
  type.Method("AlertTips", &KQSDKLoginFloatWindow::AlertTips, {"tips"});
  type.Method("RefreshUserInfo", &KQSDKLoginFloatWindow::RefreshUserInfo);
  type.Method("DestroySelf", &KQSDKLoginFloatWindow::DestroySelf);
  type.Method("OnClickClose", &KQSDKLoginFloatWindow::OnClickClose);
  type.Method("OnClickLogout", &KQSDKLoginFloatWindow::OnClickLogout);
  type.Method("OnClickDeleteUser", &KQSDKLoginFloatWindow::OnClickDeleteUser);
  type.Method("OnClickBind", &KQSDKLoginFloatWindow::OnClickBind);
  type.Method("OnClickServiceInfo", &KQSDKLoginFloatWindow::OnClickServiceInfo);
  type.Method("OnClickPrivicy", &KQSDKLoginFloatWindow::OnClickPrivicy);
  type.Method("OnClickBugReport", &KQSDKLoginFloatWindow::OnClickBugReport);
  type.Method("OnClickModifyPassword", &KQSDKLoginFloatWindow::OnClickModifyPassword);
  type.Method("OnClickForgetPassword", &KQSDKLoginFloatWindow::OnClickForgetPassword);
}

void KQSDKOtherGameItem::Show(const Ref<Transform>& parent, const std::string& gameName,
                              const std::string& iconFile, const std::string& url) {
  KQ_PATCHABLE(void, parent, gameName, iconFile, url);
  const auto item = InstantiateSdk<KQSDKOtherGameItem>("KQSDKOtherGameItem", parent);
  // Gives the item a local scale of 1 under its new parent, so that its size on screen follows the
  // parent alone.
  item->GetTransform().SetLocalScale(Vector3::One());
  item->Init(gameName, iconFile, url);
}

void KQSDKOtherGameItem::Init(const std::string& gameName, const std::string& iconFile,
                              const std::string& url) {
  KQ_PATCHABLE(void, this, gameName, iconFile, url);
  textName->SetText(gameName);
  // The icon name is relative to the same resource folder as the table: `chess` loads
  // `OtherGames/chess`.
  imgIcon->SetSprite(BuiltinResources().Load<Sprite>("OtherGames/" + iconFile));
  _url = url;
}

// Opens the link that Init kept from the fourth cell of the table row.
void KQSDKOtherGameItem::OnClickItem() {
  KQ_PATCHABLE(void, this);
  Log::Info("打开URL: {}", _url);
  UrlOpener::Open(_url);
}

KQ_DESCRIBE(KQSDKOtherGameItem) {
  type.Base<Component>();
  type.Field("textName", &KQSDKOtherGameItem::textName);
  type.Field("imgIcon", &KQSDKOtherGameItem::imgIcon);
  type.Method("Show", &KQSDKOtherGameItem::Show, {"parent", "gameName", "iconFile", "url"});
  type.Method("Init", &KQSDKOtherGameItem::Init, {"gameName", "iconFile", "url"});
  type.Method("OnClickItem", &KQSDKOtherGameItem::OnClickItem);
}

}  // namespace kq
