#pragma once

#include <vector>

#include "core/kq.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/graphic.h"

// Components that move an element by themselves while it is shown. Times are game seconds, angles degrees.
namespace kq {

/// An animation that rests for a random while between its bouts.
class PausingAnimation : public Component {
 public:
  float minInterval = 0.1f;
  float maxInterval;

 protected:
  explicit PausingAnimation(float maxInterval) : maxInterval(maxInterval) {}

  /// Call it once a frame: it counts the pause's time.
  bool IsPausing();
  void StartPause();

 private:
  static constexpr float kNotPausing = -1;

  float _curInterval = 0;
  float _intervalTick = 0;
};

/// Fades down and up some times, then rests at the top.
class UIAnim_Breath final : public PausingAnimation {
 public:
  UIAnim_Breath() : PausingAnimation(1) {}

  /// Of half a breath.
  float minDuration = 0.1f;
  float maxDuraiton = 1;
  float maxAlpha = 1;
  float minAlpha = 0;
  /// Breaths between two pauses, both included.
  int minCount = 1;
  int maxCount = 3;
  bool includeChildren = false;

 private:
  void OnEnable() override;
  void OnFrame() override;

  void Capture();
  void DrawDuration();
  void StartGroup();

  float _curDuration = 0.1f;
  int _randomCount = 1;
  int _countTick = 0;
  float _alpha = 0;
  bool _add = false;
  /// Each with the colour that it had when captured.
  std::vector<std::pair<Ref<Graphic>, Color>> _uis;
  bool _lastIncludeChildren = false;
};

class UIAnim_Shake final : public PausingAnimation {
 public:
  UIAnim_Shake() : PausingAnimation(1) {}

  float minDuration = 1;
  float maxDuration = 1;
  float minStrength = 1;
  float maxStrength = 10;
  int minVibrato = 10;
  /// Excluded.
  int maxVibrato = 30;

 private:
  void OnFrame() override;

  Ref<Tween> _shaking;
};

/// Swings about z, and rests at both ends.
class UIAnim_Wag final : public PausingAnimation {
 public:
  UIAnim_Wag() : PausingAnimation(2) {}

  float duration = 1;
  float maxAngle = 90;
  float minAngle = 0;

 private:
  void OnEnable() override;
  void OnFrame() override;

  float _angle = 0;
  bool _add = false;
  Vector3 _originRotation;
};

class UIAnim_Rotate final : public Component {
 public:
  /// Clockwise, in degrees a second.
  float speed = 10;

 private:
  void OnStart() override;
  void OnFrame() override;

  Vector3 _rotation;
};

/// Turns 5 degrees clockwise at each physics step.
class UIRotate final : public Component {
 private:
  void OnPhysicsStep() override;
};

/// Moves to an anchored position and back, for ever.
class UIAnim_PingPong final : public UiComponent {
 public:
  float delay = 0;
  /// Changing it starts the motion afresh.
  Ease curve = Ease::Linear;
  Vector3 endPos;
  /// Of one way.
  float duration = 0;

 private:
  void OnStart() override;
  void OnFrame() override;

  void Play();

  float _tick = 0;
  bool _triggerPlay = false;
  Ref<Tween> _sequence;
  Vector3 _originPos;
  Ease _lastCurve = Ease::Unset;
};

/// Grows, once, as wide as its distance to another rectangle.
class UIAnim_ReferenceWidth final : public UiComponent {
 public:
  Ref<RectTransform> referTo;
  /// Added to the distance.
  float adjustValue = 0;
  float duration = 0;

 private:
  void OnStart() override;
};

}  // namespace kq
