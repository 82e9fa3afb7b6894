#pragma once

#include "account/ui_parts.h"
#include "core/callbacks.h"

namespace kq {

/// What the two views that set a new password share.
class KQSDKPasswordView : public Component {
 public:
  /// `isWithoutLogin`: opened from the user centre, so there is no login view to go back to.
  void Init(bool isWithoutLogin, KQCallBackVoid onFinish);
  void OnClickReturn();
  void Return();

  Ref<InputField> inputUser;
  Ref<InputField> inputPass;

 protected:
  KQSDKPasswordView() = default;

 private:
  bool _isWithoutLogin = false;
  KQCallBackVoid _onFinish;
};

/// Sets a new password, `inputPass`, with a code from the account's bound address.
class KQSDKForgetView final : public KQSDKPasswordView {
 public:
  static void Show(bool isWithoutLogin, KQCallBackVoid onFinish);

  void OnClickGetVerifyCode();
  void OnClickConfirm();

  Ref<InputField> inputVerifyCode;
};

/// Sets a new password, given the old one in `inputPass`.
class KQSDKModifyView final : public KQSDKPasswordView {
 public:
  static void Show(bool isWithoutLogin, KQCallBackVoid onFinish);

  void OnClickConfirm();

  Ref<InputField> inputPassNew1;
  Ref<InputField> inputPassNew2;
};

}  // namespace kq
