/*
 * Checks the update dispatcher and its rate gates, the transform change checker and timed debug
 * lines by running the engine for known spans of time. Callbacks are registered through static
 * functions of KQUpdateManager and called as frames run. Counter records how often a callback ran
 * and how much time it was told, which tells a skipped call from lost time.
 */
#include "core/debug/kq_gizmos_drawer.h"
#include "core/update/kq_transform_change_checker.h"
#include "core/update/kq_update_manager.h"
#include "engine/gfx/debug_draw.h"
#include "engine/platform/application.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"
#include "support/gfx/gfx_test.h"

namespace kq {
namespace {

using UpdateTest = EngineTest;
using Updates = KQUpdateManager<int>;

struct Counter {
  void Count(float delta) {
    ++calls;
    seconds += delta;
  }
  Action<float> Callback() { return {this, &Counter::Count}; }

  int calls = 0;
  float seconds = 0;
};

TEST_F(UpdateTest, AGateFiresAtItsRateUntilItIsPopped) {
  // Each call adds 0.01 s. Rate 60 needs about 0.0167 s and fires on the second call, but on each
  // call if the target is 30. Rate 30 needs 0.0333 s and fires on the fourth. A rate of -1 has no
  // limit, while 0 and -5 do not fire.
  const std::tuple<float, int, const char*> cases[] = {{60, -1, ".x.x"}, {60, 30, "xxxx"}, {30, 60, "...x"},
                                                       {-1, -1, "xxxx"}, {0, -1, "...."},  {-5, -1, "...."},
                                                       {95, 0, "xxxx"}};
  for (auto [rate, target, firings] : cases) {
    Application::targetFrameRate = target;
    KQTick gate(rate);
    std::string seen;
    for (int i = 0; i < 4; ++i) seen += gate.TickCustom(0.01f) && gate.PopDelta() > 0 ? 'x' : '.';
    EXPECT_EQ(seen, firings) << rate << " with a target of " << target;
  }
  // Firing alone does not empty the gate; until PopDelta is called time piles up, here 1 + 0.5.
  KQTick unpopped(1, -1);
  EXPECT_TRUE(unpopped.TickCustom(1) && unpopped.TickCustom(0.5f));
  EXPECT_EQ(unpopped.PopDelta(), 1.5f);
}

TEST_F(UpdateTest, EachKindRunsBehindItsOwnGateAcrossScenes) {
  Counter frame, late, physics;
  Updates::RegisterUpdate(frame.Callback());
  Updates::RegisterLateUpdate(late.Callback());
  Updates::RegisterFixedUpdate(physics.Callback());
  Updates::lateUpdateTick().set_frameRate(5);
  // A manager of another type has its own gates, so the rate 0 here must not stop the int one.
  KQUpdateManager<float>::updateTick().set_frameRate(0);
  Scenes::Open("Next", SceneMode::Single);
  RunFor(1);
  EXPECT_EQ(frame.calls, 50);
  EXPECT_EQ(late.calls, 5);
  EXPECT_NEAR(late.seconds, 1, 1e-3);
  EXPECT_NEAR(physics.seconds, 1, 0.021);
  EXPECT_TRUE(Scenes::Find("KQUpdateManagers/KQUpdateManager<int>"));

  DestroyNow(Updates::dispatcher()->Object());
  Updates::RegisterUpdate(late.Callback());
  Step();
  // 50 and 5 calls came before, and the step adds one. Had the old registration of frame survived
  // beside the new one, the sum would be 57.
  EXPECT_EQ(frame.calls + late.calls, 56);
}

TEST_F(UpdateTest, ChangesDuringAPassWaitForItsEnd) {
  Counter added, removed, both;
  const Action<float> meddler = [&](float) {
    Updates::RegisterUpdate(added.Callback());
    Updates::UnregisterUpdate(removed.Callback());
    Updates::UnregisterUpdate(both.Callback());
    Updates::RegisterUpdate(both.Callback());
    Updates::UnregisterUpdate(meddler);
    throw Error("oops");
  };
  Updates::RegisterUpdate(meddler);
  Updates::RegisterUpdate(removed.Callback());
  Updates::RegisterUpdate(removed.Callback());
  Updates::RegisterUpdate(nullptr);
  RunFor(3 * kFrame);
  // Over three frames added starts in the second, removed still runs in the first, and both does
  // not run at all: its removal beats the registration made after it in the same pass.
  EXPECT_EQ(std::tuple(added.calls, removed.calls, both.calls), std::tuple(2, 1, 0));
  EXPECT_TRUE(LoggedWarning("callback already registered,"));
  EXPECT_TRUE(LoggedError("null callback"));
  EXPECT_TRUE(LoggedError("oops"));
}

TEST_F(UpdateTest, TheCheckerReportsEachMoveOnce) {
  const Ref<SceneObject> parent = Spawn("children: [{name: Child, components: [KQTransformChangeChecker]}]");
  const auto checker = parent->GetComponentInChildren<KQTransformChangeChecker>();
  float lastCheck = 0;
  RunFor(0.1);
  EXPECT_FALSE(checker->CheckChanged(lastCheck));
  parent->GetTransform().SetLocalPosition({1, 0, 0});
  RunFor(0.1);
  EXPECT_TRUE(checker->CheckChanged(lastCheck));
  EXPECT_FALSE(checker->CheckChanged(lastCheck));
  // The time of the last check belongs to the caller, so a fresh one still sees the move that
  // lastCheck has used up.
  float never = 0;
  EXPECT_TRUE(checker->CheckChanged(never));
}

class DebugLinesTest : public GfxTest {
 protected:
  DebugLinesTest() : GfxTest(100, 100) {
    // The view is 100 units high on 100 pixels and centred on 50, 50, so one unit is one pixel.
    Spawn(R"(
tag: MainCamera
transform: {localPosition: [50, 50, -10]}
components: [Camera: {orthographic: true, orthographicSize: 50, farPlane: 100, background: [0, 0, 0]}])");
    DebugDraw::sceneView = true;
  }
};

TEST_F(DebugLinesTest, LastTheirGameTimeInTheSceneView) {
  KQGizmosDrawer::DrawRaycast({10, 30, 0}, {60, 30, 0}, 0.5f);
  KQGizmosDrawer::DrawRaycast({10, 70, 0}, {60, 70, 0}, -1);
  // At half speed 0.5 s of game time lasts one real second: the line is still there after about
  // 0.9 s and gone 0.2 s later.
  Time::SetScale(0.5f);
  Step();
  EXPECT_TRUE(PixelIs(30, 30, Color::Cyan()));
  RunFor(0.9);
  EXPECT_TRUE(PixelIs(30, 30, Color::Cyan()));
  EXPECT_EQ(CountPixels(Color::Cyan(), {0, 50, 100, 50}), 0);
  RunFor(0.2);
  EXPECT_EQ(CountPixels(Color::Cyan()), 0);
}

}  // namespace
}  // namespace kq
