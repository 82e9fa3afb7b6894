/*
 * Opens and closes the account scene around one flow at a time. Each BeginWith method goes through
 * Begin, which has OpenScene load the scene, then records the flow and its callback and shows the
 * first view. The views end the flow through FinishWithSafeCallback, which waits for the unload
 * and then has CallFinishCallback pick the callback to run. The static flags `isOpened` and
 * `_isClosing` are what keep flows and closings from overlapping.
 */
#include "account/ui_helper.h"

#include "account/ui_manager.h"
#include "account/views/contact_views.h"
#include "account/views/login_views.h"
#include "account/views/password_views.h"
#include "account/views/register_views.h"
#include "account/wait_obj.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

using Finish = KQSDKFinishType;

// Passes no error text, so the flow's callback receives an empty one when the view ends this way.
KQCallBackVoid Finisher(Finish flow) {
  return [flow] { KQSDKUIHelper::FinishWithSafeCallback(flow); };
}

// Looks at the root objects themselves and not at their children, so the manager must sit on a
// root. A null scene gives null, which OpenScene reports as a failure.
Ref<KQSDKUIManager> ManagerOf(const Ref<Scene>& scene) {
  if (!scene) return nullptr;
  for (const Ref<SceneObject>& root : scene->Roots()) {
    if (auto manager = root->GetComponent<KQSDKUIManager>()) return manager;
  }
  return nullptr;
}

}  // namespace

bool KQSDKUIHelper::IsBusy() {
  KQ_PATCHABLE(bool);
  return isOpened;
}

void KQSDKUIHelper::OpenScene(const std::string& kqsdkServerUrl, const std::string& appId,
                              SceneCallback callback) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, callback);
  if (isOpened) {
    Log::Error("不能重复打开SDK登陆界面");
    return callback("BUSY", nullptr);
  }
  // Set before the load, so that a second call made while this one is still waiting gets "BUSY".
  isOpened = true;
  Ref<Scene> scene;
  Guarded([&] { scene = SceneLoader::LoadNow(KQSDKUIManager::SCENE_NAME, SceneMode::Additive); });
  // The lambda copies `scene`, so the load must have assigned it by now. If it assigned nothing,
  // the null scene ends in "NO ACCOUNT SCENE" below.
  WaitObj::inst()->Wait(nullptr, [=] {
    const Ref<KQSDKUIManager> manager = ManagerOf(scene);
    if (!manager) {
      Destroy(scene);
      // Cleared before the callback, so that IsBusy is already false when the caller hears of the
      // failure.
      isOpened = false;
      return callback("NO ACCOUNT SCENE", nullptr);
    }
    // Comes before the callback, because the views it shows send their requests with the address
    // and loading notice that Init sets up.
    manager->Init(kqsdkServerUrl, appId);
    callback("", manager);
  });
}

void KQSDKUIHelper::BeginWithLogin(KQSDKFirstViewType firstView, const std::string& kqsdkServerUrl,
                                   const std::string& appId, CallbackKQSDKLoginCompleted callbackFinish) {
  KQ_PATCHABLE(void, firstView, kqsdkServerUrl, appId, callbackFinish);
  // Begin reports failures with a text alone, while the login callback also takes a record; a
  // refusal gives it null.
  const auto refused = [=](const std::string& failure) { callbackFinish(failure, nullptr); };
  Begin(Finish::FinishLogin, kqsdkServerUrl, appId, refused, [=] {
    // Set in here and not before Begin, which clears both callbacks just before it runs this. A
    // call refused as "BUSY" thus leaves the running flow's callback alone.
    _callbackFinishLogin = callbackFinish;
    if (firstView == KQSDKFirstViewType::Login) KQSDKLoginView::Show();
    if (firstView == KQSDKFirstViewType::AutoLogin) KQSDKAutoLogin::Show();
    if (firstView == KQSDKFirstViewType::RegisterWithoutLogin) KQSDKRegisterView::Show(true, true);
  });
}

void KQSDKUIHelper::BeginWithBind(const std::string& kqsdkServerUrl, const std::string& appId,
                                  const std::string& username, bool isGuest, KQCallBackString onFinish,
                                  KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, username, isGuest, onFinish, onCancel);
  // Captures nothing: the caller's `onFinish` is kept by Begin and is found again through the flow
  // type.
  const auto done = [](const std::string& failure) { FinishWithSafeCallback(Finish::FinishBind, failure); };
  const auto cancel = [=] { Cancel(Finish::FinishBind, onCancel); };
  Begin(Finish::FinishBind, kqsdkServerUrl, appId, onFinish,
        [=] { KQSDKBindView::Show(username, isGuest, done, cancel); });
}

