/*
 * Shows the account SDK's small overlays: a toast, a loading spinner, the terms dialog and the
 * guest notice. The toast and the guest notice each keep their current instance in a static, which
 * is emptied when that instance leaves, so the next Show builds a new one. Clicks on them lead
 * into the bind and real-name flows of KQSDKUIHelper, with values copied into the callbacks
 * because the overlay may be gone by the time they run. The spinner and the guest notice work with
 * tokens: each one taken has to be given back.
 */
#include "account/overlays/notices.h"

#include "account/play_time.h"
#include "account/text_language.h"
#include "account/ui_helper.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/preferences.h"
#include "engine/tween/motions.h"
#include "engine/ui/text/text.h"
#include "ui/alerts/alert_manager.h"

namespace kq {
namespace {

constexpr float kToastSeconds = 3;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideHeight = 100;

// Holds 1 once both pages have been accepted. Under another key, players who had already accepted
// would be asked again.
constexpr char kTermsAcceptedKey[] = "__KQSDK_SERVICE_OK";
constexpr int kTermsPage = 1;
constexpr int kPrivacyPage = 2;

}  // namespace

// Reuses the toast that is up, replacing its text and click action; only a new one slides in.
// Calls in quick succession therefore show just the last message.
void KQSDKLoginAlertInfo::Show(const std::string& info, KQCallBackVoid onClick) {
  KQ_PATCHABLE(void, info, onClick);
  if (!_inst) {
    _inst = InstantiateSdk<KQSDKLoginAlertInfo>("KQSDKLoginAlertInfo");
    _inst->Object().GetComponentInParent<Canvas>()->SetSortingOrder(KQSDKUIHelper::SORT_ORDER_ALERTINFO);
    _inst->Object().KeepAcrossLoads();
    _inst->SlideIn();
  }
  _inst->Init(info, onClick);
}

void KQSDKLoginAlertInfo::ShowAlertBind(const std::string& kqsdkServerUrl, const std::string& appId,
                                        const std::string& username, bool isGuest) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, username, isGuest);
  const auto finished = [](const std::string& failure) {
    AlertManager::Show(failure.empty() ? KQSDKTextLanguage::GetLang("BIND_OK_TIPS") : failure);
  };
  // The lambda holds copies of the strings, since the click comes after the caller's arguments are
  // gone.
  Show(KQSDKTextLanguage::GetLang("TO_BIND_TIPS"),
       [=] { KQSDKUIHelper::BeginWithBind(kqsdkServerUrl, appId, username, isGuest, finished, nullptr); });
}

void KQSDKLoginAlertInfo::ShowAlertRealname(const std::string& kqsdkServerUrl, const std::string& appId,
                                            const std::string& username, const std::string& info) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, username, info);
  Show(info, [=] { BeginRealnameOffer(kqsdkServerUrl, appId, username, true); });
}

void KQSDKLoginAlertInfo::Init(const std::string& info, KQCallBackVoid onClick) {
  KQ_PATCHABLE(void, this, info, onClick);
  _onClick = std::move(onClick);
  textInfo->SetText(info);
  // The old countdown is stopped before a new one starts, or it would take the new text away
  // early. A toast shown at second 0 and given new text at second 2 leaves at second 5.
  _tempCor.Stop();
  _tempCor = StartRoutine(Dismiss());
}

// The click does not close the toast; its countdown runs on.
void KQSDKLoginAlertInfo::OnClickThis() {
  KQ_PATCHABLE(void, this);
  _onClick();
}

void KQSDKLoginAlertInfo::SlideIn() {
  KQ_PATCHABLE(void, this);
  Transform& content = goContent->GetTransform();
  // Read before the content is moved, because the slide has to end there.
  const Vector3 rest = content.LocalPosition();
  content.SetLocalPosition(rest + Vector3{rest.x, kSlideHeight, rest.z});
  TweenLocalPosition(content, rest, kSlideSeconds);
}

