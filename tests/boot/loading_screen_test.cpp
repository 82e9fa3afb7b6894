#include "boot_test.h"
#include "data/language/kq_client_language.h"
#include "engine/gfx/screen.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "support/clr/hot_code.h"

namespace kq {
namespace {

/// There is no version address, so the loading screen stays.
class LoadingScreen : public BootTest {
 protected:
  LoadingScreen() { Configure({}); }

  /// What is seen at each of the next whole seconds and a half: a name while it shows, in capitals when
  /// opaque.
  std::string Film(int seconds) {
    std::string film;
    for (int second = 0; second < seconds; ++second) {
      RunFor(0.5);
      for (const char* name : {"Logo", "OverseasLogo", "HealthTips"}) {
        const float alpha = Shows(name) ? Get<CanvasGroup>(name).Alpha() : 0;
        if (alpha > 0) film += alpha == 1 ? name[0] : static_cast<char>(std::tolower(name[0]));
      }
      if (!Shows("Splash")) film += '-';
      RunFor(0.5);
    }
    return film;
  }

  static float Bar() { return Controller().ProgressBar->GetValue(); }
};

TEST_F(LoadingScreen, TheLogoShowsOnceAndTheHealthTipAtEveryDomesticStart) {
  const std::tuple<const char*, bool, std::string> cases[] = {
      {"0", true, "llLlhhHh-"}, {"0", false, "hhHh-"}, {"2", true, "ooOo-"}, {"2", false, "-"}};
  for (const auto& [oversea, isFirst, film] : cases) {
    settings.oversea = oversea;
    if (isFirst) Startup::hasShowedSecondSplashLogo = false;
    Begin();
    EXPECT_EQ(Film(static_cast<int>(film.size())), film);
    EXPECT_FLOAT_EQ(Bar(), 0.1f);
    EXPECT_EQ(Controller().WaitText->GetText(), Builtin("INITING_SDK"));
  }
  EXPECT_TRUE(Application::runInBackground);
  EXPECT_FALSE(Application::screenMaySleep);
}

TEST_F(LoadingScreen, TheSplashLastsItsTimeHoweverTheFramesFall) {
  settings.oversea = "2";
  Startup::hasShowedSecondSplashLogo = false;
  Begin();
  // The logo's stay ends with the frame at 3.2 s; the whole must not end a frame late for that.
  int frames = 0;
  for (; frames < 20 && Shows("Splash"); ++frames) Step(0.32);
  EXPECT_EQ(frames, 13);
}

TEST_F(LoadingScreen, BackgroundsTakeTurnsInTheLanguagesVariant) {
  settings.isEditor = true;
  for (const Language language : {Language::cn, Language::jp, Language::tw, Language::en}) {
    KQClientLanguage::ChangeLanguage(language);
    Begin();
    for (const std::string variant : {"cn", "jp", "tw", "en"})
      EXPECT_EQ(Shows("Dawn/" + variant), variant == LanguageName(language)) << variant;
  }
  for (const float dusk : {1, 0, 1}) {
    RunFor(1);
    EXPECT_EQ(Get<CanvasGroup>("Dusk").Alpha(), dusk);
    RunFor(3.9);
    EXPECT_EQ(Get<CanvasGroup>("Dawn").Alpha(), 1 - dusk);
    RunFor(0.1);
  }
}

TEST_F(LoadingScreen, OnlyTheLatestTargetWaitsForTheMovingBar) {
  Begin();
  RunFor(1);
  Startup& screen = Controller();
  std::string done;
  screen.SetProgress(0.7f, "a", true, [&] { done += 'a'; });
  screen.SetProgress(0.8f, "b", true, [&] { done += 'b'; });
  screen.SetProgress(0.999f, std::nullopt, true, [&] { done += 'c'; });
  RunFor(0.26);
  EXPECT_EQ(done, "");
  RunFor(0.08);
  EXPECT_EQ(done, "a");
  RunFor(0.2);
  EXPECT_EQ(done, "ac");
  EXPECT_EQ(screen.WaitText->GetText(), "b");
  EXPECT_EQ(screen.TextProgress->GetText(), "99");

  screen.SetProgress(0.25f, "", true, [&] { done += 'd'; });
  Step();
  EXPECT_EQ(Bar(), 0.25f);
  screen.SetProgress(0.5f, "", false, [&] { done += 'e'; });
  EXPECT_EQ(Bar(), 0.5f);
  EXPECT_EQ(done, "acde");
}

TEST_F(LoadingScreen, TheBarFollowsTheDownloadWithinItsStage) {
  Configure({server.Url("/version")});
  const std::string game = Game("one");
  const int sent = 200;
  server.On("/hot", [&](auto&) { return HttpServer::Reply{.body = game, .stallAfter = sent}; });
  PublishGame(1, Md5(game), "~/hot");
  Begin();
  ASSERT_TRUE(RunUntil([&] { return RequestsTo("/hot") == 1; }));
  EXPECT_TRUE(
      RunUntil([&] { return std::abs(Bar() - (0.15f + 0.05f * sent / game.size())) < 1e-4f; }, kFrame))
      << Bar();
  EXPECT_EQ(Controller().WaitText->GetText(), Builtin("STATIC_DOWNLOADING"));
  server.Resume();
  ASSERT_EQ(AwaitEntry(), "one");
  RunFor(1);
  EXPECT_EQ(Bar(), 1) << "the game goes on with the bar";
}

TEST_F(LoadingScreen, TheAlertsOfTheDeveloperRoutineComeInTurn) {
  Begin();
  const HotCode hot(R"(
    static void Run() => new SceneObject().transform.StartRoutine(Startup.TestAlerts());)");
  hot.Call("Run");
  RunFor(2.05);
  EXPECT_EQ(Get<Text>("AlertBoxMini/Label").GetText(), "1111");
  RunFor(2);
  EXPECT_EQ(Get<Text>("AlertBox/Panel/Message/Text").GetText(), "2222");
  RunFor(2);
  EXPECT_EQ(Get<Text>("AlertWaitBox/Panel/Text").GetText(), "33333333333");
  RunFor(2);
  EXPECT_FALSE(Shows("AlertWaitBox"));
  RunFor(2);
  EXPECT_TRUE(Shows("AlertLoading"));
  RunFor(4);
  EXPECT_FALSE(Shows("AlertLoading"));
  EXPECT_TRUE(Shows("AlertBox"));
}

TEST_F(LoadingScreen, OnlyTheWindowsDesktopEditionSizesItsWindow) {
  const std::tuple<KQOSPlatform, bool, Screen::Resolution> cases[] = {
      {KQOSPlatform::LINUX, false, {1280, 720, true}},
      {KQOSPlatform::WIN, true, {1280, 720, true}},
      {KQOSPlatform::WIN, false, {1600, 900, false}}};
  for (const auto& [platform, isEditor, size] : cases) {
    Screen::SetResolution(1280, 720, true);
    settings.osPlatform = platform;
    settings.isEditor = isEditor;
    Begin();
    EXPECT_EQ(Screen::Width(), size.width);
    EXPECT_EQ(Screen::Height(), size.height);
    EXPECT_EQ(Screen::IsFullScreen(), size.fullScreen);
  }
}

TEST_F(BootTest, HotCodeCanJudgeTheVersionAndExtendTheLabel) {
  ASSERT_EQ(Boot(), "package");
  const HotCode hot(R"(
    static bool IsNewModel() => Startup.EnableNewVerCfgModel() && KQHotDefine.IsHot;
    static bool Force(string wanted) {
      var product = new Dictionary<string, object> {{"productVersion", wanted}, {"url", "http://store/"}};
      return Startup.JudgeForceUpdate(new Dictionary<string, object> {{"demo", product}});
    }
    static string Label(SceneObject controller) {
      var startup = controller.GetComponent<Startup>();
      Startup.StartUpRefreshVersion(startup.TextVersion);
      return startup.TextVersion.text;
    })");
  EXPECT_TRUE(hot.Get<bool>("IsNewModel"));
  EXPECT_FALSE(hot.Get<bool>("Force", std::string("0.9.7")));
  EXPECT_FALSE(Shows("AlertBox"));
  EXPECT_TRUE(hot.Get<bool>("Force", std::string("0.0.8")));
  EXPECT_EQ(AwaitDialog(), Builtin("FORCE_UPDATE_TIPS"));
  EXPECT_EQ(hot.Get<std::string>("Label", Scenes::Find("Canvas/Startup")), "1.0.7.0  r151.0.7.0  r15");
}

}  // namespace
}  // namespace kq
