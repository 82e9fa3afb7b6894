/*
 * Runs tweens and sequences frame by frame and samples the local x of one target object. The
 * fixture starts linear moves on that target, and its callbacks append marks to one shared string,
 * so a test reads as a list of positions followed by the order of its callbacks. Time runs on from
 * call to call, so a sample's time is the sum of the intervals before it.
 */
#include "engine/scene/game_time.h"
#include "engine/tween/motions.h"
#include "engine/tween/typing.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

class Tweens : public EngineTest {
 protected:
  Ref<Tween> Move(float to, float seconds) {
    // Linear easing keeps x in proportion to the elapsed time, so samples can be worked out by
    // hand.
    return TweenLocalPosition(target, Axis::X, to, seconds)->WithEase(Ease::Linear);
  }
  float X() const { return target->LocalPosition().x; }
  Action<> Note(char mark) {
    // The callback holds a bare pointer to the fixture, so the tween must not run after the test
    // has ended.
    return [this, mark] { notes += mark; };
  }
  /// Checks x after each further `interval`.
  void ExpectCourse(double interval, std::initializer_list<float> course) {
    int index = 0;
    for (const float x : course) {
      RunFor(interval);
      EXPECT_NEAR(X(), x, 1e-3) << "sample " << index++;
    }
  }

  Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
  std::string notes;
};

// The table is indexed by the numeric value of Ease, so a new or moved enumerator needs the same
// change here.
TEST(Eases, FollowTheirFormulas) {
  // By code, at t = 0.3, worked out by hand from the usual equations.
  const float expected[] = {0.51f,   0.3f,     0.1090f,  0.4540f, 0.2061f,  0.09f,   0.51f,   0.18f,
                            0.027f,  0.657f,   0.108f,   0.0081f, 0.7599f,  0.0648f, 0.0024f, 0.8319f,
                            0.0389f, 0.0078f,  0.875f,   0.0313f, 0.0461f,  0.7141f, 0.1f,    -0.0039f,
                            0.875f,  -0.0156f, -0.0802f, 0.9071f, -0.0145f, 0.0694f, 0.6806f, 0.045f,
                            0.9f,    0.81f,    0.99f,    0.98f,   0.51f};
  int code = 0;
  for (const float value : expected) {
    const auto ease = static_cast<Ease>(code++);
    // The cast has already advanced the code, so a failure reports the one before it.
    EXPECT_NEAR(Evaluate(ease, 0.3f), value, 1e-3) << code - 1;
    EXPECT_EQ(Evaluate(ease, 0), 0);
    EXPECT_EQ(Evaluate(ease, 1), 1);
  }
}

// The start is read at 0.5 s, after the jump to 100.7. The sample at 0.6 s is then a tenth of the
// way: 100.7 - 0.1 * 100 = 90.7.
TEST_F(Tweens, ReadTheStartAfterTheDelayAndEndExactly) {
  const Ref<Tween> tween = Move(0.7f, 1)->WithDelay(0.5f)->WhenComplete(Note('c'))->WhenKilled(Note('k'));
  RunFor(0.2);
  target->SetLocalPosition({100.7f, 0, 0});
  ExpectCourse(0.4, {90.7f, 50.7f, 10.7f});
  EXPECT_EQ(notes, "");
  RunFor(0.1);
  // Compared without tolerance: the last frame must set the end value itself, not a rounded blend
  // of start and end.
  EXPECT_EQ(X(), 0.7f);
  // Completion reports only 'c'; the kill callback belongs to tweens that end early.
  EXPECT_EQ(notes, "c");
  EXPECT_FALSE(tween);
}

TEST_F(Tweens, LoopAndFollowCurves) {
  // At 1.2 s the second loop is 0.2 s old and has begun again from 0, hence 2. The callback comes
  // once, after the last loop.
  Move(10, 1)->WithLoops(2)->WhenComplete(Note('c'));
  ExpectCourse(0.6, {6, 2, 8, 10});
  // The way back starts at 1 s, so 1.2 s gives 2 and the tween ends where it began, at 10.
  Move(0, 1)->WithLoops(2, LoopMode::Yoyo)->WhenComplete(Note('c'));
  ExpectCourse(0.6, {4, 2, 8, 10});
  // The curve ends at 2, so the move from 10 towards 20 overshoots to 10 + 2 * 10 = 30 and stays
  // there.
  Move(20, 1)->WithCurve(Curve::Linear(0, 0, 1, 2));
  ExpectCourse(0.5, {20, 30});
  EXPECT_EQ(notes, "cc");
}

