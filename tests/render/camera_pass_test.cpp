/*
 * Renders small scenes offscreen and counts or samples pixels to pin down two camera effects, a
 * split screen and a fog of war. Each fixture spawns its scene from text in a member initialiser,
 * so a test starts with a live component. It then changes fields or calls the switch, steps a
 * frame and reads the picture. Both groups also destroy the component and check that its effect is
 * gone.
 */
#include "render/camera/fog_of_war_post.h"
#include "render/camera/split_camera_control.h"
#include "support/gfx/gfx_test.h"

namespace kq {
namespace {

class SplitScreen : public GfxTest {
 protected:
  SplitScreen() : GfxTest(200, 50) {}

  /// The left camera sees a green square in front of a white one.
  Ref<SplitCameraControl> control = Spawn(R"(
components:
  - SplitCameraControl: {splitCameraCombine: $Both, splitCameraLeft: $Left, splitCameraRight: $Right, splitLine: $Line}
children:
  - {name: Both, components: [Camera: {layerMask: 0}]}
  - {name: Left, components: [Camera: {background: red, orthographic: true, orthographicSize: 2.5}]}
  - {name: Right, components: [Camera: {background: blue, layerMask: 0}]}
  - {name: Line, rect: {}}
  - transform: {localPosition: [0, 0, 1]}
    components:
      - MeshFilter: {mesh: Meshes/Quad.mesh}
      - MeshRenderer: {material: {shaderName: Unlit/Opaque, colors: {_Color: [0, 1, 0]}}}
  - transform: {localPosition: [0, 0, 2]}
    components: [MeshFilter: {mesh: Meshes/Quad.mesh}, MeshRenderer: {material: {shaderName: Unlit/Opaque}}])")
                                        ->GetComponent<SplitCameraControl>();
};

TEST_F(SplitScreen, TheSeamFollowsTheRatioAndTheScreen) {
  Step();
  EXPECT_EQ(CountPixels(Color::Blue(), {100, 0, 100, 50}), 5000);
  const Ref<RenderTexture> first = control->splitCameraLeft->target;

  // The view is 5 units high on 50 pixels, so the green square takes 10 by 10 pixels. With the
  // seam at 0.3 * 200 = 60, red covers 60 * 50 - 100 = 2900 pixels and blue 140 * 50 = 7000. Any
  // white pixel would lower the red or green count, so the rear square must stay hidden.
  control->splitRatio = 0.3f;
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(control->splitCameraLeft->PixelWidth(), 60);
  EXPECT_EQ(control->splitCameraRight->PixelWidth(), 140);
  EXPECT_NEAR(control->splitLine->AnchoredPosition().x, 60, 1e-3);
  EXPECT_EQ(CountPixels(Color::Red(), {0, 0, 60, 50}), 2900);
  EXPECT_EQ(CountPixels(Color::Green(), {25, 20, 10, 10}), 100);
  EXPECT_EQ(CountPixels(Color::Blue()), 7000);

  Screen::SetResolution(100, 50);
  Step();
  EXPECT_EQ(control->splitCameraLeft->PixelWidth(), 30);

  // These references outlive the control, so the cameras can still be asked what it left on them.
  const Ref<Camera> left = control->splitCameraLeft;
  const Ref<Camera> both = control->splitCameraCombine;
  DestroyNow(control);
  EXPECT_FALSE(left->target);
  EXPECT_TRUE(both->BuffersAt(CameraEvent::AfterTransparent).empty());
}

TEST_F(SplitScreen, ComplainsUntilItHasItsCameras) {
  const Ref<Camera> right = std::exchange(control->splitCameraRight, nullptr);
  Step();
  EXPECT_EQ(TakeLog(), "[error] 摄像机缺失\n[error] 摄像机缺失\n");
  control->splitCameraRight = right;
  Step();
  EXPECT_EQ(CountPixels(Color::Blue()), 5000);
}

/// The camera looks down at a slant on the origin. Of the four blocks about it, the far right one is hidden.
class FogPass : public GfxTest {
 protected:
  // The fog member is spawned before this body runs, so its map can be filled here. The last of
  // the four pixels, the black one, is the far right block.
  FogPass() : GfxTest(100, 100) {
    fog->recordingTex = Make<Texture>(2, 2);
    fog->recordingTex->SetFilter(TextureFilter::Nearest);
    fog->recordingTex->SetPixels({Color::White(), Color::White(), Color::White(), Color::Black()});
  }

