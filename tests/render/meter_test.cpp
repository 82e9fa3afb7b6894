/*
 * Drives the developers' meters and drawing experiments in a 640 by 320 offscreen window, with
 * frame times set by hand. Each test spawns one component, steps frames and then compares label
 * texts, log lines, draw counts or pixels. The shared camera shows ten pixels a unit with the
 * world origin at pixel (320, 160), which is where the pixel positions come from.
 */
#include "render/dev/meters.h"

#include "engine/assets/asset_source.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/text.h"
#include "render/dev/drawing_tryouts.h"
#include "support/gfx/gfx_test.h"
#include "support/ui/ui_test.h"

namespace kq {
namespace {

class DevScenes : public UiTest, protected OffscreenWindow {
 protected:
  DevScenes() : OffscreenWindow(640, 320) {}

  static int LivingObjects() {
    int count = 0;
    Objects::ForEach([&](EngineObject&) { ++count; });
    return count;
  }

  /// It looks along z at the origin, at ten pixels a unit.
  Ref<SceneObject> eye = Spawn(R"(
transform: {localPosition: [0, 0, -20]}
components: [Camera: {orthographic: true, orthographicSize: 16}])");
};

TEST_F(DevScenes, TheFrameRateRefreshesOnceItsIntervalIsOver) {
  const Ref<SceneObject> object = Spawn("{rect: {}, components: [Text, FPS_T: {fpsInterval: 0.49}]}");
  const Text& label = *object->GetComponent<Text>();
  const std::tuple<int, const char*, Color> cases[] = {
      {20, "FPS: 40.0", Color::Green()}, {12, "FPS: 24.0", Color::Yellow()}, {11, "FPS: 22.0", Color::Red()}};
  for (const auto& [frames, shown, color] : cases) {
    // All but the last frame are short, and the last one fills the time up to exactly 0.5, just
    // past the interval of 0.49. The label must hold its old text until then, and 20 frames in 0.5
    // seconds read as 40.0.
    for (int frame = 1; frame < frames; ++frame) Step(1.0 / 64);
    EXPECT_NE(label.GetText(), shown);
    Step(0.5 - (frames - 1) / 64.0);
    EXPECT_EQ(label.GetText(), shown);
    EXPECT_EQ(label.GetColor(), color);
  }
  Spawn("components: [FPS_T]");
  RunFor(0.6);
  EXPECT_TRUE(LoggedError("not find label"));
}

TEST_F(DevScenes, TheScoreSamplesElevenFramesAndGoes) {
  // Each reading takes two milliseconds, so a frame's budget is spent after nine draws.
  struct Ticking final : Clock {
    double Monotonic() const override { return now += 0.002001; }
    void SleepUntil(double) override {}
    std::chrono::microseconds UnixTime() const override { return {}; }
    std::chrono::seconds UtcOffset(std::chrono::seconds) const override { return {}; }
    mutable double now = 1000;
  } ticking;
  // The meter reads this clock, which moves on with every reading, so the result does not depend
  // on the speed of the machine. Nine draws in each of eleven sampled frames make the 99 in the
  // log.
  Clock::Install(&ticking);
  const Ref<GPUPerformanceScore> meter = eye->AddComponent<GPUPerformanceScore>();
  meter->mesh = Mesh::Quad();
  for (int frame = 0; frame < 12; ++frame) Step();
  EXPECT_EQ(Drawing::Stats().drawCalls, 9);
  EXPECT_TRUE(PixelIs(320, 160, Color::White()));
  EXPECT_EQ(TakeLog(), "[error] 0.5   99\n");
  Step();
  EXPECT_FALSE(meter);
  // The fixture's clock has to be put back before ticking goes out of scope, or the installed
  // pointer would dangle.
  Clock::Install(&clock);
}

TEST_F(DevScenes, OverdrawIsShownAndCounted) {
  const auto statistics = Spawn("{rect: {}, components: [Text, AverageOverDrawStatistics: {text: $.}]}")
                              ->GetComponent<AverageOverDrawStatistics>();
  const Ref<OverdrawTest> view = eye->AddComponent<OverdrawTest>();
  view->overdraw = Shader::Find("_TEST/Overdraw");
  view->open = true;
  const std::tuple<int, const char*, Color> cases[] = {{5, "OverDraw:5.0", Color::Green()},
                                                       {5, "OverDraw:10.0", Color::Yellow()},
                                                       {1, "OverDraw:11.0", Color::Red()}};
  for (const auto& [moreLayers, shown, color] : cases) {
    // Layers pile up over the cases, 5, then 10, then 11, and each covers the whole screen, so the
    // average overdraw equals the number of layers.
    for (int layer = 0; layer < moreLayers; ++layer)
      Spawn(
          "{transform: {localScale: [99, 99, 1]}, components: [MeshFilter: {mesh: Meshes/Quad}, "
          "MeshRenderer]}");
    Step();
    statistics->CountFrame(Screen::Capture(), Shader::Find("_TEST/CountOverdraw"));
    EXPECT_EQ(statistics->text->GetText(), shown);
    EXPECT_EQ(statistics->text->GetColor(), color);
  }
  EXPECT_EQ(TakeLog(), "[error] start\n[error] open\n");
  view->close = true;
  Step();
  EXPECT_TRUE(PixelIs(5, 5, Color::White()));
}

TEST_F(DevScenes, AGrabEndsWithItsFrameAndKeepsNothing) {
  const auto statistics = eye->AddComponent<AverageOverDrawStatistics>();
  statistics->Init();
  Step();
  EXPECT_EQ(Drawing::Stats().fullScreenPasses, 1);
  const int before = LivingObjects();
  int finished = 0;
  // The callback must wait for the end of the next frame and then run once. The equal object
  // counts show that whatever the grab creates is destroyed again.
  statistics->DO([&] { ++finished; });
  EXPECT_EQ(finished, 0);
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(LivingObjects(), before);
}

TEST_F(DevScenes, InstancesMoveInEveryFrameOrWhenTheButtonIsPressed) {
  const auto picture = [] { return Screen::Capture()->ToPng(); };
  for (const bool buffered : {false, true}) {
    const Ref<G1> instances = Spawn(R"(
transform: {localScale: [0.3, 0.3, 0.3]}
components: [G1: {mesh: Meshes/Cube, material: {shaderName: Unlit/Opaque, colors: {_Color: red}}, target: $.}])")
                                  ->GetComponent<G1>();
    instances->useCommandBuffer = buffered;
    instances->m_Camera = eye->GetComponent<Camera>();
    Step();
    EXPECT_GT(CountPixels(Color::Red(), {215, 55, 210, 210}), 4000);
    EXPECT_LE(Drawing::Stats().drawCalls, 3);
    const Bytes first = picture();
    Step();
    // Drawn directly, the instances move with each frame, so the pictures differ. From a command
    // buffer the same recording is replayed, and the picture changes when the button makes a new
    // one. That one must replace the old buffer, hence the size of 1 after the click.
    EXPECT_EQ(picture() == first, buffered);

    const std::vector<Ref<CommandBuffer>> before = instances->m_Camera->BuffersAt(CameraEvent::AfterOpaque);
    Click({100, 300});
    const std::vector<Ref<CommandBuffer>> after = instances->m_Camera->BuffersAt(CameraEvent::AfterOpaque);
    EXPECT_EQ(after.size(), buffered ? 1u : 0u);
    EXPECT_EQ(after != before, buffered);
    SaveScreenshot("instances");
    // The buffer hangs on the camera, which lives on, so destroying the component has to take it
    // off or the next frame would still show the cubes.
    DestroyNow(instances);
    Step();
    EXPECT_EQ(CountPixels(Color::Black()), 640 * 320);
  }
}

TEST_F(DevScenes, AMeshWithoutARendererKeepsToItsLayer) {
  Spawn("{transform: {localPosition: [5, 0, 0]}, components: [DrawCoffee: {mesh: Meshes/Quad, target: $.}]}");
  Step();
  EXPECT_TRUE(PixelIs(370, 160, Color::White()));
  // This mask keeps the lowest layer alone. The mesh vanishes, so it must be drawn on another
  // layer and not on the default one.
  eye->GetComponent<Camera>()->layerMask = 1;
  Step();
  EXPECT_TRUE(PixelIs(370, 160, Color::Black()));
}

TEST_F(DevScenes, StampsAreUprightAtTheTopOfTheirTarget) {
  const auto stamper =
      Spawn("components: [GraphicsTest: {rt: {size: [250, 150]}}]")->GetComponent<GraphicsTest>();
  stamper->st = Make<Texture>(1, 2);
  stamper->st->SetPixels({Color::Blue(), Color::Red()});
  Step();
  stamper->DoRecord();
  Ref<Texture> result = stamper->rt->ReadBack();
  // The lower pixel of the source is blue and the upper one red, so red near y = 140 means the
  // stamp is not upside down. The two black samples bound it: its right edge lies between x = 190
  // and 210, its lower edge between y = 45 and 55.
  EXPECT_EQ(result->GetPixel(10, 140), Color::Red());
  EXPECT_EQ(result->GetPixel(190, 55), Color::Blue());
  EXPECT_EQ(result->GetPixel(210, 140), Color::Black());
  EXPECT_EQ(result->GetPixel(10, 45), Color::Black());
  stamper->Reset();
  EXPECT_EQ(stamper->rt->ReadBack()->GetPixel(10, 140), Color::Black());
}

TEST_F(DevScenes, HillsAreBuiltAndARectangleFollowsItsMaterial) {
  const Ref<SceneObject> object = Spawn(
      "{rect: {}, components: [PerlinNoiseTest, TestNoiseEdge, RawImage: {material: {floats: {_Edge: "
      "0.5}}}]}");
  Step();
  EXPECT_EQ(object->RequireRectTransform().SizeDelta(), (Vector2{1404, 1590}));
  const std::vector<Ref<MeshRenderer>> cubes = Scenes::FindComponents<MeshRenderer>();
  // This has to stop the test on a wrong count, since the next line reads the first cube.
  ASSERT_EQ(cubes.size(), 100u);
  EXPECT_EQ(cubes[0]->GetTransform().Position(), (Vector3{0, 5, 0}));
}

}  // namespace
}  // namespace kq
