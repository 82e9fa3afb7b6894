#pragma once

#include <string>

#include "core/kq.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/motions.h"

namespace vexa {
class Animator;
}

namespace kq {

/// Templates store these numbers.
enum class AnimationType {
  PopIn,
  FadeIn,
  LeftIn,
  RightIn,
  TopIn,
  DownIn,
  PopOut,
  FadeOut,
  LeftOut,
  RightOut,
  TopOut,
  DownOut,
  Shake,
  Jump,
  BreathScale,
  Floating,
  FloatingLeftRight,
  FloatingRightLeft,
  Move,
  Rotate,
  Flash,
  /// Nothing.
  Custom,
  /// A state of the object's animator.
  Animator,
};

enum class AnimationPlayType {
  /// Plays when it is enabled, and in show groups.
  AutoPlay,
  /// Plays in hide groups.
  PlayOnHide,
  Custom,
};

/// Animates its object in one of the fixed ways, each time from wherever the object then is.
///
/// Entrances, exits, Move, Rotate and Animator report their end to the finish callback; the idle kinds, from
/// Shake to the Floating ones and Flash, never do.
class KQUIAnimation final : public Component {
 public:
  /// What IsOutOfScreen measures against: the root panel, and its size in its own units.
  static void InitUIRoot(const Ref<Transform>& in_defaultPanel, Vector3 in_defaultCanvasSize);

  /// An earlier play is not stopped.
  void PlayAnimation();
  void KillCurrentTween();
  /// Stops waiting for the animator's clip, without a report.
  void KillAnimator();
  /// It stays for later plays, except that FadeOut uses it up.
  void SetAnimationFinishCallBack(Action<> fnishCallBack);
  /// For clip events that name it; the end of a clip is told by its length.
  void AnimatorFinish(const std::string& stateName);
  /// Gives the tween this component's ease, and returns a sequence that plays it after Delay.
  Ref<Sequence> SetNormalSequnce(const Ref<Tween>& tween);

  // Each starts its kind.
  Ref<Tween> PopInAnimation();
  Ref<Tween> FadeInAnimation();
  Ref<Tween> LeftInAnimation();
  Ref<Tween> RightInAnimation();
  Ref<Tween> TopInAnimation();
  Ref<Tween> DownInAnimation();
  Ref<Tween> PopOutAnimation();
  Ref<Tween> FadeOutAnimation();
  Ref<Tween> LeftOutAnimation();
  Ref<Tween> RightOutAnimation();
  Ref<Tween> TopOutAnimation();
  Ref<Tween> DownOutAnimation();
  Ref<Tween> ShakeAnimation();
  Ref<Tween> JumpAnimation();
  Ref<Tween> BreathScaleAnimation();
  Ref<Tween> FloatingAnimation();
  Ref<Tween> FloatingLeftRightAnimation();
  Ref<Tween> FloatingRightLeftAnimation();
  Ref<Tween> MoveAnimation();
  Ref<Tween> RotateAnimation();
  Ref<Tween> FlashAnimation();
  Ref<Animator> PlayAnimator();

  AnimationType ChooseAnimationType = AnimationType::Custom;
  AnimationPlayType PlayType = AnimationPlayType::AutoPlay;
  /// Whether ZintelEase counts, or Curve.
  bool IsUseZintelEase = true;
  Ease ZintelEase = Ease::InOutQuad;
  vexa::Curve Curve = vexa::Curve::EaseInOut(0, 0, 1, 1);
  /// For Move and Rotate: an offset, or with IsSnapping the goal itself.
  Vector3 TargetValue;
  bool IsSnapping = false;
  /// A template that the idle kinds, except Flash, put beneath the object's children.
  Ref<SceneObject> Effect;
  float AnimationDuration = 0.5f;
  /// The pause after each shake and each jump.
  float LoopInterval = 1;
  /// Exits and idle kinds have none.
  float Delay = 0;
  /// Whether an entrance moves in world space, along the object's own axes, or in the parent's space.
  bool IsWordSpace = true;
  /// Whether entrances and exits reach beyond the edge of the screen.
  bool IsOutOfScreen = false;
  bool IgnoreTimeScale = false;
  bool AutoKillOnDisable = true;
  /// For Jump.
  bool IsLoop = true;
  /// The animator's state and clip, and the key by which state groups choose.
  std::string AnimationStateName;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<Tween> SetEaseOrCurve(const Ref<Tween>& tween) const;
  Ref<Sequence> SetSequenceDelay(const Ref<Tween>& tween);
  void SetEff();
  Ref<Tween> Float(Axis axis, float reach);

  /// Of the object together with its children.
  Vector3 Size() const;
  float GetLeftBoundryDis() const;
  float GetRightBoundryDis() const;
  float GetTopBoundryDis() const;
  float GetDownBoundryDis() const;
  /// `side` is a unit vector that points at that edge.
  float CalculateDisToScreenBoundry(Vector3 side) const;
  Ref<Tween> MoveIn(Vector3 offset);
  Ref<Tween> MoveInByWorldSpace(Vector3 offset);
  Ref<Tween> MoveInByLocalSpace(Vector3 offset);
  Ref<Tween> MoveOut(Vector3 offset);

  void WaitForAnimatorFinish(const Ref<Animator>& animator);
  Routine DelayRun(float seconds);

  static inline Ref<Transform> defaultPanel;
  static inline Vector3 defaultCanvasSize;

  /// What PopIn grows to.
  Vector3 myLocalScale = Vector3::One();
  Ref<SceneObject> _currentEff;
  /// Held even after the tween has ended, which keeps an enabling from playing it again.
  std::optional<Ref<Tween>> _currentTween;
  Action<> _finishCallBack;
  Ref<Animator> _currentAnimator;
  RoutineHandle _delayRun;
};

}  // namespace kq
