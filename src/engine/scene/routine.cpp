/*
 * Runs coroutines that were started as routines, each kept as a RunningRoutine in one shared list.
 * Enlist adds a routine, Resume runs it until it waits or ends, and the await_transform overloads
 * note what it waits for. ResumeDue and ResumeAtEndOfFrame go over the list and resume those whose
 * wait is over. A stop marks the entry and destroys its frames, but the entry itself is erased
 * only after a pass.
 */
#include "engine/scene/routine.h"

#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/scene/routine_runner.h"

namespace vexa {

struct RunningRoutine {
  enum class Wait { None, GameTime, RealTime, Waitable, Routine, EndOfFrame };

  void Await(Wait kind, double time = 0) {
    wait = kind;
    deadline = time;
    sinceFrame = Time::Frame();
  }

  bool IsDue() const {
    // Sums of frame times fall a hair short of the round numbers that people wait for.
    constexpr double slack = 1e-6;
    switch (wait) {
      case Wait::GameTime:
        // Seconds{0.5} awaited at 10.0 gives the deadline 10.5, which a clock at 10.4999995 meets
        // thanks to the slack. The frame test keeps a wait of zero from ending in the frame that
        // began it.
        return Time::Frame() > sinceFrame && Time::Now() + slack >= deadline;
      case Wait::RealTime:
        return Time::Frame() > sinceFrame && Time::UnscaledNow() + slack >= deadline;
      case Wait::Waitable:
        return waitable->IsDone();
      case Wait::Routine:
        return !awaited.IsRunning();
      // EndOfFrame lands here too, so ResumeDue leaves it to ResumeAtEndOfFrame.
      default:
        return false;
    }
  }

  void Stop() {
    stopped = true;
    // A coroutine must not be destroyed while it runs, so only the mark is set. Resume calls Stop
    // again once the frame has suspended.
    if (executing) return;
    waitable.reset();
    // Moved out first: destructors of its locals may come back here.
    const Routine ended = std::move(root);
  }

  Routine root;
  /// The most deeply nested routine, which is the one to resume.
  Routine::Frame innermost;
  Wait wait = Wait::None;
  double deadline = 0;
  std::int64_t sinceFrame = 0;
  std::shared_ptr<const Waitable> waitable;
  RoutineHandle awaited;
  /// Raised before each pass over the routines; a listener may stop this one.
  Event<> checks;
  bool executing = false;
  bool stopped = false;
};

namespace {

using Wait = RunningRoutine::Wait;

RunningRoutine* executingNow = nullptr;

struct Routines : std::vector<std::shared_ptr<RunningRoutine>> {};

/// Routines started meanwhile are left for the next pass.
template <class F>
void ResumeWhere(F isDue) {
  Routines& routines = Immortal<Routines>();
  // Goes by index up to the count at the outset, since a resumed routine may start others and make
  // the vector grow. The RunningRoutine itself stays put, as the vector holds only pointers.
  for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
    RunningRoutine& routine = *routines[i];
    bool due = false;
    routine.checks.Raise();
    // A test that fails leaves `due` false and stops the routine, so it is not tried again at
    // every pass.
    if (!routine.stopped && !Guarded([&] { due = isDue(routine); })) routine.Stop();
    if (due) RoutineRunner::Resume(routine);
  }
  std::erase_if(routines, [](const auto& routine) { return routine->stopped; });
}

}  // namespace

bool RoutineHandle::IsRunning() const {
  const auto routine = _routine.lock();
  return routine && !routine->stopped;
}

void RoutineHandle::Stop() const {
  if (const auto routine = _routine.lock()) routine->Stop();
}

using Promise = Routine::promise_type;

Promise::Pause Promise::await_transform(NextFrame) {
  return await_transform(Seconds{0});
}

Promise::Pause Promise::await_transform(EndOfFrame) {
  _running->Await(Wait::EndOfFrame);
  return {};
}

Promise::Pause Promise::await_transform(Seconds wait) {
  _running->Await(Wait::GameTime, Time::Now() + std::max(0.0f, wait.seconds));
  return {};
}

Promise::Pause Promise::await_transform(RealSeconds wait) {
  _running->Await(Wait::RealTime, Time::UnscaledNow() + std::max(0.0f, wait.seconds));
  return {};
}