void KQSDKUIHelper::BeginWithDeleteUser(const std::string& kqsdkServerUrl, const std::string& appId,
                                        const std::string& username, const std::string& address,
                                        KQCallBackString onFinish, KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, username, address, onFinish, onCancel);
  const auto done = [] {
    // Marked before the closing starts, so that the caller's `onFinish` already sees it. There may
    // be no login record at all.
    if (KQSDK::lastLoginRst) KQSDK::lastLoginRst->isDeleting = true;
    FinishWithSafeCallback(Finish::FinishDeleteUser);
  };
  const auto cancel = [=] { Cancel(Finish::FinishDeleteUser, onCancel); };
  Begin(Finish::FinishDeleteUser, kqsdkServerUrl, appId, onFinish,
        [=] { KQSDKDeleteUserView::Show(username, address, done, cancel); });
}

void KQSDKUIHelper::BeginWithCheckRealname(const std::string& kqsdkServerUrl, const std::string& appId,
                                           const std::string& username, const std::string& tips,
                                           bool showClose, KQCallBackString callback) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, username, tips, showClose, callback);
  const auto done = [](const std::string& failure) {
    // Only a passed check shows the tips. Either way the flow ends, and the caller gets `failure`.
    if (failure.empty()) KQSDKRealnameView::ShowExistedTips();
    FinishWithSafeCallback(Finish::FinishCheckRealname, failure);
  };
  Begin(Finish::FinishCheckRealname, kqsdkServerUrl, appId, callback, [=] {
    KQSDKRealnameView::Show(username, tips, showClose, done, Finisher(Finish::FinishCheckRealname));
  });
}

void KQSDKUIHelper::BeginWithModifyPassword(const std::string& kqsdkServerUrl, const std::string& appId,
                                            KQCallBackString callbackFinish) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, callbackFinish);
  Begin(Finish::FinishModifyPassword, kqsdkServerUrl, appId, callbackFinish,
        [] { KQSDKModifyView::Show(true, Finisher(Finish::FinishModifyPassword)); });
}

void KQSDKUIHelper::BeginWithForgetPassword(const std::string& kqsdkServerUrl, const std::string& appId,
                                            KQCallBackString callbackFinish) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, callbackFinish);
  Begin(Finish::FinishForgetPassword, kqsdkServerUrl, appId, callbackFinish,
        [] { KQSDKForgetView::Show(true, Finisher(Finish::FinishForgetPassword)); });
}

void KQSDKUIHelper::BeginWithReportBug(const std::string& kqsdkServerUrl, const std::string& appId,
                                       const std::string& username, KQCallBackString callbackFinish) {
  KQ_PATCHABLE(void, kqsdkServerUrl, appId, username, callbackFinish);
  Begin(Finish::FinishReport, kqsdkServerUrl, appId, callbackFinish,
        [=] { KQSDKReportBugView::Show(username, Finisher(Finish::FinishReport)); });
}

// Common start of the BeginWith methods. A refusal goes straight to this call's `onFinish` and
// changes none of the stored state, which may belong to a flow still running. For a login
// `onFinish` serves only such refusals, as its end is reported through `_callbackFinishLogin`.
void KQSDKUIHelper::Begin(KQSDKFinishType flow, const std::string& url, const std::string& appId,
                          KQCallBackString onFinish, KQCallBackVoid showFirstView) {
  KQ_PATCHABLE(void, flow, url, appId, onFinish, showFirstView);
  OpenScene(url, appId, [=](const std::string& failure, const Ref<KQSDKUIManager>&) {
    if (!failure.empty()) return onFinish(failure);
    // Must precede the two assignments below and `showFirstView`, which sets the login callback.
    ClearCallback();
    _flow = flow;
    _callbackFinish = onFinish;
    showFirstView();
  });
}

void KQSDKUIHelper::Cancel(KQSDKFinishType flow, KQCallBackVoid onCancel) {
  KQ_PATCHABLE(void, flow, onCancel);
  // A closing under way has a callback yet to run; going on would drop it and run `onCancel` as
  // well.
  if (_isClosing) return;
  // Dropped before the closing starts, so that CallFinishCallback no longer has the caller's
  // `onFinish` and `onCancel` takes its place.
  _callbackFinish = nullptr;
  FinishWithSafeCallback(flow);
  onCancel();
}

void KQSDKUIHelper::FinishWithSafeCallback(KQSDKFinishType finishType, const std::string& errmsg,
                                           const Any& backRst) {
  KQ_PATCHABLE(void, finishType, errmsg, backRst);
  // Sets the flag and tests its old value in one step. Two presses of a close button start one
  // unload, and the first call's arguments are the ones that count.
  if (std::exchange(_isClosing, true)) return;
  const std::string& name = KQSDKUIManager::SCENE_NAME;
  // If the scene is already gone there is nothing to unload, and null is passed instead, so the
  // flow still gets finished.
  WaitObj::inst()->Wait(Scenes::Named(name) ? SceneLoader::Unload(name) : nullptr, [=] {
    // Both flags are reset only after the wait. Until then OnSceneDestroyed ignores the scene's
    // end, which keeps the callbacks for the line below, and OpenScene answers "BUSY".
    isOpened = false;
    _isClosing = false;
    CallFinishCallback(finishType, errmsg, backRst);
  });
}

