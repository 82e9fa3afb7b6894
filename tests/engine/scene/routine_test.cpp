/*
 * Drives coroutines that wait for time, frames, flags and each other, and checks when they resume
 * and how they end. Actor supplies the routines, and its shared trace records how far each one
 * got. Tests start them through StartRoutine(), then step the loop by exact frame counts, since
 * most expectations hang on the very frame in which a wait ends.
 */
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

struct Flag : Waitable {
  bool IsDone() const override { return raised; }
  bool raised = false;
};

struct Actor : Component {
  template <class Wait>
  Routine After(Wait wait, const char* word) {
    co_await wait;
    trace += word;
  }

  Routine Failing() {
    // Suspends first, so that the exception is thrown when the loop resumes the routine and not
    // during its start.
    co_await NextFrame{};
    throw Error("boom");
  }

  // Each inner routine takes one frame. The first adds "a", the second fails and is caught, and
  // the third failure has no handler and ends in the log, three frames in all.
  Routine Nesting() {
    co_await After(NextFrame{}, "a");
    try {
      co_await Failing();
    } catch (const Error&) {
      trace += "b";
    }
    co_await Failing();
    trace += "unreachable";
  }

  /// Does the deed from inside a nested routine, while a local of the outer one is alive.
  Routine Doing(Action<> deed) {
    // Writes "~" when the coroutine's locals are destroyed, which shows that a stopped routine is
    // really freed.
    const ScopeExit local([] { trace += "~"; });
    co_await NextFrame{};
    co_await Perform(deed);
    trace += "unreachable";
  }
  Routine Perform(Action<> deed) {
    deed();
    // Reached even if the deed stopped the routine: running code is not cut off, and the stop
    // takes effect at the next suspension.
    trace += "done";
    co_await NextFrame{};
  }

  // Static, so that it outlasts an actor destroyed by the routine it is running.
  static inline std::string trace;
};

class RoutineTest : public EngineTest {
 protected:
  Ref<Actor> actor = SceneObject::Create("actor")->AddComponent<Actor>();
  std::string& trace = Actor::trace;
};

TEST_F(RoutineTest, SecondsFollowTheTimeScaleAndRealSecondsDoNot) {
  Time::SetScale(0.5f);
  actor->StartRoutine(actor->After(Seconds{1}, "game "));
  actor->StartRoutine(actor->After(RealSeconds{1}, "real "));
  RunFor(1 - kFrame);
  EXPECT_EQ(trace, "");
  Step();
  // One second has passed in real time, but half a second in the game, so Seconds{1} takes two.
  EXPECT_EQ(trace, "real ");
  RunFor(1 - kFrame);
  EXPECT_EQ(trace, "real ");
  Step();
  EXPECT_EQ(trace, "real game ");
}

TEST_F(RoutineTest, OnlyTheEndOfFrameIsReachedInTheFrameOfTheStart) {
  Subscription starting = FrameLoop::On(Phase::Input).Subscribe([&] {
    actor->StartRoutine(actor->After(Seconds{0}, "next "));
    actor->StartRoutine(actor->After(EndOfFrame{}, "end "));
    // Ends the subscription from within its own callback, so the second frame does not start the
    // routines again.
    starting.Cancel();
  });
  const Subscription drawing = FrameLoop::On(Phase::Render).Subscribe([&] { trace += "draw "; });
  RunFor(2 * kFrame);
  // Even a wait of zero seconds lasts until the next frame, while the end of the frame still comes
  // in this one, after drawing.
  EXPECT_EQ(trace, "draw end next draw ");
}

TEST_F(RoutineTest, WaitsForAWaitableAndForAnotherRoutine) {
  const auto flag = std::make_shared<Flag>();
  const RoutineHandle first = actor->StartRoutine(actor->After(flag, "a"));
  actor->StartRoutine(actor->After(first, "b"));
  RunFor(1);
  EXPECT_EQ(trace, "");
  flag->raised = true;
  Step();
  // The flag is already raised, so the routine runs to its end inside StartRoutine(). The handle
  // is empty, and "c" is there without another step.
  EXPECT_FALSE(actor->StartRoutine(actor->After(flag, "c")));
  EXPECT_EQ(trace, "abc");
}

TEST_F(RoutineTest, AFailureReachesTheOuterRoutineAndThenTheLog) {
  const RoutineHandle routine = actor->StartRoutine(actor->Nesting());
  RunFor(3 * kFrame);
  EXPECT_EQ(trace, "ab");
  EXPECT_FALSE(routine);
  EXPECT_TRUE(LoggedError("boom"));
}

TEST_F(RoutineTest, IsStoppedFromOutsideOrInsideAndFreesItsLocals) {
  RoutineHandle routine;
  const Action<> stops[] = {
      [&] { routine.Stop(); },
      [&] { actor->StopRoutines(); },
      [&] { actor->Object().SetActive(false); },
      [&] { DestroyNow(actor); },
      [&] { DestroyNow(actor->Object()); },
  };
  for (const Action<>& stop : stops) {
    for (const bool inside : {false, true}) {
      // The stops may destroy or switch off the actor, so every round needs a new one. They
      // capture by reference and therefore act on the current actor and routine.
      actor = SceneObject::Create()->AddComponent<Actor>();
      // The deed runs after a frame's wait, by which time the handle has been assigned and can be
      // used to stop the routine from inside.
      routine = actor->StartRoutine(actor->Doing(inside ? stop : nullptr));
      if (!inside) stop();
      RunFor(0.1);
      EXPECT_EQ(std::exchange(trace, {}), inside ? "done~" : "~");
      EXPECT_FALSE(routine);
    }
  }
}

TEST_F(RoutineTest, OutlastsDisablingButCannotStartOnAnInactiveObject) {
  actor->StartRoutine(actor->After(NextFrame{}, "a"));
  // Disabling the component leaves its routines running. An inactive object is what refuses new
  // ones.
  actor->SetEnabled(false);
  Step();
  actor->Object().SetActive(false);
  EXPECT_FALSE(actor->StartRoutine(actor->After(NextFrame{}, "b")));
  Step();
  EXPECT_EQ(trace, "a");
  EXPECT_TRUE(LoggedError("inactive object \"actor\""));
}

}  // namespace
}  // namespace vexa
