#include "boot/options/scene_guards.h"
#include "boot_test.h"

namespace kq {
namespace {

class LoadingScreen : public BootTest {
 protected:
  LoadingScreen() { Configure({}); }

  static Startup& Screen() { return *Scenes::FindComponent<Startup>(); }
  static float AlphaOf(int background) {
    return Screen().BgGroup.at(background)->Object().GetComponent<CanvasGroup>()->Alpha();
  }
};

TEST_F(LoadingScreen, ShowsTheLogoOnceAndTheHealthTipEveryTime) {
  BuildSettings::Current().oversea = "0";
  Startup::hasShowedSecondSplashLogo = false;
  Start();
  RunFor(2.5);
  EXPECT_EQ(Screen().SecondSplashLogo->Alpha(), 1);
  EXPECT_FALSE(Screen().SecondSplashLogo_oversea2->Object().IsActive());
  RunFor(4);
  EXPECT_EQ(Screen().SecondSplashLogo->Alpha(), 0);
  EXPECT_EQ(Screen().HeathTips->Alpha(), 1);
  RunFor(1.8);
  EXPECT_FALSE(Screen().SecondSplash->IsActive());

  Start();
  RunFor(2.5);
  EXPECT_EQ(Screen().HeathTips->Alpha(), 1);
  EXPECT_TRUE(!Screen().SecondSplashLogo->Object().IsActive() || Screen().SecondSplashLogo->Alpha() == 0);
}

TEST_F(LoadingScreen, CrossFadesItsBackgrounds) {
  Start();
  for (const int shown : {0, 1, 0}) {
    RunFor(1);
    EXPECT_EQ(AlphaOf(shown), 1);
    EXPECT_EQ(AlphaOf(1 - shown), 0);
    RunFor(4);
  }
}

TEST_F(LoadingScreen, KeepsOnlyTheLatestTargetWhileTheBarMoves) {
  Start();
  RunFor(1);
  std::string done;
  Screen().SetProgress(0.5f, "stage", true, [&] { done += 'a'; });
  Screen().SetProgress(0.6f, std::nullopt, true, [&] { done += 'b'; });
  Screen().SetProgress(0.999f, std::nullopt, true, [&] { done += 'c'; });
  RunFor(1);
  EXPECT_EQ(done, "ac");
  EXPECT_EQ(Screen().WaitText->GetText(), "stage");
  EXPECT_EQ(Screen().TextProgress->GetText(), "99");
}

TEST_F(LoadingScreen, AnotherSceneLeadsHereUntilTheBootHasBegun) {
  SceneObject::Create()->AddComponent<CheckStartupScene>();
  Step();
  const Ref<Startup> first = Scenes::FindComponent<Startup>();
  ASSERT_TRUE(first);
  SceneObject::Create()->AddComponent<CheckStartupScene>();
  const Ref<CheckOnlyOne> one = SceneObject::Create()->AddComponent<CheckOnlyOne>();
  const Ref<CheckOnlyOne> other = SceneObject::Create()->AddComponent<CheckOnlyOne>();
  Step();
  EXPECT_TRUE(first && one && !other);
}

}  // namespace
}  // namespace kq
