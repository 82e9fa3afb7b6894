/*
 * Exercises three scrolling widgets: a carousel that centres one item, a pager that turns by whole
 * pages, and a map that is pinched and dragged. Fixtures build the content first, since the
 * carousel's Init and the pager's positions depend on the children present. Tests then scroll by
 * touch or by index, let frames pass and compare content positions exactly where a glide must land
 * on its target. The carousel also logs its callbacks, which gives their order.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas/canvas_group.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/scroll/kq_scroll_view_extras.h"
#include "ui/widgets/scroll/scroll_page_tool.h"
#include "ui/widgets/scroll/scroll_rect_helper.h"

namespace kq {
namespace {

using testing::ElementsAre;

/// Five items of 200 in a view of 600, so 220 apart.
class Carousel : public UiTest {
 protected:
  Carousel() {
    const Ref<SceneObject> object =
        SpawnUi("{template: Widgets/Carousel.prefab, rect: {sizeDelta: [600, 300]}}");
    carousel = object->GetComponent<KQScrollViewExtras>();
    view = object->GetComponent<ScrollView>();
    for (int i = 0; i < 5; ++i)
      Spawn(fmt::format("{{name: Item{}, rect: {{sizeDelta: [200, 300]}}}}", i), view->content);
  }

  void Init(int centerIndex) {
    const auto note = [this](std::string what) {
      return [=, this](int index) { events.push_back(what + std::to_string(index)); };
    };
    carousel->Init([this] { events.emplace_back("start"); }, note("end"), note("select"),
                   [this](float ratio, Ref<Transform>, int, float offset) {
                     // Overwritten by each report, so it holds the item reported last.
                     shown = {ratio, offset};
                   },
                   nullptr, centerIndex);
  }
  float ContentX() const { return view->content->AnchoredPosition().x; }
  std::vector<std::string> Events() { return std::exchange(events, {}); }

  Ref<KQScrollViewExtras> carousel;
  Ref<ScrollView> view;
  std::vector<std::string> events;
  Vector2 shown;
};

TEST_F(Carousel, CentresAnItemAndShrinksFadesAndSinksTheOthers) {
  Init(2);
  Step();
  EXPECT_THAT(Events(), ElementsAre("end2"));
  // Items and gaps take 5 × 200 + 4 × 20 = 1080, and 200 more on either side lets the end items
  // reach the centre.
  EXPECT_EQ(view->content->Size().x, 1480);
  EXPECT_EQ(ContentX(), -440);
  EXPECT_EQ(shown, (Vector2{1, 0}));
  EXPECT_EQ(Spot("Item2").point, (Vector2{640, 360}));
  EXPECT_LT(Distance(Spot("Item3").point, {860, 360}), 0.01f);
  EXPECT_FLOAT_EQ(Get<Transform>("Item3").LocalScale().x, carousel->scaleCurve.Evaluate(220 / 300.0f));
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("Item1").Alpha(), 200 / 420.0f);
  // The centred item is the last sibling, so it is drawn over its neighbours, which in turn lie
  // over the outer items.
  EXPECT_EQ(Get<Transform>("Item2").SiblingIndex(), 4);
  EXPECT_GE(Get<Transform>("Item3").SiblingIndex(), 2);
}

TEST_F(Carousel, ASlowDragSnapsToTheNearestActiveItem) {
  Init(0);
  ObjectNamed("Item1").SetActive(false);
  // Five pixels a step leave hardly any speed. The content stops near -270, where the hidden Item1
  // at -220 would be closest; of the active ones Item2 at -440 is nearer than Item0.
  Drag({900, 360}, {630, 360}, 54);
  RunFor(2);
  EXPECT_EQ(ContentX(), -440);
  EXPECT_THAT(Events(), ElementsAre("end0", "start", "select2", "end2"));
}

TEST_F(Carousel, AThrowCoastsFirstAndANewDragStopsTheGlide) {
  Init(0);
  Swipe({900, 360}, {700, 360}, 10);
  Step();
  EXPECT_LT(view->velocity.x, -500);
  RunFor(0.4);
  // The coasting is over and the glide has taken charge of the position by now.
  EXPECT_EQ(view->velocity.x, 0);
  TouchDown({640, 360});
  TouchMove({625, 360});
  const float held = ContentX();
  // A finger at rest must hold the content; a glide still running would pull it on.
  RunFor(1);
  EXPECT_EQ(ContentX(), held);
  TouchUp();
  RunFor(2);
  EXPECT_EQ(ContentX(), -440);
  EXPECT_EQ(Events().back(), "end2");
}

TEST_F(Carousel, WithoutScalingTheChosenIndexStands) {
  carousel->isScale = false;
  Init(1);
  // Index 1 is chosen already, so this raises no event.
  carousel->AutoScrollToIndex(1);
  carousel->AutoScrollToIndex(4);
  Step();
  // One frame covers 0.3 of the distance left, here 3 × 220 = 660.
  EXPECT_FLOAT_EQ(ContentX(), -220 - 0.3f * 660);
  RunFor(1);
  EXPECT_EQ(ContentX(), -880);
  EXPECT_THAT(Events(), ElementsAre("end1", "select4", "start", "end4"));
}

TEST_F(Carousel, BadIndicesVanishingItemsAndAResetFromACallbackDoNoHarm) {
  // With five items the last index is 4. The bad index is logged and the carousel starts at item 0
  // instead.
  Init(5);
  EXPECT_TRUE(LoggedError("no item 5"));
  carousel->AutoScrollToIndex(-1);
  EXPECT_TRUE(LoggedError("no item -1"));
  EXPECT_THAT(Events(), ElementsAre("end0"));
  DestroyNow(ObjectNamed("Item1"));
  carousel->AutoScrollToIndex(3);
  RunFor(0.1);

  carousel->Reset();
  carousel->Init(
      nullptr, nullptr, [&](int) { carousel->Reset(); }, nullptr, nullptr);
  // Four items are left: 4 × 200 + 3 × 20, plus 200 on either side.
  EXPECT_EQ(view->content->Size().x, 1260);
  Drag({900, 360}, {400, 360});
  RunFor(1);

  // Works on a copy, as destroying an item changes the list of children.
  for (const Ref<Transform>& item : view->content->CopyChildren()) DestroyNow(item->Object());
  Events();
  Init(0);
  Step();
  EXPECT_THAT(Events(), ElementsAre());
}

/// A canvas whose middle is the world's origin, at one world unit a pixel.
class CentredCanvas : public UiTest {
 protected:
  CentredCanvas() {
    DefaultCanvas().SetMode(CanvasMode::Camera);
    // The orthographic size is half the visible height, so 360 matches the 720 pixels of the
    // screen.
    DefaultCanvas().SetCamera(
        Spawn("components: [Camera: {orthographic: true, orthographicSize: 360}]")->GetComponent<Camera>());
  }
};

class Pager : public CentredCanvas {
 protected:
  Pager() {
    pager = SpawnUi("template: Widgets/Pager.prefab")->GetComponent<ScrollPageTool>();
    for (int i = 0; i < 5; ++i)
      Spawn(fmt::format("{{name: Page{}, rect: {{}}}}", i), pager->scrollTransformRect);
    RunFor(0.1);
  }
  float ContentX() const { return pager->scrollTransformRect->AnchoredPosition().x; }

  Ref<ScrollPageTool> pager;
};

TEST_F(Pager, TurnsForwardAtAFifthAndBackAtTwoFifths) {
  pager->SetPositionFromIndex(3, false);
  // Pages are 400 apart and page 3 is at -1200. Moving 120 forward turns the page and 40 does not;
  // 40 back stays and 200 back turns. Positions beyond either end give the first or last page.
  const std::pair<float, int> cases[] = {{-1320, 4}, {-1240, 3}, {-1200, 3}, {-1160, 3},
                                         {-1000, 2}, {50, 0},    {-1e20f, 4}};
  for (const auto& [x, page] : cases) {
    pager->scrollTransformRect->SetAnchoredPosition({x, 0});
    EXPECT_EQ(pager->GetCurrentPositionIndex(), page) << x;
  }
  pager->mAxis = ScrollPageTool::eAxis::Vertical;
  // Vertical content moves up to reach later pages, so the sign is positive, at 300 a page.
  EXPECT_EQ(pager->GetPositionFromIndex(2), (Vector2{0, 600}));
}

TEST_F(Pager, ASwipeGlidesToAPageAndTheOthersShrink) {
  Swipe({700, 360}, {580, 360});
  RunFor(0.3);
  EXPECT_EQ(ContentX(), -400);
  EXPECT_NEAR(Get<Transform>("Page1").LocalScale().x, 1, 1e-4);
  EXPECT_NEAR(Get<Transform>("Page3").LocalScale().x, 0.8f, 1e-4);

  // The index is clamped to page 4 at -1600. The glide of 1200 takes ten equal frames: nine of
  // them reach -400 - 1080 = -1480, and the tenth lands exactly.
  pager->SetPositionFromIndex(99);
  for (int frame = 0; frame < 9; ++frame) Step();
  EXPECT_NEAR(ContentX(), -1480, 0.01);
  Step();
  EXPECT_EQ(ContentX(), -1600);
}

TEST_F(CentredCanvas, PagesAtOnePositionKeepTheirSize) {
  // Nothing lays these pages out, so the distance between them is zero, and a duration of 0 leaves
  // no frames to glide through. Neither may spoil the scale.
  SpawnUi(R"(
    components: [ScrollPageTool: {scrollTransformRect: $Pages, durationFrame: 0}]
    children: [{name: Pages, rect: {}, children: [name: A, name: B]}])")
      ->GetComponent<ScrollPageTool>()
      ->SetPositionFromIndex(1);
  RunFor(0.1);
  EXPECT_EQ(Get<Transform>("A").LocalScale(), Vector3::One());
}

class Zooming : public CentredCanvas {
 protected:
  Zooming() {
    SpawnUi(R"(
      rect: {sizeDelta: [600, 600]}
      components: [Image, ScrollRectHelper: {content: $Map, movement: Unrestricted, inertia: false}]
      children: [{name: Map, rect: {sizeDelta: [1000, 1000], localScale: [1.2, 1.2, 1]}}])");
  }
  static RectTransform& Map() { return Get<RectTransform>("Map"); }
};

TEST_F(Zooming, APinchScalesWithinItsLimitsAndKeepsTheViewCovered) {
  Pinch({640, 360}, 100, 190);
  EXPECT_NEAR(Map().LocalScale().x, 1.3f, 1e-4);
  EXPECT_LT(Length(Map().AnchoredPosition()), 0.01f) << "two fingers do not scroll";
  Pinch({640, 360}, 20, 1200, 1);
  // Fingers closing by 400 in one step leave the scale alone, whereas the 180 below does shrink
  // the map.
  Pinch({640, 360}, 500, 100, 1);
  EXPECT_NEAR(Map().LocalScale().y, 1.3f, 1e-4);

  // The furthest position that still covers the view at scale 1.3: (1300 - 600) / 2 = 350.
  Map().SetAnchoredPosition({350, -350});
  Pinch({640, 360}, 280, 100, 1);
  // Shrinking pulls the map back to its new limit; 250 is that limit at scale 1.1.
  EXPECT_LT(Distance(Map().AnchoredPosition(), {250, -250}), 0.1f);
}

TEST_F(Zooming, TheFingerThatStaysScrollsOnWithoutAJump) {
  TouchDown({600, 360}, 0);
  TouchDown({700, 360}, 1);
  TouchMove({800, 360}, 1);
  TouchUp(0);
  // The first move after the other finger lifts only sets a new starting point, so the map follows
  // from 790 to 760 and not from 800.
  TouchMove({790, 360}, 1);
  TouchMove({760, 360}, 1);
  EXPECT_NEAR(Map().AnchoredPosition().x, -30, 0.01);
}

}  // namespace
}  // namespace kq