Promise::Pause Promise::await_transform(std::shared_ptr<const Waitable> waitable) {
  // Something done already needs no wait, but a routine that has stopped itself must still suspend
  // here so that Resume can destroy it.
  if (!waitable || waitable->IsDone()) return {.ready = !_running->stopped};
  _running->waitable = std::move(waitable);
  _running->Await(Wait::Waitable);
  return {};
}

Promise::Pause Promise::await_transform(const RoutineHandle& other) {
  if (!other.IsRunning()) return {.ready = !_running->stopped};
  _running->awaited = other;
  _running->Await(Wait::Routine);
  return {};
}

Promise::Nested Promise::await_transform(Routine inner) {
  // Sets no wait, so the loop in Resume goes straight on with the inner frame. The returned Nested
  // keeps the inner routine within the awaiting frame, so destroying the root destroys the whole
  // chain.
  if (inner) {
    inner._frame.promise()._running = _running;
    inner._frame.promise()._outer = std::exchange(_running->innermost, inner._frame);
  }
  return {.inner = std::move(inner)};
}

// The routine must not be empty, because its promise is written at once.
RoutineHandle RoutineRunner::Enlist(Routine routine, RunningRoutine*& enlisted) {
  const auto& running = Immortal<Routines>().emplace_back(std::make_shared<RunningRoutine>());
  routine._frame.promise()._running = enlisted = running.get();
  running->innermost = routine._frame;
  running->root = std::move(routine);
  return RoutineHandle(running);
}

void RoutineRunner::Resume(RunningRoutine& routine) {
  routine.wait = Wait::None;
  routine.waitable.reset();
  routine.executing = true;
  RunningRoutine* const outer = std::exchange(executingNow, &routine);
  // Entering and leaving a nested routine both come back here, so nesting costs no stack.
  while (!routine.stopped && routine.wait == Wait::None) {
    const Routine::Frame frame = routine.innermost;
    frame.resume();
    // If A awaits B, the end of B makes A innermost again, and the next turn resumes A, where
    // Nested rethrows what B threw. Only when no outer routine is left, or after a stop, does the
    // failure end up in Guarded here.
    if (!frame.done()) continue;
    routine.innermost = frame.promise()._outer;
    if (routine.innermost && !routine.stopped) continue;
    routine.stopped = true;
    if (const std::exception_ptr failure = frame.promise()._failure)
      Guarded([&] { std::rethrow_exception(failure); });
  }
  executingNow = outer;
  routine.executing = false;
  if (routine.stopped) routine.Stop();
}

// The condition is tested in both kinds of pass, whether or not the routine is due.
Subscription RoutineRunner::StopWhen(Func<bool> mustStop) {
  VEXA_ASSERT(executingNow != nullptr);
  return executingNow->checks.Subscribe([routine = executingNow, mustStop = std::move(mustStop)] {
    if (mustStop()) routine->Stop();
  });
}

// Stopped entries stay in the list until a pass clears them, hence the filter.
std::size_t RoutineRunner::Count() {
  return std::count_if(Immortal<Routines>().begin(), Immortal<Routines>().end(),
                       [](const auto& routine) { return !routine->stopped; });
}

void RoutineRunner::ResumeDue() {
  ResumeWhere([](const RunningRoutine& routine) { return routine.IsDue(); });
}

void RoutineRunner::ResumeAtEndOfFrame() {
  ResumeWhere([](const RunningRoutine& routine) { return routine.wait == Wait::EndOfFrame; });
}

VEXA_DESCRIBE(Routine) {}

VEXA_DESCRIBE(RoutineHandle) {
  type.Property("isRunning", &RoutineHandle::IsRunning);
  type.Method("Stop", &RoutineHandle::Stop);
}

VEXA_DESCRIBE(NextFrame) {
  type.Constructor<>();
}

VEXA_DESCRIBE(EndOfFrame) {
  type.Constructor<>();
}

VEXA_DESCRIBE(Seconds) {
  type.Struct();
  type.Field("seconds", &Seconds::seconds);
}

VEXA_DESCRIBE(RealSeconds) {
  type.Struct();
  type.Field("seconds", &RealSeconds::seconds);
}

}  // namespace vexa
