#pragma once

#include "account/ui_parts.h"
#include "core/callbacks.h"

namespace vexa {
class GridLayout;
class Tween;
}  // namespace vexa

namespace kq {

/// The small icon over the game that opens the user centre. Its positions are screen pixels.
class KQSDKLoginFloatIcon final : public Component {
 public:
  static Ref<KQSDKLoginFloatIcon> inst();
  static void Show();
  static void Hide();
  /// Makes the icon faint, or opaque.
  static void SetAlpha(bool needAlpha, bool isImediately, float duration);
  static Vector3 ClampPos(Vector3 pos);
  static void SetDefaultPosistion(Vector3 originPos);

  /// Places the icon, lets it greet the player and fade. It runs when the icon starts.
  void Init();
  void OnClickThis();

  Ref<SceneObject> goContent;

 private:
  void OnStart() override;
  void Greet();

  static inline Ref<KQSDKLoginFloatIcon> _inst;
  static inline Ref<Tween> colorTweener;
  bool _isInRotateAnim = false;
};

/// The user centre: the account that is logged in, and all that can be done with it.
class KQSDKLoginFloatWindow final : public Component {
 public:
  static Ref<KQSDKLoginFloatWindow> inst();
  /// Throws an Error before the first login.
  static void Show();

  void Init();
  void AlertTips(const std::string& tips);
  void RefreshUserInfo();
  void DestroySelf();

  void OnClickClose();
  void OnClickLogout();
  void OnClickDeleteUser();
  void OnClickBind();
  void OnClickServiceInfo();
  void OnClickPrivicy();
  void OnClickBugReport();
  void OnClickModifyPassword();
  void OnClickForgetPassword();

  Ref<Text> textUserInfo;
  Ref<Text> textTips;
  Ref<Text> textBtnDelete;
  Ref<SceneObject> rootOtherGames;
  Ref<SceneObject> gridOtherGames;
  Ref<GridLayout> btnsLayout;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void ListOtherGames();
  void ShowFailure(const std::string& failure);
  void ShowSuccess(const std::string& key);

  static inline Ref<KQSDKLoginFloatWindow> _inst;
};

class KQSDKOtherGameItem final : public Component {
 public:
  static void Show(const Ref<Transform>& parent, const std::string& gameName, const std::string& iconFile,
                   const std::string& url);

  void Init(const std::string& gameName, const std::string& iconFile, const std::string& url);
  void OnClickItem();

  Ref<Text> textName;
  Ref<Image> imgIcon;

 private:
  std::string _url;
};

}  // namespace kq
