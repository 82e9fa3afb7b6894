#pragma once

#include "account/ui_parts.h"
#include "core/callbacks.h"

namespace kq {

class ScrollGridAutoSetup;

class KQSDKLoginLastUserItem final : public Component {
 public:
  static Ref<KQSDKLoginLastUserItem> Show(const Ref<Transform>& parent, const std::string& username,
                                          KQCallBackString onClickItem);

  void Init(const std::string& username, KQCallBackString onClickItem);
  void OnClickItem();

  Ref<Text> usernameText;

 private:
  std::string _username;
  KQCallBackString _onClickItem;
};

/// The accounts that the service has seen on this device, to choose from.
class KQSDKLoginLastUserDialog final : public Component {
  KQ_DESCRIBED(KQSDKLoginLastUserDialog);

 public:
  /// The dialog is empty until Init.
  static Ref<KQSDKLoginLastUserDialog> Create(const Ref<Transform>& parent,
                                              const std::vector<std::string>& usernames);

  void Init(const std::vector<std::string>& usernames, KQCallBackString onClickItem);
  void OnClickClose();
  void Close();

  Ref<Transform> grid;

 private:
  Ref<ScrollGridAutoSetup> _gridSetup;
};

class KQSDKLoginView final : public Component {
 public:
  static void Show();

  void Init();
  /// Fills in the name, and its password if that is saved.
  void fillByServerUsername(const std::string& serverUsername);
  /// The service alone judges what was typed.
  void Login(bool isGuest, bool isDebugQuickNew);

  void OnClickLogin();
  void OnClickLoginGuest();
  void Debug_OnClickLoginQuick();
  void OnClickLastUsers();
  void OnClickRegister();
  void OnClickModify();
  void OnClickForget();

  Ref<InputField> inputUser;
  Ref<InputField> inputPass;
  Ref<SceneObject> debugQuickLoginBtn;

 private:
  void OnChooseLastUser(const std::string& username);

  std::vector<std::string> _lstUsernameRecords;
  Ref<KQSDKLoginLastUserDialog> _lastUserDialog;
};

/// Logs in the account that the service saw last on this device. The service asks for no password here.
class KQSDKAutoLogin final : public Component {
 public:
  static void Show();

  void Init();

  /// Hidden while this view shows.
  Ref<SceneObject> commonBg;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kq