Routine KQSDKLoginAlertInfo::Dismiss() {
  KQ_PATCHABLE_ROUTINE(this);
  co_await Seconds{kToastSeconds};
  // Given up before the slide out, so a Show during those 0.3 seconds builds a new toast and does
  // not write into one about to be destroyed. The test keeps a toast that is no longer the current
  // one from clearing its successor.
  if (_inst == this) _inst = nullptr;
  // The content rests far above this object's origin, so this carries it out at the top of the screen.
  const Vector3 exit{0, goContent->GetTransform().LocalPosition().y - kSlideHeight, 0};
  // The canvas sits on this object or above it, so the whole tree is destroyed from its root. The
  // root is fetched now and held by the lambda, which then needs no `this`.
  const Ref<SceneObject> whole = GetTransform().Root().Object();
  TweenLocalPosition(GetTransform(), exit, kSlideSeconds)->WhenComplete([whole] { Destroy(whole); });
}

KQ_DESCRIBE(KQSDKLoginAlertInfo) {
  type.Base<Component>();
  type.Field("goContent", &KQSDKLoginAlertInfo::goContent);
  type.Field("textInfo", &KQSDKLoginAlertInfo::textInfo);
  type.Method("Show", &KQSDKLoginAlertInfo::Show, {"info", "onClick"});
  type.Method("ShowAlertBind", &KQSDKLoginAlertInfo::ShowAlertBind,
              {"kqsdkServerUrl", "appId", "username", "isGuest"});
  type.Method("ShowAlertRealname", &KQSDKLoginAlertInfo::ShowAlertRealname,
              {"kqsdkServerUrl", "appId", "username", "info"});
  type.Method("Init", &KQSDKLoginAlertInfo::Init, {"info", "onClick"});
  type.Method("OnClickThis", &KQSDKLoginAlertInfo::OnClickThis);
}

Ref<KQSDKLoginAlertLoading> KQSDKLoginAlertLoading::Create(const Ref<Transform>& parent) {
  KQ_PATCHABLE(Ref<KQSDKLoginAlertLoading>, parent);
  auto spinner = InstantiateSdk<KQSDKLoginAlertLoading>("KQSDKLoginAlertLoading", parent);
  ResetRect(spinner->Object());
  // Stays hidden until the first token is taken.
  spinner->Object().SetActive(false);
  return spinner;
}

// Returns a token that the caller must hand to HideLoading. Overlapping waits each hold their own:
// after two calls, the first HideLoading leaves the spinner up and the second hides it.
std::string KQSDKLoginAlertLoading::ShowLoading() {
  KQ_PATCHABLE(std::string, this);
  std::string uuid = KQUtils::UUID();
  Log::Info("call ShowLoading, uuid:{}", uuid);
  _dicWaitUUID.push_back(uuid);
  Object().SetActive(true);
  GetTransform().SetSiblingIndex(-1);
  return uuid;
}

void KQSDKLoginAlertLoading::HideLoading(const std::string& uuid) {
  KQ_PATCHABLE(void, this, uuid);
  Log::Info("call HideLoading, uuid:{}", uuid);
  // A token that is unknown or already returned removes nothing, so a repeated call cannot end
  // someone else's wait.
  std::erase(_dicWaitUUID, uuid);
  if (_dicWaitUUID.empty()) {
    Log::Info("HideLoading: 持有的剩余UUID数量为0，实际销毁！");
    // The object is only switched off, not destroyed, and the next ShowLoading brings it back.
    return Object().SetActive(false);
  }
  std::string held;
  for (const std::string& token : _dicWaitUUID) held += "\n" + token;
  Log::Info("HideLoading：持有的剩余UUID:{}", held);
}

// Voids all tokens at once. A late HideLoading with one of them finds nothing to remove and does
// not disturb a wait begun since.
void KQSDKLoginAlertLoading::HideLoadingForce() {
  KQ_PATCHABLE(void, this);
  Log::Info("call HideLoadingForce");
  _dicWaitUUID.clear();
  Object().SetActive(false);
}

