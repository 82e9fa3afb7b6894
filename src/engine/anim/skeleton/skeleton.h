#pragma once

#include "engine/anim/skeleton/skeleton_data.h"
#include "engine/anim/timeline/timeline.h"
#include "engine/gfx/mesh.h"

namespace vexa {

/// One figure of a SkeletonData, drawn in its object's xy plane through a MeshFilter and a MeshRenderer,
/// which it adds if need be. By itself it stands in the setup pose.
class Skeleton : public Component {
 public:
  const Ref<SkeletonData>& Data() const { return _data; }
  void SetData(Ref<SkeletonData> data);

  const std::string& Skin() const { return _skin; }
  /// Throws an ArgumentError for a skin that the data lacks.
  void SetSkin(std::string skin);

  /// Undoes what animations have put into the slots.
  void ResetSlots();

  /// In the object's space, as of the last frame.
  Vector2 BonePosition(std::string_view bone) const;

  /// -1 mirrors the figure.
  float scaleX = 1;
  Color color = Color::White();

 protected:
  void OnWake() override;
  void OnDestroy() override;

  /// Called once a frame, with the bones in the setup pose, to Apply whatever plays.
  virtual void Pose() {}
  /// Overrides what earlier calls of this frame did to the same curves. Throws for an unknown animation.
  void Apply(const std::string& animation, float time, bool loop);

 private:
  void OnLateFrame() final;
  void PlaceBones();
  void BuildMesh();

  Ref<SkeletonData> _data;
  std::string _skin = "default";
  std::vector<BonePose> _poses;
  std::vector<Matrix4> _placed;
  std::vector<std::string> _attachments;
  Ref<Mesh> _mesh;
  Ref<Texture> _shownTexture;
};

/// Plays animations on numbered tracks, in game time. A higher track overrides a lower one.
class SkeletonAnimation final : public Skeleton {
 public:
  /// A new root object with a figure of that data.
  static Ref<SkeletonAnimation> Create(Ref<SkeletonData> data, std::string name);

  /// From its start. One that does not loop holds its last pose. Throws an ArgumentError for an unknown one.
  void SetAnimation(int track, const std::string& animation, bool loop);
  void ClearTrack(int track) { _tracks.erase(track); }
  /// Empty when the track is clear.
  std::string AnimationOn(int track) const;

  /// Loops on track 0 from waking on.
  std::string startAnimation;
  float speed = 1;

 private:
  struct Playing {
    std::string animation;
    bool loop;
    float time = 0;
  };

  void OnWake() override;
  void Pose() override;

  std::map<int, Playing> _tracks;
};

/// Shows the animation that is named as the current state of its object's Animator.
class SkeletonAnimator final : public Skeleton {
 private:
  void Pose() override;
};

/// Plays an animation of the bound SkeletonAnimation for its length.
class SkeletonClip final : public Clip {
 public:
  std::shared_ptr<ClipBehaviour> CreateBehaviour(Director& director, const Track& track) const override;

  /// When set, the clip plays only on figures of this data.
  Ref<SkeletonData> data;
  std::string animation;
  bool loop = false;
};

class SkeletonTrack final : public TrackOf<SkeletonClip> {
 public:
  /// Which of the figure's tracks the clips play on.
  int trackIndex = 0;
};

}  // namespace vexa
