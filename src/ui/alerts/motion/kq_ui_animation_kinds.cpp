/*
 * Starts the entrances, exits and idle motions, with the arithmetic behind the slides. An entrance
 * first puts the object into its start state, then runs through SetNormalSequnce, so the object
 * waits in that state while Delay lasts. Exits go through SetEaseOrCurve alone. The slides share
 * one path: the distance to the screen edge plus the object's own size makes an offset, which
 * MoveIn subtracts from the resting place and MoveOut adds to the current one. Entrances and exits
 * report through _finishCallBack, which has to be set before they start.
 */
#include "engine/base/log.h"
#include "engine/ui/canvas/rect_space.h"
#include "engine/ui/ui_tweens.h"
#include "ui/alerts/motion/kq_ui_animation.h"

namespace kq {
namespace {

Ref<CanvasGroup> GroupWithAlpha(SceneObject& object, float alpha) {
  Ref<CanvasGroup> group = object.GetOrAddComponent<CanvasGroup>();
  group->SetAlpha(alpha);
  return group;
}

}  // namespace

Ref<Tween> KQUIAnimation::PopInAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  Transform& self = GetTransform();
  // A zero scale, as PopOut leaves it, is not taken as the goal. Once an entrance has seen a scale
  // of 0.8, a replay after PopOut finds zero and still grows to 0.8.
  if (self.LocalScale() != Vector3::Zero() && self.LocalScale() != Vector3::One())
    myLocalScale = self.LocalScale();
  self.SetLocalScale(Vector3::Zero());
  return SetNormalSequnce(TweenScale(self, myLocalScale, AnimationDuration))->WhenComplete(_finishCallBack);
}

Ref<Tween> KQUIAnimation::FadeInAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return SetNormalSequnce(TweenAlpha(GroupWithAlpha(Object(), 0), 1, AnimationDuration))
      ->WhenComplete(_finishCallBack);
}

Ref<Tween> KQUIAnimation::LeftInAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return MoveIn({GetLeftBoundryDis() + Size().x, 0, 0});
}

Ref<Tween> KQUIAnimation::RightInAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return MoveIn({-(GetRightBoundryDis() + Size().x), 0, 0});
}

Ref<Tween> KQUIAnimation::TopInAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return MoveIn({0, -(GetTopBoundryDis() + Size().y), 0});
}

Ref<Tween> KQUIAnimation::DownInAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return MoveIn({0, GetDownBoundryDis() + Size().y, 0});
}

Ref<Tween> KQUIAnimation::PopOutAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return SetEaseOrCurve(TweenScale(GetTransform(), Vector3::Zero(), AnimationDuration))
      ->WhenComplete(_finishCallBack);
}

Ref<Tween> KQUIAnimation::FadeOutAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  // Whoever waits for a dialog to fade must hear of it even if the fade is cut short.
  const Action<> report{this, [this] { std::exchange(_finishCallBack, nullptr)(); }};
  // Completion and kill share one report, which empties _finishCallBack before it calls what was
  // there, so a kill after completion does not call it again. The field is read only at that
  // moment, so a callback set during the fade is the one that gets called.
  return SetEaseOrCurve(TweenAlpha(GroupWithAlpha(Object(), 1), 0, AnimationDuration))
      ->WhenComplete(report)
      ->WhenKilled(report);
}

Ref<Tween> KQUIAnimation::LeftOutAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return MoveOut({-(GetLeftBoundryDis() + Size().x), 0, 0});
}

Ref<Tween> KQUIAnimation::RightOutAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return MoveOut({GetRightBoundryDis() + Size().x, 0, 0});
}

Ref<Tween> KQUIAnimation::TopOutAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return MoveOut({0, GetTopBoundryDis() + Size().y, 0});
}

Ref<Tween> KQUIAnimation::DownOutAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return MoveOut({0, -(GetDownBoundryDis() + Size().y), 0});
}