TEST_F(Tweens, RunOnRealTimeOnlyWhenAsked) {
  // With game time stopped, the move advances by the real clock while the scale tween stays at its
  // start.
  Time::SetScale(0);
  Move(10, 1)->InRealTime();
  TweenScale(target, {}, 1);
  ExpectCourse(0.5, {5});
  EXPECT_EQ(target->LocalScale(), Vector3::One());
}

TEST_F(Tweens, AreKilledWithOrWithoutCompleting) {
  const auto start = [&](float to) { return Move(to, 1)->WhenComplete(Note('c'))->WhenKilled(Note('k')); };
  const Ref<Tween> stopped = start(10);
  RunFor(0.5);
  Tween::Kill(stopped);
  // The tween is already dead, so asking for completion now neither moves x nor adds a mark.
  Tween::Kill(stopped, true);
  ExpectCourse(1, {5});
  // Completing jumps to the end even though the delay of 3 s has not passed.
  Tween::Kill(start(20)->WithDelay(3), true);
  EXPECT_EQ(X(), 20);
  // An endless tween has no end to jump to, so it is only killed: x stays 20 and the mark is 'k'.
  Tween::Kill(start(30)->WithLoops(Tween::kForever), true);
  EXPECT_EQ(X(), 20);
  EXPECT_EQ(notes, "kck");
}

TEST_F(Tweens, DieWithTheirTarget) {
  const Ref<Tween> alone = Move(1, 1)->WhenComplete(Note('c'))->WhenKilled(Note('k'));
  // The sequence has no target of its own and is still waiting, yet it must die with the target of
  // a step inside it.
  const Ref<Tween> sequence = Sequence::Create()->ThenWait(5)->Then(Move(1, 1))->WithLoops(Tween::kForever);
  DestroyNow(target->Object());
  Step();
  EXPECT_FALSE(alone || sequence);
  EXPECT_EQ(notes, "k");
}

// One loop lasts 2 s: move to 1 s, wait to 1.5 s, then move back to 2 s with the scale running
// beside it until 1.75 s. The sample at 1.8 s is 10 - 6 * 0.3 / 0.5 = 6.4.
TEST_F(Tweens, SequencesChainTheirStepsInEveryLoop) {
  Sequence::Create(target)
      ->ThenCall(Note('a'))
      ->Then(Move(10, 1)->WhenComplete(Note('b')))
      ->ThenWait(0.5f)
      ->Then(Move(4, 0.5f))
      ->Alongside(TweenScale(target, Axis::Y, 3, 0.25f))
      ->WithLoops(2)
      ->WhenComplete(Note('c'));
  ExpectCourse(0.45, {4.5f, 9, 10, 6.4f});
  EXPECT_EQ(target->LocalScale().y, 3);
  // At 2.25 s the second loop has put x and the scale back to their first values, so x is 2.5 and
  // y is 1 again.
  ExpectCourse(0.45, {2.5f});
  EXPECT_EQ(target->LocalScale().y, 1);
  ExpectCourse(0.45, {7, 10, 8.8f, 4});
  EXPECT_EQ(notes, "ababc");
}

TEST_F(Tweens, SequencesRunBackwardsAndMissNoCallInALongFrame) {
  // The second move starts from 10, where the first ends. At 2.4 s the sequence is 0.4 s into its
  // way back, which is the state of 1.6 s: 10 + 20 * 0.6 = 22.
  Sequence::Create()->Then(Move(10, 1))->Then(Move(30, 1))->WithLoops(2, LoopMode::Yoyo);
  ExpectCourse(0.8, {8, 22, 22, 8, 0});

  Sequence::Create()->ThenCall(Note('a'))->ThenWait(1)->ThenCall(Note('b'))->WithLoops(3)->InRealTime();
  // One frame of 10 s spans all three loops of 1 s, and each call must still be made once per loop
  // and in order.
  Step(10);
  EXPECT_EQ(notes, "ababab");
}

TEST_F(Tweens, SequencesRefuseStepsThatTheyCouldNotDrive) {
  const Ref<Sequence> outer = Sequence::Create();
  const Ref<Sequence> inner = Sequence::Create();
  outer->Then(inner);
  // A step belongs to one place in one sequence, so adding it twice is refused.
  EXPECT_THROW(outer->Then(inner), ArgumentError);
  // The next two would make a sequence contain itself, directly or through its parent.
  EXPECT_THROW(inner->Then(outer), ArgumentError);
  EXPECT_THROW(outer->Then(outer), ArgumentError);
  // An endless step would leave no time at which the sequence could go on.
  EXPECT_THROW(outer->Then(Move(1, 1)->WithLoops(Tween::kForever)), ArgumentError);
}

