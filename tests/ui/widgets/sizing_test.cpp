#include "core/settings/build_settings.h"
#include "engine/gfx/screen.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/sizing/auto_setup_drop_items.h"
#include "ui/widgets/sizing/bg_scaler_not_hot.h"
#include "ui/widgets/sizing/text_fitters.h"

namespace kq {
namespace {

class Sizing : public UiTest {
 protected:
  static Vector2 SizeOf(std::string_view name) { return Get<RectTransform>(name).Size(); }
};

TEST_F(Sizing, AParentGrowsWithItsText) {
  SpawnUi(R"(
    name: Bubble
    rect: {sizeDelta: [300, 200]}
    components: [TextSizeScaler: {TextInfo: $Words, TextParent: $}]
    children: [{name: Words, components: [Text: {text: several words on several lines, fontSize: 30}]}])");
  Text& text = Get<Text>("Words");
  const float height = text.PreferredHeight();
  ASSERT_GT(height, 100);
  EXPECT_EQ(SizeOf("Words"), (Vector2{100, height}));
  EXPECT_EQ(SizeOf("Bubble"), (Vector2{300, height + 100}));

  TextSizeScaler& scaler = Get<TextSizeScaler>("Bubble");
  scaler.FontAreaChangesWidth();
  EXPECT_FLOAT_EQ(SizeOf("Bubble").x, text.PreferredWidth() + 69);
  scaler.UsDistance = true;
  scaler.Distance = 8;
  scaler.FontAreaChangesHeight();
  EXPECT_LT(SizeOf("Words").y, 60) << "one line now";
  EXPECT_FLOAT_EQ(SizeOf("Bubble").y, SizeOf("Words").y + 8);
}

TEST_F(Sizing, AnImageFollowsItsScaledText) {
  SpawnUi(R"(
    name: Tag
    components: [Image, ImageFitterText]
    children: [{name: Words, rect: {localScale: [2, 1, 1]}, components: [Text: {text: New}]}])");
  Text& text = Get<Text>("Words");
  const float lineHeight = text.PreferredHeight();
  text.SetText("A good deal wider than its rectangle");
  Step();
  EXPECT_EQ(SizeOf("Tag"), (Vector2{2 * text.PreferredWidth() + 32, lineHeight + 8}));

  SpawnUi("{name: Bare, components: [Image, ImageFitterText]}");
  EXPECT_TRUE(LoggedError("请检查，目标Text是否为null：,目标Image是否为null:Bare"));
}

TEST_F(Sizing, SpacesStopBreakingLines) {
  SpawnUi("{name: Words, components: [Text: {text: a b}, NonBreakingSpaceTextComponent]}");
  Text& text = Get<Text>("Words");
  EXPECT_EQ(text.GetText(), "a\u00A0b");
  text.SetText("x y z");
  Step();
  EXPECT_EQ(text.GetText(), "x\u00A0y\u00A0z");
}

TEST_F(Sizing, AListIsAsHighAsItsItems) {
  const Ref<SceneObject> list = SpawnUi(R"(
    rect: {}
    components: [AutoSetupDropItems: {spaceTop: 10}]
    children: [{active: false, components: [ScrollView: {content: $Rows}], children: [name: Rows]}])");
  AutoSetupDropItems& setup = *list->GetComponent<AutoSetupDropItems>();
  setup.RefreshGrid();
  BuildSettings::Current().isEditor = true;
  setup.RefreshGrid();
  EXPECT_TRUE(LoggedError("没有找到任何子对象！"));

  RectTransform& rows = list->GetTransform().Child(0).Child(0).Object().RequireRectTransform();
  for (int i = 0; i < 5; ++i) Spawn("rect: {sizeDelta: [10, 120]}", rows);
  setup.RefreshGrid();
  EXPECT_EQ(rows.Size(), (Vector2{100, 660}));
  EXPECT_TRUE(Logged(LogLevel::Info, "RefreshGrid:自动设置：(100, 660)"));
}

TEST_F(Sizing, ABackgroundCoversTheCanvas) {
  const Ref<CanvasScaler> scaler = DefaultCanvas().Object().AddComponent<CanvasScaler>();
  scaler->referenceSize = {1920, 1080};
  Screen::SetResolution(1920, 1080);
  SpawnUi("{name: Back, components: [BGScalerNotHot]}");
  EXPECT_EQ(SizeOf("Back"), (Vector2{2160, 1080}));

  Screen::SetResolution(2400, 1080);
  scaler->match = 1;
  Step();
  EXPECT_EQ(SizeOf("Back"), (Vector2{2400, 1200}));
  Get<BGScalerNotHot>("Back").extraSize = 10;
  Get<BGScalerNotHot>("Back").UpdateSize({300, 100});
  EXPECT_EQ(SizeOf("Back"), (Vector2{3270, 1090}));
}

}  // namespace
}  // namespace kq