  bool IsFogged(Vector3 world) {
    const Vector3 screen = fog->cam->WorldToScreen(world);
    return PixelIs(static_cast<int>(screen.x), static_cast<int>(screen.y), Color::Blue());
  }

  Ref<FogOfWarPost> fog = Spawn(R"(
transform: {localPosition: [0, 6, -6], localEulerAngles: [45, 0, 0]}
components:
  - Camera: {background: red}
  - CameraBrain
  - FogOfWarPost: {cam: $., origin: [-3, -1], offset: [1, -1], blockWidth: 1, blockScale: 2, fogColor: blue})")
                              ->GetComponent<FogOfWarPost>();
};

TEST_F(FogPass, HidesItsCellsFromSwitchingOnUntilSwitchingOff) {
  fog->SetFogEnable(false);
  fog->SetFogEnable(true);
  fog->SetFogEnable(true);
  EXPECT_EQ(fog->cam->BuffersAt(CameraEvent::AfterTransparent).size(), 1u);
  Step();
  EXPECT_TRUE(IsFogged({0.3f, 0, 0.3f}));
  EXPECT_FALSE(IsFogged({-0.3f, 0, 0.3f}));
  EXPECT_FALSE(IsFogged({0.3f, 0, -0.3f}));

  // A revealed block's tower stands out of the fog behind it.
  Spawn(R"(
transform: {localPosition: [1, 1.5, -1], localScale: [0.8, 3, 0.8]}
components: [MeshFilter: {mesh: Meshes/Cube.mesh}, MeshRenderer: {material: {shaderName: Lit/Simple}}])");
  Screen::SetResolution(300, 200);
  Step();
  // The sight line from the camera at (0, 6, -6) through this point on the tower's front meets the
  // ground at about (1.71, 0, 1.89), inside the hidden block. Fog laid on without regard to the
  // tower would turn this pixel blue.
  EXPECT_FALSE(IsFogged({1, 2.5f, -1.4f}));
  EXPECT_EQ(CountPixels(Color::Red(), {0, 0, 150, 200}), 150 * 200);
  EXPECT_TRUE(IsFogged({0.05f, 0, 1}));

  fog->SetFogEnable(false);
  Step();
  EXPECT_EQ(CountPixels(Color::Blue()), 0);
}

TEST_F(FogPass, FollowsItsFieldsOnlyWhileEnabledAndEndsWithItsComponent) {
  fog->SetFogEnable(true);
  Step();
  fog->SetEnabled(false);
  // The hidden block starts at x = 0, and this moves its edge to x = 1. The point at 0.5 therefore
  // stays fogged while the component is disabled and clears once it is enabled again.
  fog->offset.x += 1;
  Step();
  EXPECT_TRUE(IsFogged({0.5f, 0, 1}));
  fog->SetEnabled(true);
  Step();
  EXPECT_FALSE(IsFogged({0.5f, 0, 1}));

  DestroyNow(fog);
  Step();
  EXPECT_EQ(CountPixels(Color::Blue()), 0);
}

TEST_F(FogPass, StaysOffWithoutACamera) {
  const Ref<Camera> camera = std::exchange(fog->cam, nullptr);
  EXPECT_THROW(fog->SetFogEnable(true), MissingObjectError);
  fog->cam = camera;
  fog->SetFogEnable(true);
  Step();
  EXPECT_TRUE(IsFogged({1, 0, 1}));
}

}  // namespace
}  // namespace kq
