#pragma once

#include "account/ui_parts.h"
#include "core/callbacks.h"

namespace kq {

/// The SDK's toast. It stays for three seconds after its last text, and a click may start a flow.
class KQSDKLoginAlertInfo final : public Component {
 public:
  static void Show(const std::string& info, KQCallBackVoid onClick);
  static void ShowAlertBind(const std::string& kqsdkServerUrl, const std::string& appId,
                            const std::string& username, bool isGuest);
  static void ShowAlertRealname(const std::string& kqsdkServerUrl, const std::string& appId,
                                const std::string& username, const std::string& info);

  void Init(const std::string& info, KQCallBackVoid onClick);
  void OnClickThis();

  Ref<SceneObject> goContent;
  Ref<Text> textInfo;

 private:
  void SlideIn();
  Routine Dismiss();

  /// Not one that is leaving.
  static inline Ref<KQSDKLoginAlertInfo> _inst;
  RoutineHandle _tempCor;
  KQCallBackVoid _onClick;
};

/// The account scene's spinner, which shows while any of its tokens is held.
class KQSDKLoginAlertLoading final : public Component {
 public:
  static Ref<KQSDKLoginAlertLoading> Create(const Ref<Transform>& parent);

  std::string ShowLoading();
  void HideLoading(const std::string& uuid);
  void HideLoadingForce();

  Ref<SceneObject> goImg;

 private:
  void OnPhysicsStep() override;

  std::vector<std::string> _dicWaitUUID;
};

enum class KQSDKLoginAlertServiceType {
  /// Both pages, until the player has accepted them once on this device.
  All,
  ServiceInfo,
  Privacy,
};

/// The terms of service and the privacy policy.
class KQSDKLoginAlertService final : public Component {
 public:
  /// The callback learns whether they were accepted. Accepting never waits for the reading, `forceRead` or
  /// not.
  static void Show(KQSDKLoginAlertServiceType type, bool forceRead, KQCallBackBool callback);

  void OnClickOK();
  void OnClickClose();

  Ref<SceneObject> content1;
  Ref<SceneObject> content2;

 private:
  void ShowStep(int step);
  void Close(bool accepted);

  KQSDKLoginAlertServiceType _type = KQSDKLoginAlertServiceType::All;
  KQCallBackBool _callback;
  int _step = 1;
};

/// Tells a guest how many minutes are left. It holds the common busy overlay while it is up.
class KQSDKLoginAlertGuestMode final : public Component {
 public:
  static Ref<KQSDKLoginAlertGuestMode> inst();
  static void Show(const std::string& kqsdkServerUrl, const std::string& appId, const std::string& username,
                   bool isGuest, bool needBind);

  void OnClickClose();
  void OnClickCheckRealname();

  Ref<Text> textTips;

 private:
  void Close();
  /// Outlives the notice.
  KQCallBackVoid BindOffer() const;

  static inline Ref<KQSDKLoginAlertGuestMode> _inst;
  std::string _kqsdkServerUrl;
  std::string _appId;
  std::string _username;
  bool _isGuest = false;
  bool _needBind = false;
  std::string uuid;
};

/// Begins the real-name flow. A failure is logged and shown in a dialog.
void BeginRealnameOffer(const std::string& url, const std::string& appId, const std::string& username,
                        bool showClose, KQCallBackVoid onSuccess = nullptr);

}  // namespace kq
