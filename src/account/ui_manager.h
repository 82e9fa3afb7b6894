#pragma once

#include "account/kq_sdk.h"
#include "engine/base/math/color.h"
#include "engine/scene/scene_object.h"

namespace kq {

class KQSDKLoginAlertLoading;

/// Lets the Tab key step through the input fields and buttons of a view.
class KQSDKTabOperation final : public Component {
 public:
  void ResetItems(const Ref<Transform>& rootObj);
  void SelectObj(const Ref<SceneObject>& obj);

  Ref<SceneObject> rootObj;
  Ref<SceneObject> selectedObj;

 private:
  void OnFrame() override;

  std::vector<Ref<SceneObject>> lstObj;
};

/// The root of the account scene. It shows one view at a time, and sends one request at a time.
class KQSDKUIManager final : public Component {
 public:
  static inline const std::string SCENE_NAME = "KQSDKUICanvas";

  /// Missing while the scene is closed.
  static Ref<KQSDKUIManager> inst();

  void Init(const std::string& kqsdkServerUrl, const std::string& appId);
  std::string appId() const;
  std::string deviceId() const;
  Ref<KQSDKLoginAlertLoading> alertLoading() const;
  Ref<SceneObject> curContent() const;

  void Show(const Ref<SceneObject>& goContent, bool needCloseBtn);
  void HideAll();
  /// Writes to the child "Tips" of the view that is shown. Only the colour tells how it looks.
  void AlertTips(const std::string& msg, bool isError, Color color = Color::Red());
  void OnClickClose();

  /// Shows the spinner meanwhile. A second request fails at once, and the answer to one that has outlived
  /// the scene is dropped.
  void Request(const std::string& rpcCmd, ValueMap& dicReq, KQCallBackCommon callback);
  void RequestGetVerifyCode(const std::string& destAddress, const std::string& username,
                            const std::string& verifyType, KQCallBackCommon callback);
  void RequestLastUsersByDevice(KQCallBackCommon callback);

  /// Once the service has accepted an account: makes the login's record, applies the rules on real names and
  /// minors unless `isWithoutBind`, and ends the flow.
  void DoLoginComplete(const std::string& username, bool isAutoLogin, bool isWithoutBind);

  void SaveLoginCookie(bool isGuest, const std::string& username, const std::string& password);
  /// The lists "usernames" and "passwords"; see SavedAccounts.
  ValueMap GetLoginCookie(bool isGuest);

  static std::string GetHidedPhone(const std::string& phone);

  Ref<SceneObject> ContentLogin;
  Ref<SceneObject> ContentRegister;
  Ref<SceneObject> ContentRegisterVerify;
  Ref<SceneObject> ContentModify;
  Ref<SceneObject> ContentForget;
  Ref<SceneObject> ContentBind;
  Ref<SceneObject> ContentDeleteUser;
  Ref<SceneObject> ContentReportBug;
  Ref<SceneObject> ContentAutoLogin;
  Ref<SceneObject> ContentRealname;
  Ref<SceneObject> BtnClose;
  Ref<KQSDKTabOperation> tabOperation;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void ApplyPlayRules(const std::shared_ptr<LoginResultData>& login);

  static inline Ref<KQSDKUIManager> _inst;
  std::string _kqsdkServerUrl;
  std::string _appId;
  Ref<KQSDKLoginAlertLoading> _alertLoading;
  Ref<SceneObject> _curContent;
  bool _isRequesting = false;
};

}  // namespace kq
