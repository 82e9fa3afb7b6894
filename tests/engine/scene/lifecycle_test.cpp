/*
 * Follows objects through waking, frames, pausing, messages, scene changes and destruction. Probe
 * components write each hook into one shared trace, and tests compare that text with the order
 * they expect. Build() sets up an inactive family of three, so nothing runs until the test
 * switches the root on. A probe can also carry an action for one hook, which lets a test disturb
 * the engine from inside its own callbacks.
 */
#include "engine/base/registry/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

// Kept outside the probes so that it can still be read after they are destroyed.
std::string trace;

std::string TakeTrace() {
  return std::exchange(trace, {});
}

/// Notes each hook as "name.hook ", and runs `action` in the hook called `when`.
struct Probe : Component {
  void Note(const std::string& hook) {
    trace += Name() + "." + hook + " ";
    // The action is taken out before it runs. If it triggers the same hook again, it is not
    // repeated, and if it destroys this probe, the running function lives on in the temporary.
    if (hook == when) std::exchange(action, nullptr)();
  }
  void OnWake() override { Note("wake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnQuit() override { Note("quit"); }

  std::string when;
  Action<> action;
};

VEXA_DESCRIBE(Probe) {
  type.Base<Component>();
  type.Method("Note", &Probe::Note);
}

class LifecycleTest : public EngineTest {
 protected:
  /// A switched-off parent "a" with the children "b" and "c".
  void Build() {
    root = Spawn(
        "{name: a, active: false, components: [Probe], children: [{name: b, components: [Probe]}, {name: c, "
        "components: [Probe]}]}");
    // The order is parent first, then children, so indices 0, 1 and 2 stand for a, b and c,
    // inactive or not.
    probes = root->GetComponentsInChildren<Probe>();
    trace.clear();
  }

  Ref<SceneObject> root;
  std::vector<Ref<Probe>> probes;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
  Build();
  DestroyNow(probes[2]->Object());
  EXPECT_EQ(TakeTrace(), "") << "what never woke is not told of its destruction";

  root->SetActive(true);
  // The whole tree wakes before any of it is enabled, so in OnEnable a component can count on its
  // relatives being awake.
  EXPECT_EQ(TakeTrace(), "a.wake b.wake a.enable b.enable ");
  Step();
  EXPECT_EQ(TakeTrace(), "a.start b.start a.physics b.physics a.frame b.frame a.late b.late ");

  probes[0]->SetEnabled(false);
  // While a is disabled, b alone gets the frame hooks. The child object is not affected by its
  // parent's component being off.
  Step();
  probes[0]->SetEnabled(true);
  EXPECT_EQ(TakeTrace(), "a.disable b.physics b.frame b.late a.enable ");

  FrameLoop::SetPaused(true);
  // Pausing twice must not send a second notice.
  FrameLoop::SetPaused(true);
  FrameLoop::Shutdown();
  EXPECT_EQ(TakeTrace(), "a.pause b.pause a.quit b.quit a.disable b.disable a.destroy b.destroy ");
}

TEST_F(LifecycleTest, DestroyWaitsForTheFrameAndRefsThenReadAsMissing) {
  Build();
  Destroy(root);
  // Destroy() merely marks the object, so its probes stay reachable until the frame has run.
  EXPECT_TRUE(probes[1]);
  Step();
  // A new object may take the place the old ones left. The refs must still read as missing and not
  // find the newcomer.
  const Ref<SceneObject> successor = SceneObject::Create();
  EXPECT_FALSE(root);
  EXPECT_FALSE(probes[1]);
  EXPECT_THROW(root->Name(), MissingObjectError);
}

TEST_F(LifecycleTest, AnyHookMayDestroySwitchOrThrow) {
  const std::function<void(Probe&)> deeds[] = {
      [](Probe& victim) { DestroyNow(victim); },
      [](Probe& victim) { DestroyNow(victim.Object()); },
      [](Probe& victim) { DestroyNow(victim.Object().GetScene()); },
      [](Probe& victim) { victim.Object().SetActive(false); },
      [](Probe& victim) { victim.GetTransform().SetParent(nullptr); },
      [](Probe& victim) { victim.Object().AddComponent<Probe>(); },
      [](Probe& victim) { SceneObject::Create("late", victim.GetTransform()); },
      [](Probe& victim) { victim.Object().RequireRectTransform(); },
      [](Probe&) { throw Error("boom"); },
  };
  // Eight hooks, nine deeds and three by three choices of actor and victim give 648 runs. Each
  // starts from a fresh family and ends with everything destroyed.
  for (const char* hook : {"wake", "enable", "start", "physics", "frame", "late", "disable", "destroy"}) {
    for (const auto& deed : deeds) {
      for (int actor = 0; actor < 3; ++actor) {
        for (int victim = 0; victim < 3; ++victim) {
          Build();
          probes[actor]->when = hook;
          probes[actor]->action = [&] {
            // The victim may already be gone when the hook runs, for instance when a child is
            // destroyed after its parent.
            if (probes[victim]) deed(*probes[victim]);
          };
          root->SetActive(true);
          RunFor(2 * kFrame);
          // Also keeps the actions valid: they refer to the loop variables, so no probe may
          // outlive its round.
          Scenes::DestroyEverything();
          Step();

          const auto count = [](std::string_view word) {
            int found = 0;
            for (std::size_t at = 0; (at = trace.find(word, at)) != std::string::npos; ++at) ++found;
            return found;
          };
          // Whatever the deed did, each wake needs its destroy and each enable its disable. This
          // includes a probe that was added on the way.
          ASSERT_EQ(count(".wake"), count(".destroy")) << trace;
          ASSERT_EQ(count(".enable"), count(".disable")) << trace;
          Objects::ForEach(
              [](EngineObject& left) { ASSERT_FALSE(dynamic_cast<Component*>(&left)) << left.Name(); });
        }
      }
    }
  }
  // The throwing deeds leave "boom" errors in the log, which are expected here.
  TakeLog();
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  Build();
  probes[0]->when = "frame";
  probes[0]->action = [] { throw Error("boom"); };
  root->SetActive(true);
  Step();
  EXPECT_TRUE(LoggedError("Probe of \"a\": boom"));
  // The exception costs a the rest of that one hook: b and c still get their frame, and a itself
  // gets its late hook.
  EXPECT_TRUE(trace.ends_with("a.frame b.frame c.frame a.late b.late c.late "));
}

TEST_F(LifecycleTest, ATransformGoesOnlyWithItsObject) {
  Build();
  DestroyNow(root->GetTransform());
  EXPECT_TRUE(LoggedError("cannot be destroyed by itself"));
  EXPECT_EQ(root->GetTransform().ChildCount(), 2);
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTime) {
  int steps = 0;
  const Subscription counting = FrameLoop::On(Phase::Physics).Subscribe([&] {
    // Within the physics phase the delta is the fixed step. Outside it is the scaled frame time,
    // 0.1 * 0.5 = 0.05.
    EXPECT_EQ(Time::Delta(), 0.02f);
    ++steps;
  });
  Time::SetScale(0.5f);
  for (int i = 0; i < 10; ++i) Step(0.1);
  // Ten frames of 0.1 seconds at half speed make 0.5 seconds of game time, or 25 steps of 0.02.
  EXPECT_EQ(steps, 25);
  EXPECT_NEAR(Time::Delta(), 0.05, 1e-6);

  Step(60);
  EXPECT_NEAR(Time::UnscaledDelta(), 60, 1e-3);
  // Sixty seconds at half speed would need 1500 steps. Just 8 more are run, and the rest of the
  // time is dropped.
  EXPECT_EQ(steps, 33) << "a stall is not played back";
}

TEST_F(LifecycleTest, MessagesReachDescribedMethodsOfActiveObjects) {
  Build();
  const Any text[] = {"hello"};
  EXPECT_EQ(root->Send("Note", text), 0);
  root->SetActive(true);
  trace.clear();
  EXPECT_EQ(root->Send("Note", text), 1);
  // The count tells how many methods took the message. Without its argument "Note" cannot be
  // called, whereas "OnWake" below ignores the argument it has no use for.
  EXPECT_EQ(root->Send("Note"), 0);
  root->Send("OnWake", text);
  EXPECT_EQ(trace, "a.hello a.wake ");
}

TEST_F(LifecycleTest, ASingleSceneEndsTheOthersButNotWhatIsKept) {
  Build();
  const Ref<SceneObject> kept = SceneObject::Create("kept");
  // Called on the child, this keeps the whole tree: the path "kept/child" is still found after the
  // other scenes end.
  SceneObject::Create("child", kept->GetTransform())->KeepAcrossLoads();
  const Ref<SceneObject> extra[] = {SceneObject::CreateDormant("extra")};
  Scenes::Open("Extra", SceneMode::Additive, extra);
  EXPECT_TRUE(extra[0]->IsActive());
  // An additive scene does not become the active one, so new objects still land in the root's
  // scene.
  EXPECT_EQ(SceneObject::Create()->GetScene(), root->GetScene());

  Scenes::Open("Next", SceneMode::Single);
  EXPECT_FALSE(root);
  EXPECT_FALSE(extra[0]);
  EXPECT_TRUE(Scenes::Find("kept/child"));
  EXPECT_EQ(Scenes::Active().Name(), "Next");
}

TEST_F(LifecycleTest, SearchesSeeOnlyActiveObjects) {
  Build();
  probes[2]->Object().SetTag("Enemy");
  EXPECT_FALSE(Scenes::Find("b") || Scenes::FindWithTag("Enemy") || Scenes::FindComponent<Probe>());
  EXPECT_EQ(Scenes::FindComponents<Probe>(Inactive::Include), probes);

  root->SetActive(true);
  EXPECT_EQ(Scenes::Find("b"), &probes[1]->Object());
  EXPECT_EQ(Scenes::Find("/a/c"), Scenes::FindWithTag("Enemy"));
  // A leading slash starts the path at the top level, where b is not. Without it, b is found at
  // any depth.
  EXPECT_FALSE(Scenes::Find("/b"));
}

}  // namespace
}  // namespace vexa