TEST_F(Tweens, SurviveWhateverTheirCallbacksDo) {
  // The callbacks below capture these by reference and read them only once frames run, after the
  // assignments are done.
  Ref<Tween> self, later, skipped, restless;
  self = Sequence::Create()->ThenCall([&] { Tween::Kill(self); })->ThenCall(Note('x'));
  skipped =
      Sequence::Create()->ThenCall([&] { Tween::Kill(skipped, true); })->ThenWait(9)->WhenComplete(Note('a'));
  // Completing has to set the end value, which calls this setter again, so the nested kill must
  // not recurse without end.
  restless = TweenValue(
      nullptr, [] { return 0.0f; }, [&](float) { Tween::Kill(restless, true); }, 1, 9);
  Sequence::Create()->ThenCall([] { throw Error("call"); })->ThenCall(Note('b'));
  TweenValue(
      nullptr, [] { return 0.0f; }, [](float) { throw Error("setter"); }, 1, 9);
  // This callback kills a tween that is due in the same frame, starts a hundred more while tweens
  // are being run, and then destroys their target. None of them may complete, so no 'x' is noted.
  Move(1, 0)->WhenComplete([&] {
    Tween::Kill(later);
    for (int i = 0; i < 100; ++i) Move(2, 0)->WhenComplete(Note('x'));
    DestroyNow(target->Object());
  });
  later = Move(3, 0)->WhenComplete(Note('x'));
  // An empty loop takes no time, so repeating it for ever must not hang the frame.
  Sequence::Create()->WithLoops(Tween::kForever);
  RunFor(0.1);

  // The 'a' comes from a sequence completed by its own call, and the 'b' shows that a call that
  // throws does not stop the ones after it.
  EXPECT_EQ(notes, "ab");
  EXPECT_FALSE(self || skipped || restless);
  EXPECT_TRUE(LoggedError("call"));
  EXPECT_TRUE(LoggedError("setter"));
}

TEST_F(Tweens, JumpAndTurnTheShortWay) {
  target->SetLocalEulerAngles({0, 0, 20});
  TweenRotation(target, {0, 0, 320}, 1)->WithEase(Ease::Linear);
  TweenLocalJump(target, {8, 0, 0}, 3, 2, 2);
  // Turning from 20 to 320 the short way is -60 degrees, so halfway stands at -10, or 350. The
  // jump has done a quarter of its 2 s: x is 2 and the first of two hops is at its top, 3.
  RunFor(0.5);
  EXPECT_NEAR(target->EulerAngles().z, 350, 0.1);
  EXPECT_LT(Distance(target->LocalPosition(), Vector3{2, 3, 0}), 1e-3);
  RunFor(1.5);
  EXPECT_EQ(target->LocalPosition(), (Vector3{8, 0, 0}));
}

TEST_F(Tweens, ShakesAndPunchesSwingAndComeBack) {
  target->SetLocalPosition({5, 5, 5});
  TweenShakePosition(target, {.strength = {4, 0, 0}, .vibrato = 4}, 1);
  TweenPunchRotation(target, {0, 0, 40}, 1, 4, 0.5f);
  float lastOffset = 0;
  // Four swings in 1 s lose a quarter of the strength each: 40, 30, 20 and then rest. The punch's
  // swing to the other side is also halved by its last argument, giving -15.
  for (const auto& [reach, angle] : {std::pair{4.0f, 40.0f}, {3, -15}, {2, 20}, {0, 0}}) {
    RunFor(0.25);
    EXPECT_NEAR(std::abs(X() - 5), reach, 1e-2);
    // A product of neighbouring offsets that is not positive means the shake changes sides each
    // time. The first offset is compared with 0 and may go either way.
    EXPECT_LE((X() - 5) * lastOffset, 0);
    EXPECT_EQ(target->LocalPosition().y, 5);
    EXPECT_NEAR(DeltaAngle(0, target->LocalEulerAngles().z), angle, 0.1);
    lastOffset = X() - 5;
  }
}

TEST_F(Tweens, TypeRichText) {
  const std::string rich = "a<b>名<color=red>😀</color>c</b><quad/>1<2";
  // Tags take no count, a character of several bytes counts as one, and tags still open at the cut
  // are closed from the inside out.
  const char* states[] = {"", "a", "a<b>名</b>", "a<b>名<color=red>😀</color></b>"};
  for (int count = 0; count < 4; ++count) EXPECT_EQ(TypedPrefix(rich, count), states[count]);

  std::string shown = "a";
  TweenValue(
      nullptr, [&] { return shown; }, [&](std::string text) { shown = text; }, rich, 6)
      ->WithEase(Ease::Linear);
  RunFor(1);
  // Typing goes on from the "a" already shown, so a sixth of the time adds just one character.
  EXPECT_EQ(shown, states[2]);
  RunFor(5);
  EXPECT_EQ(shown, rich);
}

}  // namespace
}  // namespace vexa
