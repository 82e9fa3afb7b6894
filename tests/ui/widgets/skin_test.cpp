#include <gmock/gmock.h>

#include "engine/ui/graphics/image.h"
#include "support/gfx/gfx_test.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/controls/button_skin.h"
#include "ui/widgets/controls/qtum_toggle.h"
#include "ui/widgets/controls/switches.h"

namespace kq {
namespace {

using testing::ElementsAre;

class Skins : public UiTest {
 protected:
  template <class T>
  T& SpawnWidget(const std::string& name) {
    return *SpawnUi("template: Widgets/" + name + ".prefab")->GetComponent<T>();
  }
  /// Of the label, its outline and its shadow.
  static std::string Colors() {
    const auto hex = [](Color color) { return color.ToHex().substr(0, 6); };
    return fmt::format("{} {} {}", hex(Get<Text>("Label").GetColor()),
                       hex(Get<Outline>("Label").EffectColor()), hex(Get<Shadow>("Label").EffectColor()));
  }
};

TEST_F(Skins, TheLabelIsSizedByItsLength) {
  KqCommonButton& button = SpawnWidget<KqCommonButton>("CommonButton");
  using enum ButtonSizeType;
  const std::tuple<ButtonSizeType, const char*, const char*, int, Vector2> cases[] = {
      {Small, "确定", "确 定", 42, {-4, 2}},    {Big, "确定", "确 定", 52, {-5, 4}},
      {None, "Cancel", "Cancel", 38, {-8, 2}},  {Big, "开始游戏", "开始游戏", 48, {-10, 4}},
      {Small, "　abc ", "　abc ", 42, {-4, 2}}, {Small, "😀", "😀", 42, {-4, 2}},
      {Small, " ", " ", 42, {-4, 2}},
  };
  for (const auto& [size, label, shown, fontSize, leftTop] : cases) {
    button.ButtonSizeType = size;
    button.SetButtonTextStr(label);
    const RectTransform& rect = button.ButtonText->GetRectTransform();
    EXPECT_EQ(button.ButtonText->GetText(), shown);
    EXPECT_EQ(button.ButtonText->FontSize(), fontSize) << label;
    EXPECT_EQ(rect.OffsetMin(), (Vector2{leftTop.x, 0})) << label;
    EXPECT_EQ(rect.OffsetMax(), (Vector2{0, leftTop.y})) << label;
  }
}

TEST_F(Skins, APressDarkensTheLabelAndShrinksTheControl) {
  KqCommonButton& button = SpawnWidget<KqCommonButton>("CommonButtonGreen");
  button.GreenButtonTextShadowPressedColor = "#010203";
  button.GetTransform().SetLocalScale({2, 2, 2});
  Press(button);
  RunFor(0.2);
  EXPECT_EQ(Colors(), "BBCCB0 184525 010203");
  EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.9f);
  Release();
  EXPECT_EQ(Colors(), "FFFFFF 3D8D55 3D8D55");

