#pragma once

#include "account/ui_parts.h"
#include "core/callbacks.h"

namespace vexa {
class Dropdown;
class Toggle;
}  // namespace vexa

namespace kq {

/// The two boxes that a player ticks before registering.
class KQSDKRegisterServiceContent final : public Component {
 public:
  /// Says so in a toast unless both are ticked.
  bool CheckSelected();
  void OnClickServiceInfo();
  void OnClickPrivicy();

  Ref<Toggle> toggleService;
  Ref<Toggle> togglePrivacy;
};

/// There are two: one takes a name, and the other a phone number or e-mail address with its verify code.
class KQSDKRegisterView final : public Component {
 public:
  /// With `isRegisterWithoutLoginBind` there is no way to the login view, and no real-name step afterwards.
  static void Show(bool isVerifyRegister, bool isRegisterWithoutLoginBind);

  void Init(bool isVerifyRegister, bool isRegisterWithoutLoginBind);
  void OnClickReturn();
  void OnClickSwitchRegister();
  void OnClickGetVerifyCode();
  void OnClickConfirm();

  Ref<InputField> inputUser;
  Ref<InputField> inputPass;
  Ref<InputField> inputPass2;
  Ref<InputField> inputVerifyCode;
  Ref<SceneObject> goBtnLogin;
  Ref<KQSDKRegisterServiceContent> serviceCtrl;

 private:
  bool _isVerifyRegister = false;
  bool _isRegisterWithoutLoginBind = false;
};

class KQSDKRealnameView final : public Component {
 public:
  static void Show(const std::string& username, const std::string& tips, bool showClose,
                   KQCallBackString callback, KQCallBackVoid onCancel);
  /// Congratulates the player.
  static void ShowExistedTips();

  void Init(const std::string& username, const std::string& tips, bool showClose, KQCallBackString onFinish,
            KQCallBackVoid onCancel);
  void OnClickClose();
  void OnClickConfirm();

  Ref<InputField> inputName;
  Ref<InputField> inputId;
  Ref<SceneObject> btnClose;

 private:
  std::string _username;
  KQCallBackString _callbackFinish;
  KQCallBackVoid _onCancel;
};

class KQSDKReportBugView final : public Component {
 public:
  static void Show(const std::string& username, KQCallBackVoid onFinish);

  void Init(const std::string& username, KQCallBackVoid onFinish);
  void OnClickSubmit();
  void OnClickClose();

  Ref<Dropdown> selectorType;
  Ref<InputField> inputContent;

 private:
  std::string _username;
  KQCallBackVoid _onFinish;
  /// The last report that was sent, whether or not it arrived.
  std::string _lastContent;
};

}  // namespace kq