Ref<Tween> KQUIAnimation::ShakeAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  SetEff();
  // Only z has a strength. One round is 1 second of shaking plus LoopInterval, so 2 seconds by
  // default; AnimationDuration and the chosen ease play no part.
  const Shake shake{.strength = {0, 0, 30}, .vibrato = 10, .randomness = 90, .fadeOut = false};
  return Sequence::Create(this)
      ->Then(TweenShakeRotation(GetTransform(), shake, 1))
      ->ThenWait(LoopInterval)
      ->WithLoops(Tween::kForever);
}

Ref<Tween> KQUIAnimation::JumpAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  SetEff();
  Transform& self = GetTransform();
  // The goal is the place where the object already stands, so it lands where it took off.
  const Ref<Sequence> jump =
      Sequence::Create(this)->Then(TweenLocalJump(self, self.LocalPosition(), 20, 1, AnimationDuration));
  // Without IsLoop it jumps once and still reports nothing, so a group that waits for it is never
  // done.
  if (IsLoop) jump->ThenWait(LoopInterval)->WithLoops(Tween::kForever);
  return SetEaseOrCurve(jump);
}

Ref<Tween> KQUIAnimation::BreathScaleAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  SetEff();
  const auto scale = [this](float factor, float seconds) {
    return TweenScale(GetTransform(), Vector3::One() * factor, seconds)->WithEase(Ease::Linear);
  };
  // The factors are absolute scales, not multiples of the object's own. From 1 to 1.2, down to 0.8
  // and back to 1 in 1, 2 and 1 seconds is a steady 0.2 per second, and ending at 1 lets the next
  // round begin without a jump.
  return Sequence::Create(this)
      ->Then(scale(1.2f, 1))
      ->Then(scale(0.8f, 2))
      ->Then(scale(1, 1))
      ->WithLoops(Tween::kForever);
}

Ref<Tween> KQUIAnimation::FloatingAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return Float(Axis::Y, 20);
}

Ref<Tween> KQUIAnimation::FloatingLeftRightAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return Float(Axis::X, 20);
}

Ref<Tween> KQUIAnimation::FloatingRightLeftAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return Float(Axis::X, -20);
}

// The current place becomes the middle of the swing, and the object is moved to one end at once.
// From y = 100 with a reach of 20 it swings between 80 and 120, 2 seconds each way. A negative
// reach starts at the other end.
Ref<Tween> KQUIAnimation::Float(Axis axis, float reach) {
  KQ_PATCHABLE(Ref<Tween>, this, axis, reach);
  SetEff();
  Vector3 start = GetTransform().LocalPosition();
  const float middle = start[static_cast<int>(axis)];
  start[static_cast<int>(axis)] = middle - reach;
  GetTransform().SetLocalPosition(start);
  return TweenLocalPosition(GetTransform(), axis, middle + reach, 2)
      ->WithEase(Ease::InOutQuad)
      ->WithLoops(Tween::kForever, LoopMode::Yoyo);
}

Ref<Tween> KQUIAnimation::MoveAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  Transform& self = GetTransform();
  Vector3 goal = self.Position() + self.TransformVector(TargetValue);
  // With IsSnapping, TargetValue is a point in the parent's space, or in world space for an object
  // without a parent. Either way the goal is a fixed world position from here on.
  if (IsSnapping) goal = self.Parent() ? self.Parent()->TransformPoint(TargetValue) : TargetValue;
  return SetNormalSequnce(TweenPosition(self, goal, AnimationDuration))->WhenComplete(_finishCallBack);
}

Ref<Tween> KQUIAnimation::RotateAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  // From 30 degrees about z, a TargetValue of 90 leads to 120, or with IsSnapping to 90.
  const Vector3 goal = IsSnapping ? TargetValue : GetTransform().LocalEulerAngles() + TargetValue;
  return SetNormalSequnce(TweenRotation(GetTransform(), goal, AnimationDuration))
      ->WhenComplete(_finishCallBack);
}

