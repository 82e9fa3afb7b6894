#pragma once

#include <string>

#include "core/callbacks.h"
#include "engine/scene/scene_object.h"

namespace vexa {
class Text;
}

namespace kq {

/// Slides in from the right with the name of an achievement, stays two seconds and slides out.
class AlertAchievement final : public Component {
 public:
  /// A new one at each call.
  static Ref<AlertAchievement> GetInstance();

  void Show(const std::string& name, KQCallBackVoid callBackDestory);

  Ref<Text> labelText;
  Ref<Transform> panel;
  /// The art for Japanese, and that for every other language.
  Ref<SceneObject> JpImg;
  Ref<SceneObject> CnImg;
};

/// The play-time notice for minors, which stays until the player closes it.
class AlertAntiAddictionBoxCtrl final : public Component {
 public:
  /// A new one at each call; above the account panels while their scene is loaded.
  static Ref<AlertAntiAddictionBoxCtrl> GetInstance();

  void Show(const std::string& msg, KQCallBackVoid callBackDestory);
  /// The template wires its close control to this.
  void EndAnimDestroy();

  Ref<Text> TitleText;

 private:
  KQCallBackVoid _callBackDestory;
};

/// A message from the server at the top of the screen, which stays until the player closes it.
class AlertPush final : public Component {
 public:
  static Ref<AlertPush> inst();

  void Show(bool isShow, const std::string& msg = "");
  void OnClickClose();

  Ref<SceneObject> bg1;
  Ref<SceneObject> bg2;
  Ref<SceneObject> bg3;
  Ref<Text> labelText;

 private:
  static inline Ref<AlertPush> _inst;
};

}  // namespace kq
