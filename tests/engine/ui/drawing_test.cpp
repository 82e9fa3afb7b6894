/*
 * Renders small scenes into an offscreen window of 200 x 200 pixels and counts the pixels of each
 * colour. Every expected count is the area of a visible rectangle, so a clip, an order or a
 * placement that is off changes the number. Pictures are made of four flat colours, which shows
 * what part of them was drawn.
 */
#include "engine/gfx/draw.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/mask.h"
#include "support/gfx/gfx_test.h"
#include "support/ui/ui_test.h"

namespace vexa {
namespace {

class UiDrawing : public UiTest, protected OffscreenWindow {
 protected:
  // The black background makes pixels that no image covers countable too.
  UiDrawing() : OffscreenWindow(200, 200) { Spawn("{name: Eye, components: [Camera: {background: black}]}"); }

  /// Two pixels square, from the lower left one.
  static Ref<Sprite> SpriteOf(const std::vector<Color>& pixels) {
    const Ref<Texture> texture = Make<Texture>(2, 2);
    texture->SetPixels(pixels);
    // Smooth filtering would blend the texels when enlarged, and exact colours could not be
    // counted.
    texture->SetFilter(TextureFilter::Nearest);
    return Make<Sprite>(texture);
  }
};

TEST_F(UiDrawing, ImagesCoverTheSamePixelsAsAnOverlayAndBeforeACamera) {
  SpawnUi(
      "{name: Flag, rect: {anchor: [0, 0], anchoredPosition: [10, 20], sizeDelta: [40, 60]}, components: "
      "[Image]}");
  Get<Image>("Flag").SetSprite(SpriteOf({Color::Red(), Color::Green(), Color::Blue(), Color::White()}));
  // The camera is turned so that its canvas must follow it to cover the same pixels.
  ObjectNamed("Eye").GetTransform().SetEulerAngles({30, 60, 10});
  DefaultCanvas().SetCamera(Get<Camera>("Eye"));
  for (const CanvasMode mode : {CanvasMode::Overlay, CanvasMode::Camera}) {
    DefaultCanvas().SetMode(mode);
    Step();
    // Each texel of the 40 x 60 image covers 20 x 30 pixels: red at the lower left, white at the
    // upper right.
    EXPECT_EQ(CountPixels(Color::Red(), {10, 20, 20, 30}), 600);
    EXPECT_EQ(CountPixels(Color::White(), {30, 50, 20, 30}), 600);
    EXPECT_EQ(CountPixels(Color::Black()), 200 * 200 - 2400);
  }
}

TEST_F(UiDrawing, OrderComesFromTheTreeUnlessACanvasOverridesIt) {
  SpawnUi(R"(
    name: Panel
    components: [CanvasGroup]
    children:
      - {name: First, components: [Canvas, Image: {color: red}]}
      - {name: Second, components: [Image: {color: blue}]})");
  EXPECT_TRUE(PixelIs(100, 100, Color::Blue()));
  Get<Canvas>("First").SetOverrideSorting(true);
  Get<Canvas>("First").SetSortingOrder(1);
  Get<CanvasGroup>("Panel").SetAlpha(0.5f);
  Step();
  // First is now drawn last. Half of blue over black gives 0.5 blue, and half of red over that
  // leaves 0.5 red and 0.25 blue.
  EXPECT_TRUE(PixelIs(100, 100, {0.5f, 0, 0.25f}));
  Get<Image>("First").SetEnabled(false);
  Step();
  EXPECT_TRUE(PixelIs(100, 100, {0, 0, 0.5f}));
}

TEST_F(UiDrawing, RectangleMasksCutPicturesWithoutDistortingThem) {
  SpawnUi(R"(
    rect: {anchor: [0, 0], sizeDelta: [120, 200]}
    components: [RectMask]
    children:
      - rect: {anchor: [0, 0], anchoredPosition: [0, 70], sizeDelta: [200, 200]}
        components: [RectMask]
        children:
          - {name: Flag, rect: {anchor: [0, 0], anchoredPosition: [50, -20]}, components: [Image]})");
  Get<Image>("Flag").SetSprite(SpriteOf({Color::Red(), Color::Green(), Color::Blue(), Color::White()}));
  Step();
  // The masks together leave x from 0 to 120 and y from 70 to 200, and the picture spans 50 to 150
  // both ways. Its red quarter keeps y from 70 to 100, its white quarter x from 100 to 120.
  EXPECT_EQ(CountPixels(Color::Red()), 50 * 30);
  EXPECT_EQ(CountPixels(Color::White()), 20 * 50);
  // Without masking, the whole green quarter of 50 x 50 is back.
  Get<Image>("Flag").maskable = false;
  Step();
  EXPECT_EQ(CountPixels(Color::Green()), 50 * 50);
}

TEST_F(UiDrawing, ShapeMasksNestAndEndWithTheirObject) {
  SpawnUi(R"(
    children:
      - name: Outer
        components: [Image, Mask]
        children:
          - rect: {sizeDelta: [20, 200]}
            components: [Image, Mask: {showGraphic: false}]
            children: [{rect: {sizeDelta: [200, 200]}, components: [Image: {color: red}]}]
          - {rect: {anchoredPosition: [-80, 0]}, components: [Image: {color: blue}]}
      - {rect: {anchoredPosition: [90, 0], sizeDelta: [10, 10]}, components: [Image: {color: [0, 1, 0]}]})");
  // The lower right quarter is clear and must not count as part of the mask, which leaves 7500 of
  // 10000 pixels.
  Get<Image>("Outer").SetSprite(SpriteOf({Color::White(), Color::Clear(), Color::White(), Color::White()}));
  Step();
  // The inner mask is a strip 20 wide, cut to the outer height of 100. Half its width loses the 50
  // rows of the clear quarter.
  EXPECT_EQ(CountPixels(Color::Red()), 20 * 100 - 10 * 50);
  // The blue image reaches 20 pixels into the outer mask, on the side that has no hole.
  EXPECT_EQ(CountPixels(Color::Blue()), 20 * 100);
  // This image follows the masked object as a sibling, so it must be drawn whole outside the mask.
  EXPECT_EQ(CountPixels(Color::Green()), 10 * 10);
  EXPECT_EQ(CountPixels(Color::White()), 7500 - 1500 - 2000);
}

TEST_F(UiDrawing, AMissingPictureIsLoggedAndThePlainRectangleDrawn) {
  SpawnUi("components: [Image: {sprite: Skin/nowhere.png, color: red}]");
  EXPECT_TRUE(LoggedError("nowhere.png"));
  EXPECT_EQ(CountPixels(Color::Red()), 100 * 100);
}

}  // namespace
}  // namespace vexa
