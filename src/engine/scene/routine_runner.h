#pragma once

#include "engine/base/event.h"
#include "engine/scene/routine.h"

namespace vexa {

/// Keeps the started routines and resumes them in the order of starting. Internal to the engine.
class RoutineRunner {
 public:
  /// The routine does not run yet, so its owner can note the handle first.
  static RoutineHandle Enlist(Routine routine, RunningRoutine*& enlisted);
  /// Runs the routine up to its next wait.
  static void Resume(RunningRoutine& routine);

  /// For use inside a routine: while the subscription lasts, it is stopped as soon as `mustStop` says so,
  /// together with the routines that await it and those that it awaits.
  static Subscription StopWhen(Func<bool> mustStop);

  /// Those that have started and not yet ended.
  static std::size_t Count();

  static void ResumeDue();
  static void ResumeAtEndOfFrame();
};

}  // namespace vexa
