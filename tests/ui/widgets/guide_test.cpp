/*
 * Lays a guide overlay with a hole over a full-screen image and checks hits, tip placement, typing
 * and drawn pixels. SpawnOverlay must come first, since it fills guide and spawns the overlay
 * after Behind, and so on top of it. ShowTip asks for a 200 x 80 tip beside Target.
 */
#include "support/gfx/gfx_test.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/images/ui_guide_image.h"

namespace kq {
namespace {

class Guide : public UiTest {
 protected:
  void SpawnOverlay() {
    SpawnUi(R"(
      name: Behind
      rect: {inset: [0, 0]}
      components: [Image]
      children: [{name: Target, rect: {sizeDelta: [100, 60]}}])");
    guide = SpawnUi("template: Widgets/Guide.prefab")->GetComponent<UIGuideImage>();
  }
  void ShowTip(const std::string& text, GuideTextAnchorType side, Vector2 shift = {}) {
    guide->SetText(text, {200, 80}, shift, static_cast<int>(side), Get<RectTransform>("Target"), false);
  }

  Ref<UIGuideImage> guide;
};

TEST_F(Guide, OnlyTheInsideOfTheHoleLetsThePointerThrough) {
  SpawnOverlay();
  EXPECT_EQ(HitAt({150, 130}), "Behind");
  // The hole covers x 100 to 200 and y 100 to 160; this point and the next lie on its border,
  // which still blocks.
  EXPECT_EQ(HitAt({100, 130}), "Guide");
  EXPECT_EQ(HitAt({150, 160}), "Guide");

  DefaultCanvas().SetMode(CanvasMode::Camera);
  DefaultCanvas().SetCamera(Spawn("components: [Camera]")->GetComponent<Camera>());
  guide->SetRangeWithUI(Get<RectTransform>("Target"));
  EXPECT_LT(Distance(guide->range, {590, 690, 330, 390}), 0.05f);

  const Vector4 corners = guide->GetMaterial()->GetVector("_CornerParams");
  // Here x runs backwards from 9 to 1, so the range is refused and the material keeps its old
  // corners.
  guide->SetRangeWithScreenPos({9, 0}, {1, 5});
  EXPECT_TRUE(LoggedError("Range 范围错误"));
  EXPECT_EQ(guide->GetMaterial()->GetVector("_CornerParams"), corners);
}

TEST_F(Guide, TheTipStandsBesideTheControlAndStaysOnTheScreen) {
  SpawnOverlay();
  using enum GuideTextAnchorType;
  // The gap is 30: above, 360 + 30 + 30 + 40 = 460, with half heights of 30 and 40. Center sits
  // right under the control, 360 - 30 - 40 = 290. Large shifts stop 20 from the screen's edge, as
  // in 1280 - 20 - 100 = 1160.
  const std::tuple<GuideTextAnchorType, Vector2, Vector2> cases[] = {
      {Top, {}, {640, 460}},          {Bottom, {}, {640, 260}}, {Left, {}, {460, 360}},
      {Right, {5, 0}, {825, 360}},    {Center, {}, {640, 290}}, {Top, {900, 900}, {1160, 660}},
      {Top, {-900, -900}, {120, 60}},
  };
  for (const auto& [side, shift, center] : cases) {
    ShowTip("Here", side, shift);
    EXPECT_EQ(Spot("Target/TipText").point, center) << static_cast<int>(side);
    EXPECT_EQ(Spot("TextBase").point, center);
  }
}

TEST_F(Guide, TheTipIsTypedOutWithoutCountingItsTags) {
  SpawnOverlay();
  guide->TextWriterSpeed = 0.1f;
  ShowTip("This one is never finished", GuideTextAnchorType::Top);
  RunFor(0.3);
  // The unfinished tip must stop typing, or it would write over this one. At 0.1 s a character,
  // 0.24 s gives two letters, and the open tag is closed behind them.
  guide->SetText("<b>Tap</b> here", {}, {}, 1, Get<RectTransform>("Target"));
  const Text& tip = *guide->TipText;
  EXPECT_EQ(tip.GetText(), "");
  RunFor(0.24);
  EXPECT_EQ(tip.GetText(), "<b>Ta</b>");
  RunFor(0.6);
  EXPECT_EQ(tip.GetText(), "<b>Tap</b> here");
  EXPECT_NEAR(tip.GetRectTransform().Size().x, guide->TipText->PreferredWidth() + 1, 0.01);
  EXPECT_NEAR(Get<RectTransform>("TextBase").Size().y, guide->TipText->PreferredHeight() + 75, 0.01);

  // Tags alone leave no character to type, and the typing has to cope with that.
  ShowTip("<b></b>", GuideTextAnchorType::Top);
  RunFor(0.1);
}

class DrawnGuide : public Guide, protected OffscreenWindow {};

TEST_F(DrawnGuide, DimsAllButTheHoleAndPulsesItsEdge) {
  SpawnOverlay();
  EXPECT_EQ(CountPixels(Color::White()), 100 * 60);
  EXPECT_TRUE(PixelIs(101, 101, Color::White()));
  EXPECT_TRUE(PixelIs(95, 130, {0.3f, 0.3f, 0.3f}));
  // The edge widens from 0.1 to 0.4 in one second and narrows again in the next, which lightens
  // the pixel 5 to the left of the hole.
  RunFor(1);
  EXPECT_NEAR(guide->edgeWidth, 0.4f, 0.01f);
  EXPECT_GT(Pixel(95, 130).b, 0.45f);
  RunFor(1);
  EXPECT_NEAR(guide->edgeWidth, 0.1f, 0.02f);
}

}  // namespace
}  // namespace kq
