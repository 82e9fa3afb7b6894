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

}  // namespace
}  // namespace kq
