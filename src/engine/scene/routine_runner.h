#pragma once

#include "engine/scene/routine.h"

namespace vexa {

/// Keeps the started routines and resumes them in the order of starting. Internal to the scene layer.
class RoutineRunner {
 public:
  /// The routine does not run yet, so its owner can note the handle first.
  static RoutineHandle Enlist(Routine routine, RunningRoutine*& enlisted);
  /// Runs the routine up to its next wait.
  static void Resume(RunningRoutine& routine);

  static void ResumeDue();
  static void ResumeAtEndOfFrame();
};

}  // namespace vexa
