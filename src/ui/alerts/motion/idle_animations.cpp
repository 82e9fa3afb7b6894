/*
 * Moves, turns and fades interface elements without outside help. Some components advance a value
 * by hand from the frame's time, others hand the motion over to tweens. Those built on
 * PausingAnimation ask IsPausing at each frame, do nothing while it is true, and call StartPause
 * when a bout is over.
 */
#include "ui/alerts/motion/idle_animations.h"

#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/tween/motions.h"

namespace kq {
namespace {

/// Moves `value` by one frame, at the speed that crosses the range in `seconds`. True at either end.
bool Sweep(float& value, bool rising, float min, float max, float seconds) {
  // A range of 0 to 1 in 2 seconds gives a step of 0.05 for a frame of 0.1 seconds. A duration of
  // zero or less takes the whole range in one step and avoids the division.
  const float step = seconds > 0 ? Time::Delta() * (max - min) / seconds : max - min;
  // The clamp makes the value land exactly on min or max, so the comparisons below are reliable
  // for floats.
  value = std::max(min, std::min(value + (rising ? step : -step), max));
  return value <= min || value >= max;
}

}  // namespace

// One float holds the state: kNotPausing while a bout runs, otherwise the time rested so far. Tick
// and interval both start at 0, so the first call finds the pause already over and lets the
// animation begin. The length of the next pause is drawn when the present one ends.
bool PausingAnimation::IsPausing() {
  KQ_PATCHABLE(bool, this);
  if (_intervalTick == kNotPausing) return false;
  if (_intervalTick < _curInterval) {
    _intervalTick += Time::Delta();
    return true;
  }
  _curInterval = Random::Range(minInterval, maxInterval);
  _intervalTick = kNotPausing;
  return false;
}

void PausingAnimation::StartPause() {
  KQ_PATCHABLE(void, this);
  _intervalTick = 0;
}

void UIAnim_Breath::OnEnable() {
  KQ_PATCHABLE(void, this);
  Capture();
}

// Runs on enabling and whenever includeChildren changes; graphics added in between are not picked
// up. OnFrame replaces the alpha of the captured colours, so capturing in the middle of a fade
// does no harm.
void UIAnim_Breath::Capture() {
  KQ_PATCHABLE(void, this);
  _lastIncludeChildren = includeChildren;
  _uis.clear();
  for (const Ref<Graphic>& graphic :
       includeChildren ? Object().GetComponentsInChildren<Graphic>() : Object().GetComponents<Graphic>())
    _uis.emplace_back(graphic, graphic->GetColor());
  DrawDuration();
  StartGroup();
}

void UIAnim_Breath::DrawDuration() {
  KQ_PATCHABLE(void, this);
  // A negative draw becomes 0, which Sweep takes as a jump to the other end.
  _curDuration = std::max(0.0f, Random::Range(minDuration, maxDuraiton));
}

void UIAnim_Breath::StartGroup() {
  KQ_PATCHABLE(void, this);
  _countTick = 0;
  // The integer range excludes its upper end, hence the + 1: counts of 1 and 3 give Range(1, 4),
  // so 1, 2 or 3. The cap keeps the addition from overflowing.
  _randomCount = Random::Range(minCount, std::min(maxCount, INT32_MAX - 1) + 1);
}

void UIAnim_Breath::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (includeChildren != _lastIncludeChildren) Capture();
  if (IsPausing()) return;
  const bool atEnd = Sweep(_alpha, _add, minAlpha, maxAlpha, _curDuration);
  for (const auto& [graphic, color] : _uis) {
    // A graphic may have been destroyed since it was captured.
    if (graphic) graphic->SetColor(color.WithAlpha(_alpha));
  }
  if (!atEnd) return;

  _add = !_add;
  DrawDuration();
  // A breath counts when the top is reached, which is when _add has just turned false. With a
  // count of 2 the pause begins at the second arrival there.
  if (_add || ++_countTick < _randomCount) return;
  StartPause();
  StartGroup();
}

void UIAnim_Shake::OnFrame() {
  KQ_PATCHABLE(void, this);
  // While a shake runs IsPausing is false, so _shaking is what prevents a second one on top. The
  // pause starts only when the tween completes.
  if (IsPausing() || _shaking) return;
  const float seconds = Random::Range(minDuration, maxDuration);
  // One random strength is used for all three axes.
  const Shake shake{Vector3::One() * Random::Range(minStrength, maxStrength),
                    Random::Range(minVibrato, maxVibrato)};
  // A shake ends exactly where it began within its parent, also if that has moved meanwhile.
  _shaking =
      TweenShakePosition(GetTransform(), shake, seconds)->WhenComplete({this, [this] { StartPause(); }});
}

void UIAnim_Wag::OnEnable() {
  KQ_PATCHABLE(void, this);
  _originRotation = GetTransform().LocalEulerAngles();
}

void UIAnim_Wag::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (IsPausing()) return;
  const bool atEnd = Sweep(_angle, _add, minAngle, maxAngle, duration);
  // Built from the rotation stored on enabling and not from the current one, so the angle does not
  // add up from frame to frame.
  GetTransform().SetLocalEulerAngles(_originRotation + Vector3{0, 0, _angle});
  if (!atEnd) return;
  StartPause();
  _add = !_add;
}

void UIAnim_Rotate::OnStart() {
  KQ_PATCHABLE(void, this);
  _rotation = GetTransform().LocalEulerAngles();
}

