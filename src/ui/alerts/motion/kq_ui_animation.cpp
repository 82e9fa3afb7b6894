/*
 * Plays one chosen animation on an element: a tween, or a state of an Animator. PlayAnimation uses
 * the enum's number as an index into a table of methods that build tweens, and treats the Animator
 * separately. A tween is remembered so that disabling the element can kill it. For an Animator a
 * routine waits for the clip's length and then calls the finish callback.
 */
#include "ui/alerts/motion/kq_ui_animation.h"

#include "engine/anim/animator.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

// Joins the registered name of a value to the method that builds its tween, so that one table
// serves both PlayAnimation and the description of AnimationType.
struct Kind {
  std::string_view name;
  Ref<Tween> (KQUIAnimation::*start)();
};

/// In the order of AnimationType.
constexpr Kind kTweenKinds[] = {
    {"PopIn", &KQUIAnimation::PopInAnimation},
    {"FadeIn", &KQUIAnimation::FadeInAnimation},
    {"LeftIn", &KQUIAnimation::LeftInAnimation},
    {"RightIn", &KQUIAnimation::RightInAnimation},
    {"TopIn", &KQUIAnimation::TopInAnimation},
    {"DownIn", &KQUIAnimation::DownInAnimation},
    {"PopOut", &KQUIAnimation::PopOutAnimation},
    {"FadeOut", &KQUIAnimation::FadeOutAnimation},
    {"LeftOut", &KQUIAnimation::LeftOutAnimation},
    {"RightOut", &KQUIAnimation::RightOutAnimation},
    {"TopOut", &KQUIAnimation::TopOutAnimation},
    {"DownOut", &KQUIAnimation::DownOutAnimation},
    {"Shake", &KQUIAnimation::ShakeAnimation},
    {"Jump", &KQUIAnimation::JumpAnimation},
    {"BreathScale", &KQUIAnimation::BreathScaleAnimation},
    {"Floating", &KQUIAnimation::FloatingAnimation},
    {"FloatingLeftRight", &KQUIAnimation::FloatingLeftRightAnimation},
    {"FloatingRightLeft", &KQUIAnimation::FloatingRightLeftAnimation},
    {"Move", &KQUIAnimation::MoveAnimation},
    {"Rotate", &KQUIAnimation::RotateAnimation},
    {"Flash", &KQUIAnimation::FlashAnimation},
};
// The 21 rows require Custom to be 21, the first value without a tween. This catches a missing row
// but not two rows that are swapped.
static_assert(std::size(kTweenKinds) == static_cast<std::size_t>(AnimationType::Custom));

// Looks for a clip named like the state, so the wait fits only if both names agree. Without a
// controller or a match the result is 0, and the finish callback is not held back.
float LengthOfClip(const Animator& animator, const std::string& name) {
  if (!animator.Controller()) return 0;
  for (const Ref<AnimationClip>& clip : animator.Controller()->Clips()) {
    if (clip->Name() == name) return clip->Length();
  }
  return 0;
}

}  // namespace

// Panel and size are static: one call sets them for all elements, and a later call replaces them.
void KQUIAnimation::InitUIRoot(const Ref<Transform>& in_defaultPanel, Vector3 in_defaultCanvasSize) {
  KQ_PATCHABLE(void, in_defaultPanel, in_defaultCanvasSize);
  defaultPanel = in_defaultPanel;
  defaultCanvasSize = in_defaultCanvasSize;
}

void KQUIAnimation::OnEnable() {
  KQ_PATCHABLE(void, this);
  // The optional stays filled after its tween has ended, so an element plays again on enabling
  // only if it was emptied, as OnDisable does through KillCurrentTween. An Animator leaves it
  // empty and so plays at each enabling.
  if (PlayType == AnimationPlayType::AutoPlay && !_currentTween) PlayAnimation();
}

