#pragma once

#include "core/kq.h"

namespace kq {

/// A gate that adds up time and fires at a chosen rate. It goes on firing until its delta is popped.
class KQTick {
 public:
  explicit KQTick(float frameRate = 60, float epsilon = 0.001f);

  /// Firings a second. -1 fires on every call; 0 and other negative rates never do.
  float frameRate() const;
  void set_frameRate(float rate);
  /// How many seconds early it may fire; never negative.
  float epsilon() const;
  void set_epsilon(float seconds);

  // Each adds the time of this frame or physics step, and tells whether the gate fires.
  bool Tick();
  bool TickUnscaled();
  bool TickFixed();
  bool TickFixedUnscaled();
  bool TickCustom(float customDeltaTime);

  /// The time added since the last call.
  float PopDelta();

  /// With this, a rate that reaches the application's target frame rate fires on every call.
  bool checkAppTargetFrameRate = true;

 private:
  float _frameRate = 0;
  float _interval = 0;
  float _epsilon = 0;
  float _delta = 0;
};

}  // namespace kq
