#pragma once

#include "core/callbacks.h"
#include "ui/alerts/motion/kq_ui_animation.h"

namespace kq {

/// Plays the matching animations at and below an object, and calls back once when all have reported: at once
/// if none matches, and never if one of them is endless. A missing object has no animations.
class KQUIAnimationUtil {
 public:
  static KQUIAnimationUtil& GetInstance();

  void PlaySceneShowAnimation(const Ref<SceneObject>& currentScene, KQCallBackVoid finishCallBack);
  void PlaySceneHideAnimation(const Ref<SceneObject>& currentScene, KQCallBackVoid finishCallBack);
  void PlayDialogShowAnimation(const Ref<SceneObject>& currentDialog, KQCallBackVoid finishCallBack);
  /// The dialog takes no pointer hits from now on.
  void PlayDialogHideAnimation(const Ref<SceneObject>& currentDialog, KQCallBackVoid finishCallBack);
  /// Those whose AnimationStateName is `state`, whatever their play type.
  void PlaySceneCustomAnimation(const Ref<SceneObject>& currentScene, const std::string& state,
                                KQCallBackVoid finishCallBack);

 private:
  void PlayAnimationByType(AnimationPlayType type, const Ref<SceneObject>& animationObject,
                           KQCallBackVoid finishCallBack);
  void PlayAnimationByState(const std::string& state, const Ref<SceneObject>& animationObject,
                            KQCallBackVoid finishCallBack);
};

}  // namespace kq
