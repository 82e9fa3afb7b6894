#include "alert_test.h"
#include "engine/ui/canvas/rect_space.h"
#include "support/gfx/gfx_test.h"
#include "ui/alerts/boxes/toasts.h"

namespace kq {
namespace {

struct Setting {
  const char* name;
  int width;
  Language language;
  const char* shortText;
  const char* longText;
};

const Setting kSettings[] = {
    {"4x3-en", 960, Language::en, "First victory on the northern front",
     "A new version of the game is available. It must be installed before you can go on playing, and it may "
     "take "
     "a few minutes on a mobile network. Would you like to download it now?"},
    {"16x9-cn", 1280, Language::cn, "北方战线首胜",
     "发现新的游戏版本，需要安装后才能继续游戏。使用移动网络下载可能需要几分钟，并会产生流量费用。是否现在下"
     "载？"},
    {"16x9-tw", 1280, Language::tw, "北方戰線首勝",
     "發現新的遊戲版本，需要安裝後才能繼續遊戲。使用行動網路下載可能需要幾分鐘，並會產生流量費用。是否現在下"
     "載？"},
    {"21x9-jp", 1680, Language::jp, "北方戦線での初勝利",
     "新しいバージョンがあります。ゲームを続けるにはインストールが必要です。モバイル回線では数分かかることが"
     "あります。今すぐダウンロードしますか？"},
};

/// Also leaves its pictures in the build folder, for a person to judge.
class Look : public AlertTest, protected OffscreenWindow, public testing::WithParamInterface<Setting> {
 protected:
  Look() : OffscreenWindow(GetParam().width, 720) { KQClientLanguage::SwitchLanguage(GetParam().language); }

  template <class F>
  void Check(std::string_view scene, F show) {
    Spawn("{rect: {inset: [0, 0]}, components: [Image: {sprite: Skin/clouds.png, color: '#54708c'}]}",
          canvas->GetTransform());
    show();
    for (int frame = 0; frame < 3; ++frame) Step(0.3);
    SaveScreenshot(fmt::format("alerts-{}-{}", scene, GetParam().name));
    for (const Ref<Text>& text : canvas->GetComponentsInChildren<Text>()) {
      SCOPED_TRACE(fmt::format("{}: {}", scene, text->GetText()));
      RectTransform& rect = text->GetRectTransform();
      EXPECT_LE(text->Measure(1).preferred, rect.Size().y + 0.5f);
      for (const Vector3 corner : rect.WorldCorners())
        EXPECT_TRUE(Rect::Between({}, Screen::Size()).Contains(corner.XY()));
    }
    DestroyNow(canvas);
    NewCanvas();
  }
};

TEST_P(Look, EveryTextFitsItsBoxAndTheScreen) {
  const std::string brief = GetParam().shortText;
  const std::string lengthy = GetParam().longText;
  Check("dialog", [&] { AlertManager::ShowModal(lengthy, nullptr); });
  Check("countdown", [&] { AlertManager::ShowDelayBoxModal(brief, 5, nullptr, nullptr, "OK", "Back"); });
  Check("notice", [&] { AlertManager::ShowAntiAddiction(lengthy); });
  Check("wait", [&] { AlertManager::ShowWaitBox(lengthy); });
  Check("loading", [&] {
    AlertManager::ShowWaitMsLoading();
    AlertManager::RefreshWaitMsLoadingTime(12);
  });
  Check("toasts", [&] {
    AlertManager::ShowMini(lengthy);
    AlertDrawCard::GetInstance()->Show(brief);
  });
  Check("banners", [&] {
    AlertManager::ShowPush(lengthy);
    AlertManager::ShowAchievement(brief);
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, Look, testing::ValuesIn(kSettings));

using Skin = AlertTest;

TEST_F(Skin, EveryTemplateLoadsWithoutAComplaint) {
  for (const std::string& path : BuiltinResources().Paths()) {
    if (path.starts_with("Skin/") && path.ends_with(".prefab"))
      Instantiate(*BuiltinResources().Load<SceneObject>(path), canvas->GetTransform());
  }
  Step();
  EXPECT_GT(canvas->GetTransform().ChildCount(), 10);
}

}  // namespace
}  // namespace kq
