#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/waitable.h"

namespace vexa {

// What a routine can await, besides a shared Waitable, a RoutineHandle and another Routine.
// A timed wait always lasts at least until the next frame.
struct NextFrame {};
/// Until this frame has been drawn.
struct EndOfFrame {};
/// Game time.
struct Seconds {
  float seconds = 0;
};
/// Time that ignores the time scale.
struct RealSeconds {
  float seconds = 0;
};

struct RunningRoutine;

/// Names a started routine. It may outlive the routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : _routine(std::move(routine)) {}

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

  /// A routine that stops itself runs on to its next co_await.
  void Stop() const;

 private:
  std::weak_ptr<RunningRoutine> _routine;
};

/// A function that can wait. Calling it runs nothing: start it with Component::StartRoutine, or await it
/// from another routine, which then sees what it throws.
///
/// Take parameters by value, since the caller's are gone after the first wait; for the same reason a
/// lambda that is a routine must capture nothing. Stopping a routine destroys its local variables.
class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(_frame, other._frame);
    return *this;
  }
  ~Routine() {
    if (_frame) _frame.destroy();
  }

  explicit operator bool() const { return bool(_frame); }

 private:
  friend class RoutineRunner;

  explicit Routine(Frame frame) : _frame(frame) {}

  Frame _frame;
};

class Routine::promise_type {
 public:
  /// Goes back to the runner, unless there is nothing to wait for.
  struct Pause : std::suspend_always {
    bool await_ready() const noexcept { return ready; }
    bool ready = false;
  };

  struct Nested : std::suspend_always {
    bool await_ready() const noexcept { return !inner; }
    void await_resume() const {
      if (inner && inner._frame.promise()._failure) std::rethrow_exception(inner._frame.promise()._failure);
    }
    Routine inner;
  };

  Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { _failure = std::current_exception(); }

  Pause await_transform(NextFrame);
  Pause await_transform(EndOfFrame);
  Pause await_transform(Seconds wait);
  Pause await_transform(RealSeconds wait);
  /// One that is done already, or null, costs no frame.
  Pause await_transform(std::shared_ptr<const Waitable> waitable);
  /// Until that routine has ended or been stopped.
  Pause await_transform(const RoutineHandle& other);
  Nested await_transform(Routine inner);

 private:
  friend class RoutineRunner;

  RunningRoutine* _running = nullptr;
  /// The routine that awaits this one.
  Frame _outer;
  std::exception_ptr _failure;
};

}  // namespace vexa
