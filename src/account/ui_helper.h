#pragma once

#include "account/kq_sdk.h"
#include "engine/base/registry/any.h"

namespace kq {

/// 6 is reserved.
enum class KQSDKFinishType {
  None = 0,
  FinishCancel = 1,
  FinishLogin = 2,
  FinishBind = 3,
  FinishDeleteUser = 4,
  FinishCheckRealname = 5,
  FinishModifyPassword = 7,
  FinishForgetPassword = 8,
  FinishReport = 9,
};

/// Takes why the login failed, or an empty text and its record.
using CallbackKQSDKLoginCompleted =
    Callback<"CallbackKQSDKLoginCompleted", void(const std::string&, const std::shared_ptr<LoginResultData>&),
             "errmsg, loginRst">;

class KQSDKUIManager;

/// Runs the flows of the account scene, one at a time. A flow loads the scene, shows its views, unloads the
/// scene, and only then calls its caller back: with "BUSY" if another flow holds the scene, and not at all
/// if the player presses the scene's close button.
class KQSDKUIHelper {
 public:
  using SceneCallback = Action<const std::string&, const Ref<KQSDKUIManager>&>;

  static inline int SORT_ORDER_LOGIN_VIEW = 200;
  static inline int SORT_ORDER_USER_CENTER = 100;
  static inline int SORT_ORDER_SERVICE = 800;
  static inline int SORT_ORDER_ALERTINFO = 999;

  /// From the asking for the scene until its unload has finished.
  static bool IsBusy();
  static void OpenScene(const std::string& kqsdkServerUrl, const std::string& appId, SceneCallback callback);

  static void BeginWithLogin(KQSDKFirstViewType firstView, const std::string& kqsdkServerUrl,
                             const std::string& appId, CallbackKQSDKLoginCompleted callbackFinish);
  /// `onCancel` runs at once and in place of `onFinish`, while the scene is still there.
  static void BeginWithBind(const std::string& kqsdkServerUrl, const std::string& appId,
                            const std::string& username, bool isGuest, KQCallBackString onFinish,
                            KQCallBackVoid onCancel);
  static void BeginWithDeleteUser(const std::string& kqsdkServerUrl, const std::string& appId,
                                  const std::string& username, const std::string& address,
                                  KQCallBackString onFinish, KQCallBackVoid onCancel);
  /// Giving up is no failure here: `needCheckRealname` of the last login tells how it went.
  static void BeginWithCheckRealname(const std::string& kqsdkServerUrl, const std::string& appId,
                                     const std::string& username, const std::string& tips, bool showClose,
                                     KQCallBackString callback);
  static void BeginWithModifyPassword(const std::string& kqsdkServerUrl, const std::string& appId,
                                      KQCallBackString callbackFinish);
  static void BeginWithForgetPassword(const std::string& kqsdkServerUrl, const std::string& appId,
                                      KQCallBackString callbackFinish);
  static void BeginWithReportBug(const std::string& kqsdkServerUrl, const std::string& appId,
                                 const std::string& username, KQCallBackString callbackFinish);

  /// Ends the flow. While it is ending, further calls change nothing.
  static void FinishWithSafeCallback(KQSDKFinishType finishType, const std::string& errmsg = {},
                                     const Any& backRst = {});
  static void ClearCallback();

 private:
  friend class KQSDKUIManager;

  static void Begin(KQSDKFinishType flow, const std::string& url, const std::string& appId,
                    KQCallBackString onFinish, KQCallBackVoid showFirstView);
  static void Cancel(KQSDKFinishType flow, KQCallBackVoid onCancel);
  static void CallFinishCallback(KQSDKFinishType finishType, const std::string& errmsg, const Any& backRst);
  /// Frees the SDK for the next flow when the game has unloaded the scene under this one.
  static void OnSceneDestroyed();

  static inline bool isOpened = false;
  static inline bool _isClosing = false;
  static inline CallbackKQSDKLoginCompleted _callbackFinishLogin;
  /// Any other flow, and its callback.
  static inline KQSDKFinishType _flow = KQSDKFinishType::None;
  static inline KQCallBackString _callbackFinish;
};

}  // namespace kq