Ref<Tween> KQUIAnimation::FlashAnimation() {
  KQ_PATCHABLE(Ref<Tween>, this);
  return TweenAlpha(GroupWithAlpha(Object(), 0), 1, 1)
      ->WithEase(Ease::InOutQuad)
      ->WithLoops(Tween::kForever, LoopMode::Yoyo);
}

Vector3 KQUIAnimation::Size() const {
  KQ_PATCHABLE(Vector3, this);
  return RectSpace::RelativeBounds(GetTransform()).Size();
}

float KQUIAnimation::GetLeftBoundryDis() const {
  KQ_PATCHABLE(float, this);
  return CalculateDisToScreenBoundry(-Vector3::Right());
}

float KQUIAnimation::GetRightBoundryDis() const {
  KQ_PATCHABLE(float, this);
  return CalculateDisToScreenBoundry(Vector3::Right());
}

float KQUIAnimation::GetTopBoundryDis() const {
  KQ_PATCHABLE(float, this);
  return CalculateDisToScreenBoundry(Vector3::Up());
}

float KQUIAnimation::GetDownBoundryDis() const {
  KQ_PATCHABLE(float, this);
  return CalculateDisToScreenBoundry(-Vector3::Up());
}

// Returning zero still leaves the slides the object's own size to travel, so they play, only
// shorter.
float KQUIAnimation::CalculateDisToScreenBoundry(Vector3 side) const {
  KQ_PATCHABLE(float, this, side);
  if (!IsOutOfScreen) return 0;
  if (!defaultPanel) {
    Log::Warning("\"{}\" cannot find the edge of the screen before KQUIAnimation.InitUIRoot", Name());
    return 0;
  }
  // This takes the object's position as its centre and the panel's origin as the panel's centre.
  // On a panel 1000 wide, a centred, unscaled object 200 wide has its right edge at 100 and the
  // panel's at 500: the gap is 400. RightIn adds the width and starts 600 to the right, where the
  // object's left edge just meets the panel's.
  const Vector3 ownEdge = defaultPanel->InverseTransformPoint(GetTransform().Position()) + side * Size() / 2;
  return Distance(side * defaultCanvasSize / 2, ownEdge);
}

Ref<Tween> KQUIAnimation::MoveIn(Vector3 offset) {
  KQ_PATCHABLE(Ref<Tween>, this, offset);
  const Ref<Tween> move = IsWordSpace ? MoveInByWorldSpace(offset) : MoveInByLocalSpace(offset);
  return SetNormalSequnce(move)->WhenComplete(_finishCallBack);
}

Ref<Tween> KQUIAnimation::MoveInByWorldSpace(Vector3 offset) {
  KQ_PATCHABLE(Ref<Tween>, this, offset);
  Transform& self = GetTransform();
  const Vector3 rest = self.Position();
  // The offset follows the object's own axes, while the goal is a fixed world position, which does
  // not move along with the parent.
  self.SetPosition(rest - self.TransformVector(offset));
  return TweenPosition(self, rest, AnimationDuration);
}

Ref<Tween> KQUIAnimation::MoveInByLocalSpace(Vector3 offset) {
  KQ_PATCHABLE(Ref<Tween>, this, offset);
  Transform& self = GetTransform();
  const Vector3 rest = self.LocalPosition();
  // Here the offset follows the parent's axes, and the goal stays relative to the parent.
  self.SetLocalPosition(rest - offset);
  return TweenLocalPosition(self, rest, AnimationDuration);
}

// IsWordSpace has no say here. An entrance played afterwards takes the place reached here as its
// rest, since MoveIn reads the position anew.
Ref<Tween> KQUIAnimation::MoveOut(Vector3 offset) {
  KQ_PATCHABLE(Ref<Tween>, this, offset);
  Transform& self = GetTransform();
  const Vector3 goal = self.Position() + self.TransformVector(offset);
  return SetEaseOrCurve(TweenPosition(self, goal, AnimationDuration))->WhenComplete(_finishCallBack);
}

}  // namespace kq
