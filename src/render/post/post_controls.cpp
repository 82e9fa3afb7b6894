/*
 * Lets components steer post effects through their own fields. Enabling one looks up the volume,
 * finds or adds the effect in its profile, switches it on and calls OnEffectFound; from then on
 * each frame calls Drive, which copies the fields into the effect. `_effect` gates all of this:
 * while it is null, nothing is driven and there is nothing to switch off. Most controls merely
 * copy, but the ripples, the radial blur and the old movie also keep state between frames.
 */
#include "render/post/post_controls.h"

#include "engine/base/log.h"
#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"

namespace kq {

void PostControl::OnEnable() {
  KQ_PATCHABLE(void, this);
  // Cleared first, so that the early returns below leave the control idle and not driving an
  // effect from an earlier enabling.
  _effect = nullptr;
  const Ref<SceneObject> holder = Scenes::FindWithTag("UICamera");
  if (!holder || !holder->GetComponent<Camera>()) return;
  _postProcessVolume = holder->GetComponent<PostVolume>();
  if (!_postProcessVolume) return Log::Error("the UI camera \"{}\" has no PostVolume", holder->Name());
  _effect = FindOrAddEffect(_postProcessVolume->Profile());
  _effect->enabled = true;
  // Drive assigns only `value`, so the parameters are marked as overriding here, including those
  // that no Drive writes.
  _effect->OverrideAll(true);
  // Comes last, so that the hook can already use Effect().
  OnEffectFound();
}

void PostControl::OnDisable() {
  KQ_PATCHABLE(void, this);
  // The effect stays in the profile with its last values; it is only switched off.
  if (_effect) _effect->enabled = false;
}

void PostControl::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (_effect) Drive();
}

void BloomPostControl::Drive() {
  KQ_PATCHABLE(void, this);
  Effect().intensity.value = intensity;
  Effect().threshold.value = threshold;
  // Not a field of the control: fast mode is forced on in every driven frame.
  Effect().fastMode.value = true;
}

void CircleDistortionPostControl::OnEffectFound() {
  KQ_PATCHABLE(void, this);
  // Each enabling therefore starts afresh, with all slots freed and one new ripple.
  Init();
}

void CircleDistortionPostControl::Drive() {
  KQ_PATCHABLE(void, this);
  // Ripples age before a new one starts, so a slot that ends in this frame can be used again at
  // once, and a new ripple is not charged for time before its start.
  UpdateValue(Time::Delta());
  _nextTick -= Time::Delta();
  if (_nextTick <= 0) TriggerOne();
  Effect().intensityCC.value = ListToVector4(_intensity);
  Effect().radiusCC.value = ListToVector4(_radius);
  Effect().widthCC.value = ListToVector4(_width);
}

void CircleDistortionPostControl::Init() {
  KQ_PATCHABLE(void, this);
  for (int slot = 0; slot < kSlots; ++slot) FinishOne(slot);
  // Gives the lists their four zeros. ListToVector4 reads them with at(), which throws on an empty
  // list, so this has to happen before the first Drive.
  _intensity = _width = _radius = std::vector<float>(kSlots);
  TriggerOne();
}

int CircleDistortionPostControl::TriggerOne() {
  KQ_PATCHABLE(int, this);
  // The timer restarts even if no slot is free, so a start that finds all four busy is dropped and
  // the next try waits a full interval.
  _nextTick = Random::Range(minInterval, maxInterval);
  const int slot = GetFreeIndex();
  if (slot < 0) return -1;
  // `_time` needs no reset here, because FinishOne left it at 0.
  _busyState[slot] = true;
  _intensity[slot] = Random::Range(minIntensity, maxIntensity);
  _width[slot] = Random::Range(minWidth, maxWidth);
  _finishTime[slot] = Random::Range(minDuration, maxDuration);
  return slot;
}

int CircleDistortionPostControl::GetFreeIndex() const {
  KQ_PATCHABLE(int, this);
  const auto free = std::find(_busyState.begin(), _busyState.end(), false);
  return free == _busyState.end() ? -1 : static_cast<int>(free - _busyState.begin());
}