void KQUIAnimation::OnDisable() {
  KQ_PATCHABLE(void, this);
  if (!AutoKillOnDisable) return;
  if (ChooseAnimationType != AnimationType::Animator) return KillCurrentTween();
  // Only switched off; PlayAnimator enables it again.
  if (_currentAnimator) _currentAnimator->SetEnabled(false);
}

void KQUIAnimation::PlayAnimation() {
  KQ_PATCHABLE(void, this);
  _currentTween.reset();
  const auto kind = static_cast<std::size_t>(ChooseAnimationType);
  // Custom equals the table's size, so it passes the bounds check by and starts nothing.
  if (kind < std::size(kTweenKinds)) {
    const Ref<Tween> tween = (this->*kTweenKinds[kind].start)();
    // A method may build no tween; the optional then stays empty.
    if (tween) _currentTween = tween->InRealTime(IgnoreTimeScale);
  } else if (ChooseAnimationType == AnimationType::Animator) {
    _currentAnimator = PlayAnimator();
  }
}

void KQUIAnimation::KillCurrentTween() {
  KQ_PATCHABLE(void, this);
  // Emptied before the kill, so anything that runs during it already finds no current tween.
  Tween::Kill(std::exchange(_currentTween, std::nullopt).value_or(nullptr));
}

void KQUIAnimation::SetAnimationFinishCallBack(Action<> fnishCallBack) {
  KQ_PATCHABLE(void, this, fnishCallBack);
  _finishCallBack = std::move(fnishCallBack);
}

void KQUIAnimation::AnimatorFinish(const std::string& stateName) {
  KQ_PATCHABLE(void, this, stateName);
}

// The ease shapes the tween itself, while the delay belongs to the sequence around it, so the wait
// is not part of the eased time.
Ref<Sequence> KQUIAnimation::SetNormalSequnce(const Ref<Tween>& tween) {
  KQ_PATCHABLE(Ref<Sequence>, this, tween);
  return SetSequenceDelay(SetEaseOrCurve(tween));
}

Ref<Tween> KQUIAnimation::SetEaseOrCurve(const Ref<Tween>& tween) const {
  KQ_PATCHABLE(Ref<Tween>, this, tween);
  return IsUseZintelEase ? tween->WithEase(ZintelEase) : tween->WithCurve(Curve);
}

Ref<Sequence> KQUIAnimation::SetSequenceDelay(const Ref<Tween>& tween) {
  KQ_PATCHABLE(Ref<Sequence>, this, tween);
  const Ref<Sequence> sequence = Sequence::Create(this);
  sequence->WithDelay(Delay);
  return sequence->Then(tween);
}

// Does nothing while an earlier effect still exists. The local transform is reset so that the
// effect sits at the element's origin with its scale, and index 0 makes it the first child.
void KQUIAnimation::SetEff() {
  KQ_PATCHABLE(void, this);
  if (!Effect || _currentEff) return;
  _currentEff = Instantiate(*Effect, GetTransform());
  Transform& effect = _currentEff->GetTransform();
  effect.SetLocalPosition(Vector3::Zero());
  effect.SetLocalRotation(Quaternion::Identity());
  effect.SetLocalScale(Vector3::One());
  effect.SetSiblingIndex(0);
}

Ref<Animator> KQUIAnimation::PlayAnimator() {
  KQ_PATCHABLE(Ref<Animator>, this);
  Ref<Animator> animator = _currentAnimator ? _currentAnimator : Object().GetComponent<Animator>();
  if (!animator) return nullptr;
  // May be off since OnDisable or since the end of an earlier DelayRun.
  animator->SetEnabled(true);
  animator->Play(AnimationStateName);
  WaitForAnimatorFinish(animator);
  return animator;
}

void KQUIAnimation::WaitForAnimatorFinish(const Ref<Animator>& animator) {
  KQ_PATCHABLE(void, this, animator);
  // A wait left from an earlier play would otherwise report the finish too soon.
  KillAnimator();
  _delayRun = StartRoutine(DelayRun(LengthOfClip(*animator, AnimationStateName)));
}