void UIAnim_Rotate::OnFrame() {
  KQ_PATCHABLE(void, this);
  // Repeat keeps the angle within one turn: at 0.5 degrees a step of 1 gives 359.5. The angles are
  // kept in _rotation, so a rotation set from elsewhere is overwritten at the next frame.
  _rotation.z = Repeat(_rotation.z - Time::Delta() * speed, 360);
  GetTransform().SetLocalEulerAngles(_rotation);
}

void UIRotate::OnPhysicsStep() {
  KQ_PATCHABLE(void, this);
  // Reads the angles back each time, so it carries on from a rotation set elsewhere.
  GetTransform().SetLocalEulerAngles(GetTransform().LocalEulerAngles() - Vector3{0, 0, 5});
}

void UIAnim_PingPong::OnStart() {
  KQ_PATCHABLE(void, this);
  const RectTransform& rect = GetRectTransform();
  // Mixes two spaces: x and y are the anchored position, z is the local one. The restart in
  // OnFrame has to take them apart again.
  _originPos = WithZ(rect.AnchoredPosition(), rect.LocalPosition().z);
}

void UIAnim_PingPong::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!_triggerPlay) {
    _tick += Time::Delta();
    _triggerPlay = _tick >= delay;
    if (_triggerPlay) Play();
  } else if (curve != _lastCurve) {
    RectTransform& rect = GetRectTransform();
    // Only z changes here; x and y follow through the anchored position.
    rect.SetLocalPosition(WithZ(rect.LocalPosition().XY(), _originPos.z));
    rect.SetAnchoredPosition(_originPos.XY());
    Play();
  }
}

void UIAnim_PingPong::Play() {
  KQ_PATCHABLE(void, this);
  _lastCurve = curve;
  // Otherwise the old endless sequence would go on moving the same rectangle.
  Tween::Kill(_sequence);
  const auto leg = [this](Vector3 to) {
    return TweenAnchoredPosition(GetRectTransform(), to, duration)->WithEase(curve);
  };
  // The second leg ends where the first begins, so the loop repeats without a jump.
  _sequence = Sequence::Create(this)->Then(leg(endPos))->Then(leg(_originPos))->WithLoops(Tween::kForever);
}

void UIAnim_ReferenceWidth::OnStart() {
  KQ_PATCHABLE(void, this);
  const Ref<RectTransform> rect = GetRectTransform();
  // Measured once, between local positions, so both rectangles should share a parent. A distance
  // of 200 with an adjustValue of -20 gives a width of 180.
  const float distance = Distance(rect->LocalPosition(), referTo->LocalPosition());
  const auto get = [](RectTransform& self) { return self.Size().x; };
  // The height is taken at the start and written at each step along with the width.
  const auto set = [height = rect->Size().y](RectTransform& self, float width) {
    self.SetSizeDelta({width, height});
  };
  TweenProperty(rect, get, set, distance + adjustValue, duration);
}

KQ_DESCRIBE(PausingAnimation) {
  type.Base<Component>();
  type.Field("minInterval", &PausingAnimation::minInterval);
  type.Field("maxInterval", &PausingAnimation::maxInterval);
}

KQ_DESCRIBE(UIAnim_Breath) {
  type.Base<PausingAnimation>();
  type.Field("minDuration", &UIAnim_Breath::minDuration);
  type.Field("maxDuraiton", &UIAnim_Breath::maxDuraiton);
  type.Field("maxAlpha", &UIAnim_Breath::maxAlpha);
  type.Field("minAlpha", &UIAnim_Breath::minAlpha);
  type.Field("minCount", &UIAnim_Breath::minCount);
  type.Field("maxCount", &UIAnim_Breath::maxCount);
  type.Field("includeChildren", &UIAnim_Breath::includeChildren);
}

KQ_DESCRIBE(UIAnim_Shake) {
  type.Base<PausingAnimation>();
  type.Field("minDuration", &UIAnim_Shake::minDuration);
  type.Field("maxDuration", &UIAnim_Shake::maxDuration);
  type.Field("minStrength", &UIAnim_Shake::minStrength);
  type.Field("maxStrength", &UIAnim_Shake::maxStrength);
  type.Field("minVibrato", &UIAnim_Shake::minVibrato);
  type.Field("maxVibrato", &UIAnim_Shake::maxVibrato);
}

KQ_DESCRIBE(UIAnim_Wag) {
  type.Base<PausingAnimation>();
  type.Field("duration", &UIAnim_Wag::duration);
  type.Field("maxAngle", &UIAnim_Wag::maxAngle);
  type.Field("minAngle", &UIAnim_Wag::minAngle);
}

KQ_DESCRIBE(UIAnim_Rotate) {
  type.Base<Component>();
  type.Field("speed", &UIAnim_Rotate::speed);
}

KQ_DESCRIBE(UIRotate) {
  type.Base<Component>();
}

KQ_DESCRIBE(UIAnim_PingPong) {
  type.Base<UiComponent>();
  type.Field("delay", &UIAnim_PingPong::delay);
  type.Field("curve", &UIAnim_PingPong::curve);
  type.Field("endPos", &UIAnim_PingPong::endPos);
  type.Field("duration", &UIAnim_PingPong::duration);
}

KQ_DESCRIBE(UIAnim_ReferenceWidth) {
  type.Base<UiComponent>();
  type.Field("referTo", &UIAnim_ReferenceWidth::referTo);
  type.Field("adjustValue", &UIAnim_ReferenceWidth::adjustValue);
  type.Field("duration", &UIAnim_ReferenceWidth::duration);
}

}  // namespace kq