void CircleDistortionPostControl::UpdateValue(float deltaTime) {
  KQ_PATCHABLE(void, this, deltaTime);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!_busyState[slot]) continue;
    _time[slot] += deltaTime;
    // Grows evenly with time: a maxRadius of 1, 0.5 seconds into a ripple of 2, gives 0.25. The
    // clamp stops a long last frame from pushing the radius past maxRadius.
    _radius[slot] = maxRadius * Clamp01(_time[slot] / _finishTime[slot]);
    if (_time[slot] >= _finishTime[slot]) FinishOne(slot);
  }
}

void CircleDistortionPostControl::FinishOne(int index) {
  KQ_PATCHABLE(void, this, index);
  // Puts the end out of reach until TriggerOne draws a new duration. It is the busy flag, though,
  // that makes UpdateValue pass over the slot.
  _finishTime[index] = kNever;
  _busyState[index] = false;
  _time[index] = 0;
}

Vector4 CircleDistortionPostControl::ListToVector4(const std::vector<float>& values) {
  KQ_PATCHABLE(Vector4, values);
  return {values.at(0), values.at(1), values.at(2), values.at(3)};
}

void CustomColorGradingPostControl::Drive() {
  KQ_PATCHABLE(void, this);
  Effect().TintColor.value = tintColor;
  Effect().Brightness.value = brightness;
  Effect().Saturation.value = saturation;
  Effect().Contrast.value = contrast;
}

void RGBDispersionPostControl::Drive() {
  KQ_PATCHABLE(void, this);
  Effect().intensity.value = intensity;
  Effect().direction.value = direction;
}

void RadialPostControl::OnEffectFound() {
  KQ_PATCHABLE(void, this);
  CreateGradTexture();
}

void RadialPostControl::Drive() {
  KQ_PATCHABLE(void, this);
  // Baking evaluates the curve 512 times, so it is repeated only when the curve differs from the
  // one last baked.
  if (curve != _bakedCurve) CreateGradTexture();
  Effect().iterations.value = iterations;
  Effect().intensity.value = intensity;
  Effect().center.value = center;
  Effect().gradualTexture.value = _gradualTexture;
}

void RadialPostControl::OnDestroy() {
  KQ_PATCHABLE(void, this);
  // The texture survives disabling and is released with the component.
  DestroyNow(_gradualTexture);
}

void RadialPostControl::CreateGradTexture() {
  KQ_PATCHABLE(void, this);
  constexpr int kWidth = 512;
  // Releases the previous bake, so that a curve that changes in every frame does not pile up
  // textures.
  DestroyNow(_gradualTexture);
  _gradualTexture = Make<Texture>(kWidth, 1, PixelFormat::Gray8);
  for (int x = 0; x < kWidth; ++x) {
    // Column 256 samples the curve at 0.5, and the last column, 511, at about 0.998.
    const float value = curve.Evaluate(static_cast<float>(x) / kWidth);
    _gradualTexture->SetPixel(x, 0, {value, value, value, value});
  }
  // Without this, the comparison in Drive would go on seeing a difference and bake in every frame.
  _bakedCurve = curve;
}

void ReverseColorPostControl::Drive() {
  KQ_PATCHABLE(void, this);
  Effect().intensity.value = intensity;
}

void VignettePostControl::Drive() {
  KQ_PATCHABLE(void, this);
  Effect().intensity.value = intensity;
  Effect().smoothness.value = smoothness;
}

