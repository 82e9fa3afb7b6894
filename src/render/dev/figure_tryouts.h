#pragma once

#include "core/kq.h"
#include "render/skill/skill_render.h"

namespace kq {

/// Lets two coloured copies of its object's mesh shake and fade away.
class SkeloEffectTest final : public Component {
 public:
  void CreateEffect();

  float lifeTime = 1;
  /// The reach of the shake.
  float Scale = 1.2f;
  Color color{0, 1.18f, 1.41f, 0.5f};
  Color color2{1, 0, 0, 0.5f};

 private:
  void CreateShadow(Color shadowColor);
};

/// Switches figures between two skins.
class SkeloSkin final : public Component {
 public:
  void ChangeSkin();
  void ChangeSkinCustom();

  Ref<SkeletonAnimation> skeletonAnimation;
  Ref<SkeletonAnimation> skeletonAnimationCustom;
  Ref<SkeletonAnimator> skeletonKinemo;
  int skinIndex = 0;
  int skinIndexCustom = 0;

 private:
  void OnStart() override;
};

class TimelineSkillTest final : public Component {
 public:
  Ref<TimelineSkill> timelineSkill;
  Ref<SkeletonData> skeletonDataAsset;

 private:
  void OnStart() override;
};

}  // namespace kq
