#pragma once

#include "core/kq.h"
#include "engine/anim/timeline/timeline.h"
#include "engine/base/math/curve.h"

namespace kq {

class MathUtils {
 public:
  static Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
  /// Of length 1.
  static Vector3 BezierTangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
};

/// One missile's way: a curve in world space from p0 to p3.
struct MissleData {
  Vector3 p0;
  Vector3 p3;
  Vector3 p1;
  Vector3 p2;
  float delay = 0;
  Curve ease;
  /// Which child of the end it flies to.
  int extIndex = 0;
};

/// A missile, whose first child is the visible part. That shows only while it flies.
class Missle final : public Component {
 public:
  void Initial();
  void Recovery();
  /// `time` counts from the start of the volley.
  void SetPos(float time, float flightTime);

  MissleData data;

 private:
  void OnWake() override;
  void DrawPath() const;

  Ref<SceneObject> _content;
};

/// A volley from a start to the children of an end. One seed gives one volley.
class MultiMisslesAsset final : public Clip {
 public:
  std::shared_ptr<ClipBehaviour> CreateBehaviour(Director& director, const Track& track) const override;

  SceneSlot startTransform;
  SceneSlot endTransform;
  Ref<SceneObject> misslePrefab;
  int missleCount = 3;
  /// Seconds between launches.
  float interval = 0;
  /// How far the ways swing out at the start, and at the end.
  Vector2 offsetSize{10, 1};
  Curve ease = Curve::Linear(0, 0, 1, 1);
  int seed = 10086;
};

class MultiMisslesTrack final : public TrackOf<MultiMisslesAsset> {};

class MultiMisslesPlayable final : public ClipBehaviour {
 public:
  MultiMisslesPlayable(MultiMisslesAsset clip, Ref<Transform> start, Ref<Transform> end)
      : _clip(std::move(clip)), _start(std::move(start)), _end(std::move(end)) {}

  void OnPlay(const ClipState& state) override;
  void OnFrame(const ClipState& state) override;
  void OnPause() override;
  void OnDestroy() override;

 private:
  void DestoryMissles();
  void InitialEnds();
  void RandomOffset();
  void CreateMissles();
  Ref<Missle> InstantiateMissle(int index);

  MultiMisslesAsset _clip;
  Ref<Transform> _start;
  Ref<Transform> _end;
  std::vector<Ref<Transform>> _ends;
  std::vector<MissleData> _missleDatas;
  std::vector<Ref<Missle>> _missles;
};

}  // namespace kq
