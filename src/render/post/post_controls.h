#pragma once

#include <array>
#include <limits>

#include "engine/base/math/curve.h"
#include "engine/gfx/post/post_volume.h"
#include "engine/gfx/post/stack_effects.h"
#include "render/post/effects.h"

namespace kq {

/// Keeps one effect of the camera tagged "UICamera" switched on while it runs, and copies its own fields
/// into it in every frame, so that whatever animates the component animates the effect. Without such a
/// camera it stays idle until it is enabled again.
class PostControl : public Component {
 protected:
  virtual Ref<PostEffect> FindOrAddEffect(PostProfile& profile) const = 0;
  /// Once the effect has been found and switched on.
  virtual void OnEffectFound() {}
  /// In each frame in which there is an effect.
  virtual void Drive() = 0;

  Ref<PostEffect> _effect;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  Ref<PostVolume> _postProcessVolume;
};

template <class E>
class PostControlOf : public PostControl {
 protected:
  E& Effect() const { return static_cast<E&>(*_effect); }

 private:
  Ref<PostEffect> FindOrAddEffect(PostProfile& profile) const final { return profile.FindOrAdd<E>(); }
};

class BloomPostControl final : public PostControlOf<Bloom> {
 public:
  float intensity = 0.1f;
  float threshold = 1;

 private:
  void Drive() override;
};

/// Starts ripples of random strength, width and length at random intervals, four at most at a time.
class CircleDistortionPostControl final : public PostControlOf<CircleDistortion> {
 public:
  float maxRadius = 1;
  float minIntensity = 0;
  float maxIntensity = 0.1f;
  float minWidth = 0;
  float maxWidth = 0.2f;
  float minDuration = 0.5f;
  float maxDuration = 2;
  float minInterval = 0.5f;
  float maxInterval = 1;

 private:
  static constexpr int kSlots = 4;
  static constexpr float kNever = std::numeric_limits<float>::max();

  void OnEffectFound() override;
  void Drive() override;

  void Init();
  /// These give the slot, or -1 when all are busy.
  int TriggerOne();
  int GetFreeIndex() const;
  void UpdateValue(float deltaTime);
  /// The slot keeps its intensity, width and radius until it is used again.
  void FinishOne(int index);
  static Vector4 ListToVector4(const std::vector<float>& values);

  std::vector<float> _intensity;
  std::vector<float> _width;
  std::vector<float> _radius;
  std::array<float, kSlots> _time{};
  std::array<bool, kSlots> _busyState{};
  std::array<float, kSlots> _finishTime{};
  float _nextTick = 0;
};

class CustomColorGradingPostControl final : public PostControlOf<CustomColorGrading> {
 public:
  Color tintColor = Color::White();
  float brightness = 1;
  float saturation = 1;
  float contrast = 1;

 private:
  void Drive() override;
};

class RGBDispersionPostControl final : public PostControlOf<RGBDispersion> {
 public:
  float intensity = 0.1f;
  float direction = 0;

 private:
  void Drive() override;
};

class RadialPostControl final : public PostControlOf<RadialBlur> {
 public:
  int iterations = 5;
  float intensity = 0.18f;
  Vector2 center{0.5f, 0.5f};
  /// The strength of the smear, from the centre at 0 to the corners at 1.
  Curve curve = Curve::Linear(0, 0, 1, 1);

 private:
  void OnEffectFound() override;
  void Drive() override;
  void OnDestroy() override;

  void CreateGradTexture();

  Ref<Texture> _gradualTexture;
  /// What the texture shows.
  Curve _bakedCurve;
};

class ReverseColorPostControl final : public PostControlOf<ReverseColor> {
 public:
  float intensity = 0.1f;

 private:
  void Drive() override;
};

class VignettePostControl final : public PostControlOf<Vignette> {
 public:
  float intensity = 0.5f;
  float smoothness = 1;

 private:
  void Drive() override;
};

class OldMoviePostControl final : public PostControlOf<OldMovie> {
 public:
  Ref<Texture> lineTex;
  Ref<Texture> dustTex;
  float dustIntensity = 1;
  float lineIntensity = 1;
  /// How often a second the scratches and the dust jump. They flicker in every frame.
  float speed = 10;

 private:
  void Drive() override;

  /// Draws z and w: bright when x is above a half, and otherwise dark.
  static void RandomIntensity(Vector4& value);

  Vector4 _inputTime;
  float _tick = 0;
  Vector4 _lastInputTime;
};

}  // namespace kq
