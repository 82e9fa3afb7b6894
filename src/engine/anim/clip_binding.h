#pragma once

#include <vector>

#include "engine/anim/animation_clip.h"

namespace vexa {

struct Property;

/// A clip's curves, tied to the objects below one root so that posing them needs no look-up.
class ClipBinding {
 public:
  /// A curve that fits nothing there is left out, with a warning.
  ClipBinding(const AnimationClip& clip, SceneObject& root);

  /// Passes over targets that have been destroyed since.
  void Pose(float time) const;

 private:
  struct Part {
    /// Null for the property as a whole.
    const Property* field;
    Curve keys;
  };

  /// The parts of one property are written together: Euler angles would not survive a read in between.
  struct Channel {
    Ref<EngineObject> target;
    const Property* property;
    std::vector<Part> parts;
  };

  bool Bind(const ClipCurve& curve, SceneObject& root);
  static void Write(const Channel& channel, float time);

  std::vector<Channel> _channels;
};

}  // namespace vexa
