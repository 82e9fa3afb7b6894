#pragma once

#include <map>

#include "engine/anim/animation_clip.h"

namespace vexa {

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> clip;
  float speed = 1;
  /// The state that follows when the clip ends. Without one the last pose is held.
  std::string next;
};

/// The states that an animator can play, starting with the first; a ".controller" file (docs/animation.md).
class AnimatorController : public Asset {
 public:
  virtual std::vector<AnimatorState> States() const { return states; }
  /// Those of the states, in order.
  std::vector<Ref<AnimationClip>> Clips() const;

  std::vector<AnimatorState> states;
};

/// The states of another controller with some clips exchanged; an ".overrideController" file.
class AnimatorOverrideController final : public AnimatorController {
 public:
  std::vector<AnimatorState> States() const override;

  /// Its own `states` count, so overrides do not stack.
  Ref<AnimatorController> original;
  /// By the name of the clip that each replaces.
  std::map<std::string, Ref<AnimationClip>> overrides;
};

}  // namespace vexa