void KQSDKLoginAlertLoading::OnPhysicsStep() {
  KQ_PATCHABLE(void, this);
  Transform& image = goImg->GetTransform();
  // Ten degrees a physics step, so 36 steps make a full turn and the speed does not follow the
  // frame rate.
  image.SetLocalRotation(image.LocalRotation() * Quaternion::Euler({0, 0, -10}));
}

KQ_DESCRIBE(KQSDKLoginAlertLoading) {
  type.Base<Component>();
  type.Field("goImg", &KQSDKLoginAlertLoading::goImg);
  type.Method("Create", &KQSDKLoginAlertLoading::Create, {"parent"});
  type.Method("ShowLoading", &KQSDKLoginAlertLoading::ShowLoading);
  type.Method("HideLoading", &KQSDKLoginAlertLoading::HideLoading, {"uuid"});
  type.Method("HideLoadingForce", &KQSDKLoginAlertLoading::HideLoadingForce);
}

void KQSDKLoginAlertService::Show(KQSDKLoginAlertServiceType type, bool forceRead, KQCallBackBool callback) {
  KQ_PATCHABLE(void, type, forceRead, callback);
  // Only All is skipped after an earlier acceptance, and the callback then runs before Show
  // returns. The single pages are shown each time they are asked for.
  if (type == KQSDKLoginAlertServiceType::All && Preferences::GetInt(kTermsAcceptedKey) == 1)
    return callback(true);
  const auto dialog = InstantiateSdk<KQSDKLoginAlertService>("KQSDKLoginAlertService");
  dialog->Object().GetComponent<Canvas>()->SetSortingOrder(KQSDKUIHelper::SORT_ORDER_SERVICE);
  dialog->_type = type;
  dialog->_callback = std::move(callback);
  // Both All and ServiceInfo begin with the terms; only Privacy opens on the second page.
  dialog->ShowStep(type == KQSDKLoginAlertServiceType::Privacy ? kPrivacyPage : kTermsPage);
}

void KQSDKLoginAlertService::ShowStep(int step) {
  KQ_PATCHABLE(void, this, step);
  // An unknown step leaves the current page and _step as they were.
  if (step != kTermsPage && step != kPrivacyPage) return Log::Error("error step: {}", step);
  _step = step;
  content1->SetActive(step == kTermsPage);
  content2->SetActive(step == kPrivacyPage);
}

void KQSDKLoginAlertService::OnClickOK() {
  KQ_PATCHABLE(void, this);
  // With All, the first OK turns to the privacy page, and the second stores the acceptance and
  // closes. A single page closes at the first OK and stores nothing, as it covers just half of
  // what the key stands for.
  if (_type == KQSDKLoginAlertServiceType::All) {
    if (_step == kTermsPage) return ShowStep(kPrivacyPage);
    Preferences::SetInt(kTermsAcceptedKey, 1);
    Preferences::Save();
  }
  Close(true);
}

// Counts as a refusal on either page. With All nothing has been stored by then, so the next Show
// starts again at the terms.
void KQSDKLoginAlertService::OnClickClose() {
  KQ_PATCHABLE(void, this);
  Close(false);
}

void KQSDKLoginAlertService::Close(bool accepted) {
  KQ_PATCHABLE(void, this, accepted);
  // It goes at the end of the frame, even if the callback throws.
  Destroy(Object());
  // The callback is taken out before it runs, so a second click before the object is gone cannot
  // give the caller another answer.
  std::exchange(_callback, nullptr)(accepted);
}

KQ_DESCRIBE(KQSDKLoginAlertService) {
  type.Base<Component>();
  type.Field("content1", &KQSDKLoginAlertService::content1);
  type.Field("content2", &KQSDKLoginAlertService::content2);
  type.Method("Show", &KQSDKLoginAlertService::Show, {"type", "forceRead", "callback"});
  type.Method("OnClickOK", &KQSDKLoginAlertService::OnClickOK);
  type.Method("OnClickClose", &KQSDKLoginAlertService::OnClickClose);
}

KQ_DESCRIBE(KQSDKLoginAlertServiceType) {
  using Pages = KQSDKLoginAlertServiceType;
  type.Values({{"All", Pages::All}, {"ServiceInfo", Pages::ServiceInfo}, {"Privacy", Pages::Privacy}});
}