void KQSDKUIHelper::CallFinishCallback(KQSDKFinishType finishType, const std::string& errmsg,
                                       const Any& backRst) {
  KQ_PATCHABLE(void, finishType, errmsg, backRst);
  switch (finishType) {
    // Neither callback runs; the clearing at the end just drops them.
    case Finish::FinishCancel:
      break;
    case Finish::FinishLogin:
      // The result arrives as an Any. One that does not convert to a login record is replaced by
      // an empty Any before it is read.
      _callbackFinishLogin(errmsg, backRst.ConvertTo(TypeOf<std::shared_ptr<LoginResultData>>())
                                       .value_or(Any())
                                       .To<std::shared_ptr<LoginResultData>>());
      break;
    case Finish::FinishBind:
    case Finish::FinishDeleteUser:
    case Finish::FinishCheckRealname:
    case Finish::FinishModifyPassword:
    case Finish::FinishForgetPassword:
    case Finish::FinishReport:
      // These flows share one callback, so the type must match the flow that set it. With `_flow`
      // at FinishBind, an end of type FinishReport calls nobody, yet the callbacks are still
      // cleared.
      if (finishType == _flow) _callbackFinish(errmsg);
      break;
    default:
      // Reached by None and by values without a case. It returns before the clearing, so the
      // callbacks stay until the next flow's Begin clears them.
      return Log::Error("未知结束类型：{}", EnumName(finishType));
  }
  ClearCallback();
}

// Leaves `_flow` as it is; Begin sets it anew for each flow.
void KQSDKUIHelper::ClearCallback() {
  KQ_PATCHABLE(void);
  _callbackFinishLogin = nullptr;
  _callbackFinish = nullptr;
}

// The manager's OnDestroy calls this at the end of each scene. In a normal closing it must do
// nothing, as the callbacks are still to run. Otherwise the flow was cut off, and its callbacks
// are dropped without being called.
void KQSDKUIHelper::OnSceneDestroyed() {
  KQ_PATCHABLE(void);
  if (_isClosing) return;
  isOpened = false;
  ClearCallback();
}

KQ_DESCRIBE(KQSDKUIHelper) {
  // The names are plain texts, so renaming a member in C++ does not rename it here.
  type.Property("SORT_ORDER_LOGIN_VIEW", &KQSDKUIHelper::SORT_ORDER_LOGIN_VIEW);
  type.Property("SORT_ORDER_USER_CENTER", &KQSDKUIHelper::SORT_ORDER_USER_CENTER);
  type.Property("SORT_ORDER_SERVICE", &KQSDKUIHelper::SORT_ORDER_SERVICE);
  type.Property("SORT_ORDER_ALERTINFO", &KQSDKUIHelper::SORT_ORDER_ALERTINFO);
  type.Property("IsBusy", &KQSDKUIHelper::IsBusy);
  type.Method("OpenScene", &KQSDKUIHelper::OpenScene, {"kqsdkServerUrl", "appId", "callback"});
  type.Method("BeginWithLogin", &KQSDKUIHelper::BeginWithLogin,
              {"firstView", "kqsdkServerUrl", "appId", "callbackFinish"});
  type.Method("BeginWithBind", &KQSDKUIHelper::BeginWithBind,
              {"kqsdkServerUrl", "appId", "username", "isGuest", "onFinish", "onCancel"});
  type.Method("BeginWithDeleteUser", &KQSDKUIHelper::BeginWithDeleteUser,
              {"kqsdkServerUrl", "appId", "username", "address", "onFinish", "onCancel"});
  type.Method("BeginWithCheckRealname", &KQSDKUIHelper::BeginWithCheckRealname,
              {"kqsdkServerUrl", "appId", "username", "tips", "showClose", "callback"});
  type.Method("BeginWithModifyPassword", &KQSDKUIHelper::BeginWithModifyPassword,
              {"kqsdkServerUrl", "appId", "callbackFinish"});
  type.Method("BeginWithForgetPassword", &KQSDKUIHelper::BeginWithForgetPassword,
              {"kqsdkServerUrl", "appId", "callbackFinish"});
  type.Method("BeginWithReportBug", &KQSDKUIHelper::BeginWithReportBug,
              {"kqsdkServerUrl", "appId", "username", "callbackFinish"});
  type.Method("FinishWithSafeCallback", &KQSDKUIHelper::FinishWithSafeCallback,
              {"finishType", "errmsg", "backRst"});
  type.Method("ClearCallback", &KQSDKUIHelper::ClearCallback);
}

// All nine values are named. A new one needs an entry here and a case in CallFinishCallback, or it
// ends in the default branch there.
KQ_DESCRIBE(KQSDKFinishType) {
  type.Values({{"None", Finish::None},
               {"FinishCancel", Finish::FinishCancel},
               {"FinishLogin", Finish::FinishLogin},
               {"FinishBind", Finish::FinishBind},
               {"FinishDeleteUser", Finish::FinishDeleteUser},
               {"FinishCheckRealname", Finish::FinishCheckRealname},
               {"FinishModifyPassword", Finish::FinishModifyPassword},
               {"FinishForgetPassword", Finish::FinishForgetPassword},
               {"FinishReport", Finish::FinishReport}});
}

}  // namespace kq
