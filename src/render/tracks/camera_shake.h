#pragma once

#include "core/kq.h"
#include "engine/anim/timeline/timeline.h"
#include "engine/base/math/curve.h"

namespace kq {

/// Shakes the main camera about where it stood when the director started; one seed gives one shake.
class CameraShakeAsset final : public Clip {
 public:
  std::shared_ptr<ClipBehaviour> CreateBehaviour(Director& director, const Track& track) const override;

  float frequency = 1;
  float amplitude = 1;
  /// Scales the amplitude over the clip, from 0 to 1.
  Curve ease = Curve::Linear(0, 1, 1, 1);
  int seed = 0;
};

class CameraShakeTrack final : public TrackOf<CameraShakeAsset> {};

class CameraShakePlayable final : public ClipBehaviour {
 public:
  CameraShakePlayable(CameraShakeAsset clip, Vector3 originalPos)
      : _clip(std::move(clip)), _originalPos(originalPos) {}

  void OnPlay(const ClipState& state) override;
  void OnFrame(const ClipState& state) override;
  void OnPause() override;

 private:
  void Initial();

  CameraShakeAsset _clip;
  Vector3 _originalPos;
  /// Where in the noise the horizontal and the vertical swing begin.
  Vector2 _org1;
  Vector2 _org2;
  Ref<Transform> _transform;
};

/// Shakes its own object for as long as it runs.
class CameraShake final : public Component {
 public:
  float xOrg = 0;
  float yOrg = 0;
  float frequency = 1;
  float amplitude = 1;

 private:
  void OnStart() override;
  void OnFrame() override;

  float _time = 0;
  Vector3 _localPostion;
};

}  // namespace kq