// Stops only the wait: the Animator itself plays on, but the finish callback for this play does
// not come.
void KQUIAnimation::KillAnimator() {
  KQ_PATCHABLE(void, this);
  std::exchange(_delayRun, {}).Stop();
}

Routine KQUIAnimation::DelayRun(float seconds) {
  KQ_PATCHABLE_ROUTINE(this, seconds);
  co_await Seconds{seconds};
  // Cleared before the callback, so that a filled handle afterwards means that the callback has
  // started a new wait.
  _delayRun = {};
  _finishCallBack();
  // The callback may have played another state, which must not be frozen at its start.
  if (_delayRun || PlayType != AnimationPlayType::AutoPlay || !_currentAnimator) co_return;
  // Only AutoPlay gets here. The state is moved on once more before the Animator is switched off,
  // so that the pose it reaches is the one that stays.
  _currentAnimator->Advance(1);
  if (_currentAnimator) _currentAnimator->SetEnabled(false);
}

KQ_DESCRIBE(AnimationType) {
  int number = 0;
  // The running number gives each row the value of its index, PopIn 0 and Flash 20, the same order
  // by which PlayAnimation looks them up.
  for (const Kind& kind : kTweenKinds) type.Values({{kind.name, static_cast<AnimationType>(number++)}});
  // These two have no method in the table, so they are named by hand.
  type.Values({{"Custom", AnimationType::Custom}, {"Animator", AnimationType::Animator}});
}

KQ_DESCRIBE(AnimationPlayType) {
  using enum AnimationPlayType;
  type.Values({{"AutoPlay", AutoPlay}, {"PlayOnHide", PlayOnHide}, {"Custom", Custom}});
}

// The names are plain strings, so renaming a member does not rename its entry here.
KQ_DESCRIBE(KQUIAnimation) {
  type.Base<Component>();
  type.Field("ChooseAnimationType", &KQUIAnimation::ChooseAnimationType);
  type.Field("Curve", &KQUIAnimation::Curve);
  type.Field("ZintelEase", &KQUIAnimation::ZintelEase);
  type.Field("PlayType", &KQUIAnimation::PlayType);
  type.Field("IsSnapping", &KQUIAnimation::IsSnapping);
  type.Field("IsUseZintelEase", &KQUIAnimation::IsUseZintelEase);
  type.Field("TargetValue", &KQUIAnimation::TargetValue);
  type.Field("Effect", &KQUIAnimation::Effect);
  type.Field("AnimationDuration", &KQUIAnimation::AnimationDuration);
  type.Field("LoopInterval", &KQUIAnimation::LoopInterval);
  type.Field("Delay", &KQUIAnimation::Delay);
  type.Field("IsWordSpace", &KQUIAnimation::IsWordSpace);
  type.Field("IsOutOfScreen", &KQUIAnimation::IsOutOfScreen);
  type.Field("IgnoreTimeScale", &KQUIAnimation::IgnoreTimeScale);
  type.Field("AutoKillOnDisable", &KQUIAnimation::AutoKillOnDisable);
  type.Field("IsLoop", &KQUIAnimation::IsLoop);
  type.Field("AnimationStateName", &KQUIAnimation::AnimationStateName);
  type.Method("InitUIRoot", &KQUIAnimation::InitUIRoot, {"in_defaultPanel", "in_defaultCanvasSize"});
  type.Method("PlayAnimation", &KQUIAnimation::PlayAnimation);
  type.Method("KillCurrentTween", &KQUIAnimation::KillCurrentTween);
  type.Method("KillAnimator", &KQUIAnimation::KillAnimator);
  type.Method("SetAnimationFinishCallBack", &KQUIAnimation::SetAnimationFinishCallBack, {"fnishCallBack"});
  type.Method("AnimatorFinish", &KQUIAnimation::AnimatorFinish, {"stateName"});
  type.Method("SetNormalSequnce", &KQUIAnimation::SetNormalSequnce, {"tween"});
}

}  // namespace kq
