#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/math/curve.h"

namespace vexa {

/// Drives one described property over time.
struct ClipCurve {
  /// From the animated object down; empty for that object itself.
  std::string path;
  /// A class name; empty for the scene object.
  std::string component;
  /// A number or a switch (on from 0.5), or a part of a struct: "alpha", "active", "localPosition.x".
  std::string property;
  Curve keys;
};

/// When playing passes `time`, the message `function` is sent to the animated object, with `text`.
struct ClipEvent {
  float time = 0;
  std::string function;
  std::string text;
};

/// Curves and events; an ".anim" file (docs/animation.md).
class AnimationClip final : public Asset {
  VEXA_DESCRIBED(AnimationClip);

 public:
  /// The longer of the stated length and the last key, in seconds.
  float Length() const;

  const std::vector<ClipCurve>& Curves() const { return _curves; }
  void SetCurves(std::vector<ClipCurve> curves) { _curves = std::move(curves); }

  /// In order of time.
  const std::vector<ClipEvent>& Events() const { return _events; }
  void SetEvents(std::vector<ClipEvent> events);
  void AddEvent(ClipEvent event);

  bool loop = false;

 private:
  float _statedLength = 0;
  std::vector<ClipCurve> _curves;
  std::vector<ClipEvent> _events;
};

}  // namespace vexa
