#pragma once

#include <optional>

#include "engine/anim/timeline/timeline.h"
#include "engine/base/event.h"

namespace vexa {

/// How a hand-held camera sways.
class CameraNoise final : public Asset {
 public:
  /// The farthest it strays along each of its own axes.
  Vector3 amplitude{0.1f, 0.1f, 0};
  /// About how many swings a second.
  float frequency = 1;
};

/// A place and a lens for a real camera to take. Of those that run, the one of the highest priority is
/// live, and among equals the last to be enabled.
class VirtualCamera final : public Component {
 public:
  int priority = 10;
  float fieldOfView = 60;
  Ref<CameraNoise> noise;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Moves the Camera of its object to the live virtual camera, after all OnLateFrame hooks. It writes only
/// when the shot changes, so a shake can move the camera about a still shot.
class CameraBrain final : public Component {
 public:
  /// Raised each frame for every running brain, once its camera is in place.
  static Event<Ref<CameraBrain>>& CameraUpdated();

  Ref<VirtualCamera> Live() const;

  /// Makes `camera` live whatever the priorities are, until it is released.
  void Force(const Ref<VirtualCamera>& camera);
  void Release(const Ref<VirtualCamera>& camera);

  /// How long the way from one live camera to the next takes, in game time; 0 is a cut.
  float blendSeconds = 0;

 private:
  struct Shot {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 0;

    bool operator==(const Shot&) const = default;
  };

  void OnEnable() override;
  void OnDisable() override { _updating.Cancel(); }

  void Update();
  void Follow(const VirtualCamera& live);
  static Shot ShotOf(const VirtualCamera& camera);

  Subscription _updating;
  /// The last one wins.
  std::vector<Ref<VirtualCamera>> _forced;
  ObjectId _followed;
  std::optional<Shot> _written;
  std::optional<Shot> _blendFrom;
  double _blendStart = 0;
};

/// Makes a virtual camera live for its length.
class CameraShot final : public Clip {
 public:
  std::shared_ptr<ClipBehaviour> CreateBehaviour(Director& director, const Track& track) const override;

  SceneSlot camera;
};

/// Bound to a CameraBrain.
class CameraTrack final : public TrackOf<CameraShot> {};

}  // namespace vexa