// Null while no notice is up.
Ref<KQSDKLoginAlertGuestMode> KQSDKLoginAlertGuestMode::inst() {
  KQ_PATCHABLE(Ref<KQSDKLoginAlertGuestMode>);
  return _inst;
}

void KQSDKLoginAlertGuestMode::Show(const std::string& kqsdkServerUrl, const std::string& appId,
                                    const std::string& username, bool isGuest, bool needBind) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, username, isGuest, needBind);
  // The old notice must go through Close, which returns its loading token. Overwriting _inst alone
  // would leave the busy overlay held.
  if (_inst) _inst->Close();
  _inst = InstantiateSdk<KQSDKLoginAlertGuestMode>("KQSDKLoginAlertGuestMode");
  KQSDKLoginAlertGuestMode& notice = *_inst;
  notice.Object().KeepAcrossLoads();
  notice._kqsdkServerUrl = kqsdkServerUrl;
  notice._appId = appId;
  notice._username = username;
  notice._isGuest = isGuest;
  notice._needBind = needBind;
  // The remaining time is read once, here; the text does not count down while the notice is up.
  notice.textTips->SetText(KQSDKLoginOnlineChecker::inst()->GuestRemainTips());
  notice.uuid = AlertManager::ShowLoading();
}

void KQSDKLoginAlertGuestMode::OnClickClose() {
  KQ_PATCHABLE(void, this);
  BindOffer()();
  Close();
}

void KQSDKLoginAlertGuestMode::OnClickCheckRealname() {
  KQ_PATCHABLE(void, this);
  Close();
  // The fields can still be read after Close, since the object goes only at the end of the frame.
  // The bind offer is passed on as the success callback, so it follows a completed real-name check
  // and not a failed one.
  BeginRealnameOffer(_kqsdkServerUrl, _appId, _username, true, BindOffer());
}

void KQSDKLoginAlertGuestMode::Close() {
  KQ_PATCHABLE(void, this);
  // Each notice holds one token from Show, and this is the place that returns it.
  AlertManager::HideLoading(uuid);
  Destroy(Object());
  _inst = nullptr;
}

// Null if the account needs no binding. Otherwise the values are copied instead of `this`, as the
// real-name flow may call back after the notice is destroyed.
KQCallBackVoid KQSDKLoginAlertGuestMode::BindOffer() const {
  KQ_PATCHABLE(KQCallBackVoid, this);
  if (!_needBind) return nullptr;
  return [url = _kqsdkServerUrl, appId = _appId, username = _username, isGuest = _isGuest] {
    KQSDKLoginAlertInfo::ShowAlertBind(url, appId, username, isGuest);
  };
}

KQ_DESCRIBE(KQSDKLoginAlertGuestMode) {
  type.Base<Component>();
  type.Field("textTips", &KQSDKLoginAlertGuestMode::textTips);
  type.Property("inst", &KQSDKLoginAlertGuestMode::inst);
  type.Method("Show", &KQSDKLoginAlertGuestMode::Show,
              {"kqsdkServerUrl", "appId", "username", "isGuest", "needBind"});
  type.Method("OnClickClose", &KQSDKLoginAlertGuestMode::OnClickClose);
  type.Method("OnClickCheckRealname", &KQSDKLoginAlertGuestMode::OnClickCheckRealname);
}

void BeginRealnameOffer(const std::string& url, const std::string& appId, const std::string& username,
                        bool showClose, KQCallBackVoid onSuccess) {
  KQSDKUIHelper::BeginWithCheckRealname(url, appId, username, "", showClose,
                                        [onSuccess](const std::string& failure) {
                                          // Only success reaches the caller. After a failure
                                          // onSuccess is not called, so whatever was to follow,
                                          // such as the bind offer, does not happen.
                                          if (failure.empty()) return onSuccess();
                                          Log::Error(failure);
                                          AlertManager::Show(failure);
                                        });
}

}  // namespace kq
