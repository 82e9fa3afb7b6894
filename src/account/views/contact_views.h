#pragma once

#include "account/ui_parts.h"
#include "core/callbacks.h"

namespace kq {

/// Binds a phone number or an e-mail address to the account. A guest also chooses a password.
class KQSDKBindView final : public Component {
 public:
  static void Show(const std::string& username, bool isGuest, KQCallBackString onFinish,
                   KQCallBackVoid onCancel);

  void Init(const std::string& username, bool isGuest, KQCallBackString onFinish, KQCallBackVoid onCancel);
  void OnClickNotBind();
  void OnClickGetVerifyCode();
  void OnClickConfirm();

  Ref<InputField> inputUser;
  Ref<InputField> inputAddress;
  Ref<InputField> inputVerifyCode;
  Ref<InputField> inputGuestNewPassword;
  Ref<Text> textGuestNewPassword;

 private:
  std::string _username;
  bool _isGuest = false;
  KQCallBackString _callbackFinish;
  KQCallBackVoid _onCancel;
};

/// Marks the account for deletion, given its password and a code from its bound address.
class KQSDKDeleteUserView final : public Component {
 public:
  static void Show(const std::string& username, const std::string& bindedAddress, KQCallBackVoid onSuccess,
                   KQCallBackVoid onCancel);

  void Init(const std::string& username, const std::string& bindedAddress, KQCallBackVoid onSuccess,
            KQCallBackVoid onCancel);
  /// Says so in the tips line when there is no address.
  bool checkAdress();
  void OnClickGetVerifyCode();
  void OnClickConfirmDelete();
  void OnClickClose();

  Ref<InputField> inputUser;
  Ref<InputField> inputAddress;
  Ref<InputField> inputVerifyCode;
  Ref<InputField> inputPassword;

 private:
  std::string _username;
  std::string _bindedAddress;
  KQCallBackVoid _onSucess;
  KQCallBackVoid _onCancel;
};

}  // namespace kq