void OldMoviePostControl::Drive() {
  KQ_PATCHABLE(void, this);
  Effect().lineTex.value = lineTex;
  Effect().dustTex.value = dustTex;
  Effect().dustIntensity.value = dustIntensity;
  Effect().lineIntensity.value = lineIntensity;

  _tick += Time::Delta();
  // A speed of 10 makes the limit 0.1 seconds. With frames of 0.03 seconds the sum passes it at
  // the fourth, at 0.12, and the surplus is dropped.
  if (_tick > 1 / speed) {
    _tick = 0;
    _inputTime.x = Random::Unit();
    _inputTime.y = Random::Unit();
    // Has to follow the draw of x, which decides between bright and dark.
    RandomIntensity(_inputTime);
    _lastInputTime = _inputTime;
  } else {
    // Between jumps x and y stay, so the textures hold their place while the brightness flickers.
    // As x stays, so does the choice of bright or dark.
    RandomIntensity(_lastInputTime);
  }
  Effect().inputTime.value = _lastInputTime;
}

void OldMoviePostControl::RandomIntensity(Vector4& value) {
  KQ_PATCHABLE(void, value);
  // An x of 0.7 draws both from 0 to 1, and an x of 0.3 from -1 to 0. The two draws are separate,
  // so scratches and dust share a sign but not a strength.
  const float lowest = value.x > 0.5f ? 0 : -1;
  value.z = Random::Range(lowest, lowest + 1);
  value.w = Random::Range(lowest, lowest + 1);
}

KQ_DESCRIBE(PostControl) {
  type.Base<Component>();
}

KQ_DESCRIBE(BloomPostControl) {
  type.Base<PostControl>();
  type.Field("intensity", &BloomPostControl::intensity);
  type.Field("threshold", &BloomPostControl::threshold);
}

// Only the limits for the random draws are described; the slots and the timer are working state
// that Init and Drive rebuild.
KQ_DESCRIBE(CircleDistortionPostControl) {
  using Self = CircleDistortionPostControl;
  type.Base<PostControl>();
  type.Field("maxRadius", &Self::maxRadius);
  type.Field("minIntensity", &Self::minIntensity);
  type.Field("maxIntensity", &Self::maxIntensity);
  type.Field("minWidth", &Self::minWidth);
  type.Field("maxWidth", &Self::maxWidth);
  type.Field("minDuration", &Self::minDuration);
  type.Field("maxDuration", &Self::maxDuration);
  type.Field("minInterval", &Self::minInterval);
  type.Field("maxInterval", &Self::maxInterval);
}

KQ_DESCRIBE(CustomColorGradingPostControl) {
  using Self = CustomColorGradingPostControl;
  type.Base<PostControl>();
  type.Field("tintColor", &Self::tintColor);
  type.Field("brightness", &Self::brightness);
  type.Field("saturation", &Self::saturation);
  type.Field("contrast", &Self::contrast);
}

KQ_DESCRIBE(RGBDispersionPostControl) {
  type.Base<PostControl>();
  type.Field("intensity", &RGBDispersionPostControl::intensity);
  type.Field("direction", &RGBDispersionPostControl::direction);
}

KQ_DESCRIBE(RadialPostControl) {
  type.Base<PostControl>();
  type.Field("iterations", &RadialPostControl::iterations);
  type.Field("intensity", &RadialPostControl::intensity);
  type.Field("center", &RadialPostControl::center);
  // The curve is described but the baked texture is not, since it can be made again from the
  // curve.
  type.Field("curve", &RadialPostControl::curve);
}

KQ_DESCRIBE(ReverseColorPostControl) {
  type.Base<PostControl>();
  type.Field("intensity", &ReverseColorPostControl::intensity);
}

KQ_DESCRIBE(VignettePostControl) {
  type.Base<PostControl>();
  type.Field("intensity", &VignettePostControl::intensity);
  type.Field("smoothness", &VignettePostControl::smoothness);
}

KQ_DESCRIBE(OldMoviePostControl) {
  type.Base<PostControl>();
  type.Field("lineTex", &OldMoviePostControl::lineTex);
  type.Field("dustTex", &OldMoviePostControl::dustTex);
  type.Field("dustIntensity", &OldMoviePostControl::dustIntensity);
  type.Field("lineIntensity", &OldMoviePostControl::lineIntensity);
  // `speed` acts through its inverse in Drive, so doubling it halves the time between jumps.
  type.Field("speed", &OldMoviePostControl::speed);
}

}  // namespace kq
