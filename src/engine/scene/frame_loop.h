#pragma once

#include "engine/base/event.h"

namespace vexa {

/// The points of a frame at which engine systems do their work. A frame runs:
///
///     the work queue, Begin, Input
///     OnStart
///     for each physics step that is due: OnPhysicsStep, Physics
///     OnFrame, routines, Tweens, Animation
///     OnStart, OnLateFrame, AfterLateFrame
///     Destroy, Layout, Render
///     routines that await EndOfFrame, Destroy
enum class Phase { Begin, Input, Physics, Tweens, Animation, AfterLateFrame, Layout, Render };

class FrameLoop {
 public:
  /// Listeners run in the order of adding; what one throws is logged.
  static Event<>& On(Phase phase);

  /// Runs one frame at the clock's present time.
  static void Step();

  /// Sleeps away what is left of the frame at the target frame rate (60 when none is set).
  static void WaitForNextFrame();

  /// Tells every awake component, when this is a change.
  static void SetPaused(bool paused);

  /// Tells every awake component that the program ends, destroys all scene objects, then raises Ended.
  static void Shutdown();
  static Event<>& Ended();
};

}  // namespace vexa