  button.ButtonImgType = ButtonImgType::None;
  button.SetTransition(Transition::ColorTint);
  Press(button);
  RunFor(0.2);
  EXPECT_EQ(Colors(), "D4CD99 923621 923621");
  EXPECT_EQ(button.GetTransform().LocalScale().x, 2) << "it has a transition of its own";
}

TEST_F(Skins, AToggleShrinksWithAnyTransitionAndGrowsBackEvenIfGrayedMeanwhile) {
  KqCommonToggle& toggle = SpawnWidget<KqCommonToggle>("CommonToggle");
  toggle.SetTransition(Transition::ColorTint);
  Press(toggle);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(toggle.GetTransform().LocalScale().x, 0.95f);
  toggle.DisableButton();
  Release();
  RunFor(0.2);
  EXPECT_EQ(toggle.GetTransform().LocalScale().x, 1);
  EXPECT_TRUE(toggle.IsOn());
}

TEST_F(Skins, TheGrayLookGoesWithItsControl) {
  KqCommonButton& button = SpawnWidget<KqCommonButton>("CommonButton");
  button.DisableButton();
  button.EnableButton();
  button.DisableButton();
  const Ref<Material> gray = button.Object().GetComponent<Image>()->OwnMaterial();
  ASSERT_TRUE(gray);
  Destroy(Ref(button.Object()));
  Step();
  EXPECT_FALSE(gray);
}

class DrawnSkins : public Skins, protected OffscreenWindow {};

TEST_F(DrawnSkins, ADisabledButtonIsGrayAndStillButAnswers) {
  KqCommonButton& button = SpawnWidget<KqCommonButton>("CommonButton");
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  const Color orange = Pixel(160, 120);
  ASSERT_GT(orange.r, orange.b + 0.4f);

  button.DisableButton();
  Press(button);
  RunFor(0.2);
  EXPECT_EQ(Colors(), "FFFFFF 525252 525252");
  EXPECT_EQ(button.GetTransform().LocalScale().x, 1);
  const float gray = Pixel(160, 120).r;
  EXPECT_GT(gray, 0.3f);
  EXPECT_TRUE(PixelIs(160, 120, {gray, gray, gray}));
  Release();
  EXPECT_EQ(clicks, 1);

  button.EnableButton();
  Step();
  EXPECT_EQ(Colors(), "FDFFDA C94D31 C94D31");
  EXPECT_TRUE(PixelIs(160, 120, orange));
}

TEST_F(Skins, TheTriStateToggleShowsOneMarkAndAlwaysNotifies) {
  QtumToggle& toggle = SpawnWidget<QtumToggle>("TriStateToggle");
  std::string seen;
  toggle.onValueChanged.Add([&](bool on) { seen += on ? "+" : "-"; });
  const auto state = [&] {
    for (const Transform* mark : ObjectNamed("Background").GetTransform().Children())
      seen += mark->Object().IsActive() ? mark->Name() : "";
    return std::exchange(seen, {});
  };
  EXPECT_EQ(state(), "");
  const std::pair<QtumBool, const char*> cases[] = {{QtumBool::YesAndNo, "+Qtummark"},
                                                    {QtumBool::Yes, "-+Checkmark"},
                                                    {QtumBool::No, "-Checkmark"},
                                                    {static_cast<QtumBool>(7), "Checkmark"}};
  for (const auto& [value, expected] : cases) {
    toggle.SetValue(value);
    EXPECT_EQ(state(), expected);
    EXPECT_EQ(toggle.GetValue(), value);
  }
  EXPECT_EQ(Get<Graphic>("Checkmark").Tint().a, 0);
}

TEST_F(Skins, ASwitchReportsClicksButNotAssignments) {
  SwitchController& control = SpawnWidget<SwitchController>("Switch");
  std::vector<bool> changes;
  control.OnSwitchChange()->Add([&](bool on) { changes.push_back(on); });
  control.SetTitle("Music");
  EXPECT_EQ(Get<Text>("Title").GetText(), "Music");
  control.SetIsON(true);
  Click("On");
  EXPECT_FALSE(control.BtnON->IsActive());
  Click("Off");
  EXPECT_TRUE(control.IsON());
  EXPECT_THAT(changes, ElementsAre(false, true));
}

TEST_F(Skins, AToggleSwapsTwoPanels) {
  const SwitchPanels& panels = *SpawnUi(R"(
    name: Tab
    components: [Image, Toggle, SwitchPanels: {Menu: $A, Panel: $B}]
    children: [name: A, name: B])")
                                    ->GetComponent<SwitchPanels>();
  for (const bool on : {true, false}) {
    Click("Tab");
    EXPECT_EQ(panels.Menu->IsActive(), on);
    EXPECT_EQ(panels.Panel->IsActive(), !on);
  }
}

}  // namespace
}  // namespace kq
