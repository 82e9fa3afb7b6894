#pragma once

#include "core/kq.h"
#include "engine/anim/timeline/timeline.h"
#include "engine/base/math/color.h"
#include "engine/base/math/curve.h"
#include "engine/tween/tween.h"

namespace kq {

/// Leaves after-images of the object that its track is bound to.
class MotionShadowAsset final : public Clip {
 public:
  std::shared_ptr<ClipBehaviour> CreateBehaviour(Director& director, const Track& track) const override;

  int shadowCount = 1;
  /// From an after-image's share of the count to its share of the clip.
  Curve intervalEase = Curve::Linear(0, 0, 1, 1);
  /// How long each one lives, turning from `color` to `color2`.
  float shadowDuration = 0.5f;
  Color color = Color::Blue();
  Color color2 = Color::Blue();
  /// Both colours are multiplied by this plus one.
  float bloom = 1;
};

class MotionShadowTrack final : public TrackOf<MotionShadowAsset> {};

class MotionShadowPlayable final : public ClipBehaviour {
 public:
  MotionShadowPlayable(MotionShadowAsset clip, Ref<Transform> timelineRoot)
      : _clip(std::move(clip)), _timelineRoot(std::move(timelineRoot)) {}

  void OnPlay(const ClipState& state) override;
  void OnFrame(const ClipState& state) override;
  void OnDestroy() override;

 private:
  void CreateMotionShadow(const Ref<SceneObject>& originalGo);
  void DestoryAllShadows();

  MotionShadowAsset _clip;
  Ref<Transform> _timelineRoot;
  std::vector<Ref<SceneObject>> _shadowsGos;
};

/// One after-image, which destroys its object when its time is up.
class MotionShadow final : public Component {
 public:
  /// Shows a still copy of the first mesh renderer at or below `originalGo`.
  void CreateShadow(const Ref<SceneObject>& originalGo, float lifeTime, Color color, Color color2);

  Ref<SceneObject> originalGo;
  float lifeTime = 0;

 private:
  void OnDestroy() override;

  void CopyLook(const SceneObject& source, Color color, Color color2);

  Ref<Sequence> _seq;
  /// The mesh and the material, which nobody else uses.
  std::vector<Ref<Asset>> _owned;
};

}  // namespace kq
