/*
 * Runs the program frame by frame: Step advances the time, then alternates component hooks,
 * routines and the listeners of each phase in a fixed order. All state lies in one immortal Loop.
 * Step must not be entered from within itself, nor Shutdown from within a step.
 */
#include "engine/scene/frame_loop.h"

#include "engine/base/immortal.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/platform/work_queue.h"
#include "engine/scene/game_time.h"
#include "engine/scene/hooks.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene.h"

namespace vexa {
namespace {

struct Loop {
  // Sized by the last phase, so Render must stay last in the enum.
  Event<> phases[static_cast<int>(Phase::Render) + 1];
  Event<> ended;
  /// Game time that physics has not yet stepped through.
  double physicsDebt = 0;
  double nextFrameAt = 0;
  bool stepping = false;
  bool paused = false;
};

void Run(Phase phase) {
  FrameLoop::On(phase).RaiseGuarded();
}

}  // namespace

Event<>& FrameLoop::On(Phase phase) {
  return Immortal<Loop>().phases[static_cast<int>(phase)];
}

Event<>& FrameLoop::Ended() {
  return Immortal<Loop>().ended;
}

void FrameLoop::Step() {
  Loop& loop = Immortal<Loop>();
  VEXA_ASSERT(!loop.stepping);
  loop.stepping = true;
  Time::Advance();

  WorkQueue::Drain();
  Run(Phase::Begin);
  Run(Phase::Input);
  Hooks::Start();

  const float frameDelta = Time::_delta;
  // With a step of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s for the next frame.
  // The small tolerance keeps rounding from putting off a step that is due.
  for (loop.physicsDebt += frameDelta; loop.physicsDebt + 1e-6 >= Time::_physicsStep;) {
    // Delta reads as the step while physics runs; the frame's own value is put back after the
    // loop.
    loop.physicsDebt -= Time::_delta = Time::_physicsStep;
    Hooks::PhysicsStep();
    Run(Phase::Physics);
  }
  Time::_delta = frameDelta;

  Hooks::Frame();
  RoutineRunner::ResumeDue();
  Run(Phase::Tweens);
  Run(Phase::Animation);

  // Components that began to run since the first Start get their OnStart here, ahead of their
  // first OnLateFrame.
  Hooks::Start();
  Hooks::LateFrame();
  Run(Phase::AfterLateFrame);

  Objects::DestroyDoomed();
  Run(Phase::Layout);
  Run(Phase::Render);

  RoutineRunner::ResumeAtEndOfFrame();
  Objects::DestroyDoomed();
  Objects::FreeDestroyed();
  loop.stepping = false;
}

void FrameLoop::WaitForNextFrame() {
  const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
  Clock& clock = Clock::Current();
  // Counting from the last deadline keeps the rate true; a late frame is not made up for.
  double& deadline = Immortal<Loop>().nextFrameAt;
  // At 60 frames a second a deadline of 10.000 is followed by 10.017. If the clock already shows
  // 10.050, that becomes the deadline and there is no sleep.
  deadline = std::max(deadline + 1.0 / rate, clock.Monotonic());
  clock.SleepUntil(deadline);
}

void FrameLoop::SetPaused(bool paused) {
  if (std::exchange(Immortal<Loop>().paused, paused) != paused) Hooks::Pause(paused);
}

void FrameLoop::Shutdown() {
  VEXA_ASSERT(!Immortal<Loop>().stepping);
  // Quit hooks come first, while the scenes still stand. Preferences are saved after Ended, so
  // what its listeners change is included.
  Hooks::Quit();
  Scenes::DestroyEverything();
  Ended().RaiseGuarded();
  Preferences::Save();
  Objects::DestroyDoomed();
  Objects::FreeDestroyed();
}

}  // namespace vexa
