/*
 * Renders small scenes and overlays on a screen of 100 x 100 and checks the picture by single
 * pixels or by counting them. Objects are spawned from text or through the helpers of Drawn; Step
 * or RunFor then runs the frames, and the pixels, Stats and Holdings are read after that. Under
 * the default camera a world unit is a pixel, so expected counts are plain areas, such as 400 for
 * a square of 20 x 20. Overlay draws skip the camera and use screen positions directly.
 */
#include "engine/assets/asset_source.h"
#include "engine/gfx/command_buffer.h"
#include "engine/gfx/compute.h"
#include "engine/gfx/debug_draw.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/frame_loop.h"
#include "support/gfx/gfx_test.h"

namespace vexa {
namespace {

constexpr Color kRed = Color::Red();
constexpr Color kGreen = Color::Green();
constexpr Color kBlue = Color::Blue();
constexpr Color kBlack = Color::Black();

/// A screen of 100 x 100, on which the camera's world units are pixels.
class Drawn : public GfxTest {
 protected:
  Drawn() : GfxTest(100, 100) {}

  // Half the view's height is 50 and the camera stands at (50, 50), so it sees 0 to 100 both ways.
  // It looks along +z from z -10, which makes a smaller z nearer. The given fields go in last, and
  // doubled braces are fmt's escape for single ones.
  Ref<Camera> AddCamera(std::string_view fields = "") {
    return Spawn(fmt::format(R"(
tag: MainCamera
transform: {{localPosition: [50, 50, -10]}}
components: [Camera: {{orthographic: true, orthographicSize: 50, farPlane: 100, {}}}])",
                             fields))
        ->GetComponent<Camera>();
  }

  // The position is the centre: a square at (20, 20) covers 10 to 30 on both axes.
  Ref<MeshRenderer> AddSquare(Vector3 at, std::string_view color, std::string_view shader = "Unlit/Opaque") {
    return Spawn(fmt::format(R"(
transform: {{localPosition: [{}, {}, {}], localScale: [20, 20, 1]}}
components:
  - MeshFilter: {{mesh: Meshes/Quad.mesh}}
  - MeshRenderer: {{material: {{shaderName: {}, colors: {{_Color: {}}}}}}})",
                             at.x, at.y, at.z, shader, color))
        ->GetComponent<MeshRenderer>();
  }

  static Draw Patch(Rect area, Color tint) {
    const Ref<Mesh> mesh = Make<Mesh>();
    mesh->AddQuad(area, {0, 0, 1, 1});
    return {.mesh = mesh, .tint = tint};
  }

  // Submits before stepping, since it is the step that draws the frame.
  void ShowOverlay(const std::vector<Draw>& draws) {
    Drawing::Submit({.overlay = true}, draws);
    Step();
  }
};

TEST_F(Drawn, OpaqueThingsHideByDepthAndTransparentOnesBySorting) {
  AddCamera("background: blue");
  AddSquare({20, 20, 1}, "red");
  AddSquare({30, 20, 2}, "[0, 1, 0]");
  AddSquare({20, 30, 3}, "white", "Unlit/Transparent");
  const auto near = AddSquare({70, 70, 1}, "red", "Unlit/Transparent");
  const auto far = AddSquare({70, 70, 2}, "[0, 1, 0, 0.5]", "Unlit/Transparent");
  Step();
  // All three squares cover (25, 25), and red at z 1 is nearest. The white one is drawn as
  // transparent but still tested against depth, so it shows only where nothing opaque lies before
  // it.
  EXPECT_TRUE(PixelIs(25, 25, kRed));
  EXPECT_TRUE(PixelIs(35, 15, kGreen));
  EXPECT_TRUE(PixelIs(15, 35, Color::White()));
  EXPECT_TRUE(PixelIs(95, 5, kBlue));
  EXPECT_TRUE(PixelIs(70, 70, kRed));

  // Sorting order beats distance: the half-transparent green now goes over the red and mixes to
  // (0.5, 0.5, 0). A sorting layer in turn beats the order, which brings red back on top.
  far->sortingOrder = 1;
  Step();
  EXPECT_TRUE(PixelIs(70, 70, {0.5f, 0.5f, 0}));
  near->SetSortingLayer("Top");
  Step();
  EXPECT_TRUE(PixelIs(70, 70, kRed));
}

TEST_F(Drawn, CamerasDrawTheirLayersInOrderAndIntoTheirTargets) {
  // Mask 32 is 1 << 5, the layer given to the green square below. This camera is made first but
  // has the higher order, so it draws second, and clearing depth alone keeps the first camera's
  // picture.
  AddCamera("order: 1, clear: Depth, layerMask: 32");
  AddCamera("background: blue, layerMask: 1");
  const Ref<Camera> aside = AddCamera("order: 5, layerMask: 32, target: {size: [10, 10]}");
  AddSquare({20, 20, 0}, "red");
  AddSquare({30, 20, 5}, "[0, 1, 0]")->Object().SetLayer(5);
  Draw view = Patch({50, 50, 50, 50}, Color::White());
  view.texture = aside->target;
  ShowOverlay({view});
  EXPECT_TRUE(PixelIs(15, 20, kRed));
  // Both squares cover this point and green lies farther away, at z 5 against 0. It shows because
  // depth was cleared between the two cameras.
  EXPECT_TRUE(PixelIs(25, 20, kGreen));
  EXPECT_TRUE(PixelIs(5, 90, kBlue));
  // The small target is stretched over 50 to 100, so (65, 60) is 30% across and 20% up. That is
  // world (30, 20), the middle of the green square.
  EXPECT_TRUE(PixelIs(65, 60, kGreen));
  EXPECT_TRUE(PixelIs(95, 95, kBlack));
}

TEST_F(Drawn, ScreenAndWorldPositionsAgreeWithThePicture) {
  const Ref<Camera> camera = AddCamera();
  camera->orthographic = false;
  camera->GetTransform().SetPosition({10, 80, -70});
  camera->GetTransform().LookAt({40, 40, 0});
  const Vector3 world{60, 30, 0};
  AddSquare(world, "red");
  Step();
  const Vector3 screen = camera->WorldToScreen(world);
  EXPECT_TRUE(PixelIs(static_cast<int>(screen.x), static_cast<int>(screen.y), kRed));
  // The point is clearly off the middle of the screen, so a projection that always answered with
  // the centre would fail.
  EXPECT_GT(screen.x, 60);
  EXPECT_LT(Distance(camera->ScreenToWorld(screen), world), 1e-3);
  const Ray ray = camera->RayThrough(screen.XY());
  // The cross product vanishes when the point lies on the ray, whatever its distance.
  EXPECT_LT(Length(Cross(ray.direction, world - ray.origin)), 1e-2);
}

TEST_F(Drawn, MasksNestFollowTheirShapeAndEndWithTheirGroup) {
  // Only the left of two pixels is set, so as a mask it lets through x 0 to 50 and nothing of the
  // right half.
  const Ref<Texture> leftHalf = Make<Texture>(2, 1, PixelFormat::Alpha8);
  leftHalf->SetFilter(TextureFilter::Nearest);
  leftHalf->SetPixel(0, 0, Color::White());
  std::vector draws{Patch({0, 0, 100, 100}, kBlue), Patch({0, 0, 100, 50}, kBlue),
                    Patch({0, 0, 100, 100}, kRed)};
  draws[0].texture = leftHalf;
  // The second value is the nesting depth at which a draw applies: the first mask starts at 0, the
  // second inside it at 1, and the red patch needs both, at 2.
  draws[0].stencil = {Stencil::Mode::Push, 0};
  draws[1].stencil = {Stencil::Mode::Push, 1};
  draws[2].stencil = {Stencil::Mode::Inside, 2};
  draws[0].writesColor = draws[1].writesColor = false;
  draws[2].scissor = {-10, 10, 500, 500};
  for (int frame = 0; frame < 2; ++frame) {
    ShowOverlay(draws);
    // The masks leave 50 x 50, and the scissor, which may reach beyond the screen, cuts off the
    // lowest 10 rows: 50 * 40 = 2000. The masks write no colour, so the other 8000 pixels stay
    // black. A second frame gives the same only if no mask is left over from the first.
    EXPECT_EQ(CountPixels(kRed, {0, 10, 50, 40}), 2000);
    EXPECT_EQ(CountPixels(kBlack), 8000);
  }
}

TEST_F(Drawn, OnlyWhatChangedIsSentAgain) {
  const Ref<Texture> texture = Make<Texture>(3, 3, PixelFormat::Gray8);
  texture->SetFilter(TextureFilter::Nearest);
  Draw draw = Patch({0, 0, 90, 90}, kRed);
  draw.texture = texture;
  ShowOverlay({draw});
  ShowOverlay({draw});
  EXPECT_EQ(Drawing::Stats().meshUploads + Drawing::Stats().textureUploads, 0);

  texture->Write({1, 1, 1, 2}, Bytes{255, 255});
  texture->SetPixel(2, 0, Color::White());
  ShowOverlay({draw});
  EXPECT_EQ(Drawing::Stats().textureUploads, 1);
  // Each of the 3 x 3 pixels covers 30 x 30 on screen. Write sets two in the middle column and
  // SetPixel a third, so 3 * 900 = 2700, all sent in one upload.
  EXPECT_EQ(CountPixels(kRed), 2700);
  EXPECT_TRUE(PixelIs(45, 75, kRed));
  EXPECT_TRUE(PixelIs(75, 15, kRed));

  // Pixels keep their coordinates when the texture grows, but now cover 15 x 30 each: 3 * 450 =
  // 1350.
  texture->Resize(6, 3);
  ShowOverlay({draw});
  EXPECT_TRUE(PixelIs(22, 75, kRed));
  EXPECT_EQ(CountPixels(kRed), 1350);
}

TEST_F(Drawn, AStillFrameIsSkippedUntilAnythingChanges) {
  Drawing::skipsUnchangedFrames = true;
  const Ref<Camera> camera = AddCamera();
  const auto square = AddSquare({50, 50, 0}, "white");
  const Ref<Texture> texture = Make<Texture>(1, 1);
  // A copy, because a later change moves a vertex and must not touch the shared quad.
  const Ref<Mesh> mesh = square->Object().GetComponent<MeshFilter>()->mesh = Mesh::Quad()->Copy();
  // The changes build on one another and stay in place. The texture's pixel, for instance, can
  // only alter the picture because the entry before it gave that texture to the material.
  const std::function<void()> changes[] = {
      [&] {
        square->GetTransform().SetPosition({40, 40, 0});
      },
      [&] { square->SharedMaterial()->SetColor("_Color", kRed); },
      [&] { square->SharedMaterial()->SetMainTexture(texture); },
      [&] { texture->SetPixel(0, 0, kRed); },
      [&] { mesh->EditVertices()[0].position.x -= 1; },
      [&] { camera->background = kBlue; },
      [&] { camera->orthographicSize = 40; },
      [&] { Screen::SetResolution(80, 80); },
  };
  Step();
  Step();
  for (const auto& change : changes) {
    // This step follows a frame without changes and must draw nothing; the one after the change
    // must draw the single square again.
    Step();
    EXPECT_EQ(Drawing::Stats().drawCalls, 0) << &change - changes;
    change();
    Step();
    EXPECT_EQ(Drawing::Stats().drawCalls, 1) << &change - changes;
  }
  square->SetEnabled(false);
  Step();
  // Disabling the square counts as a change too. What is left is the background set above, on the
  // screen of 80 x 80 = 6400 pixels.
  EXPECT_EQ(CountPixels(kBlue), 6400);
}

TEST_F(Drawn, WhatIsBrokenIsLoggedOnceAndTheFrameStillDraws) {
  WriteFile("assets/bad.shader", "#pragma name Bad\n\n#pragma fragment\nvoid main() {\n  nonsense;\n}\n");
  ASSERT_TRUE(Assets().Load<Shader>("bad"));
  AddCamera();
  AddSquare({10, 10, 0}, "red", "Bad");
  AddSquare({30, 10, 0}, "red", "Absent");
  const Ref<Mesh> torn = Mesh::Quad()->Copy();
  torn->EditIndices()[0] = 99;
  AddSquare({50, 10, 0}, "red")->Object().GetComponent<MeshFilter>()->mesh = torn;
  AddSquare({70, 10, 0}, "red");
  Step();
  Step();
  EXPECT_TRUE(LoggedError("bad.shader: the shader does not compile: 0:5("));
  EXPECT_TRUE(LoggedError("no shader named \"Absent\""));
  EXPECT_TRUE(LoggedError("mesh \"Quad\""));
  // A broken and an absent shader both show as magenta, 2 * 400. The mesh whose index 99 points
  // past its vertices is left out, and the last square still draws.
  EXPECT_EQ(CountPixels(Color::Magenta()), 800);
  EXPECT_EQ(CountPixels(kRed), 400);
}

TEST_F(Drawn, ASpriteKeepsItsPivotAndATrailFollowsItsObject) {
  AddCamera();
  const Ref<Texture> texture = Make<Texture>(2, 1);
  texture->SetFilter(TextureFilter::Nearest);
  texture->SetPixels({kRed, kGreen});
  const Ref<SceneObject> object = Spawn(R"(
transform: {localPosition: [50, 50, 0]}
components:
  - SpriteRenderer: {sprite: {pivot: [0, 0], pixelsPerUnit: 0.1}, flipX: true}
  - TrailRenderer: {time: 1, startWidth: 4, endWidth: 4, startColor: blue, endColor: blue})");
  object->GetComponent<SpriteRenderer>()->sprite->texture = texture;
  Step();
  // At 0.1 pixels per unit each pixel is 10 wide, so the sprite is 20 x 10. Flipping turns it
  // about the pivot at x 50: it reaches from 30 to 50, with red, its left pixel, next to the
  // pivot.
  EXPECT_EQ(CountPixels(kRed, {40, 50, 10, 10}) + CountPixels(kGreen, {30, 50, 10, 10}), 200);

  object->GetTransform().SetPosition({50, 10, 0});
  Step();
  // The trail is 4 wide along x 50. Counting starts at y 20, above the sprite's new place, and
  // ends at the old one: 4 * 30 = 120. It is gone after its time of one second.
  EXPECT_EQ(CountPixels(kBlue, {48, 20, 4, 30}), 120);
  RunFor(1.1);
  EXPECT_EQ(CountPixels(kBlue), 0);
}

TEST_F(Drawn, ACommandBufferRunsAtItsEventAndLeavesNothingBehind) {
  const Ref<Camera> camera = AddCamera();
  AddSquare({20, 20, 0}, "red");
  AddSquare({80, 80, 0}, "blue", "Unlit/Transparent");
  const Ref<Material> swap =
      Make<Material>(Make<Shader>("uniform sampler2D _MainTex;\n#pragma fragment\nvoid main() { outColor = "
                                  "texture(_MainTex, vUv).grba; }",
                                  ""));
  const Ref<CommandBuffer> buffer = Make<CommandBuffer>();
  // Blit binds its own source as _MainTex, so the swap still sees the picture. The instances below
  // set no texture and take this black one.
  buffer->SetGlobalTexture("_MainTex", Ref(Texture::Black()));
  buffer->Blit(Target::Active(), Target::Active(), swap);
  const Matrix4 places[] = {Matrix4::Compose({80, 80, -1}, {}, {4, 4, 1}),
                            Matrix4::Compose({80, 20, 0}, {}, {4, 4, 1})};
  buffer->DrawInstances(Mesh::Quad(), places, Make<Material>(Shader::Find("Unlit/Opaque")));
  camera->background = Color::Gray();
  camera->Attach(CameraEvent::AfterOpaque, buffer);
  Step();
  EXPECT_TRUE(PixelIs(20, 20, kGreen));
  // Gray as background keeps the count to the two instances of 4 x 4. The one at z -1 also hides
  // 16 pixels of the blue square, which is drawn after the buffer has run.
  EXPECT_EQ(CountPixels(kBlack), 32);
  EXPECT_EQ(CountPixels(kBlue), 400 - 16);
  // The red square, the blit, both instances as one call, and the blue square.
  EXPECT_EQ(Drawing::Stats().drawCalls, 4);

  DestroyNow(buffer);
  Step();
  EXPECT_TRUE(PixelIs(20, 20, kRed));
}

TEST_F(Drawn, TheDepthTextureHoldsTheOpaqueObjects) {
  const Ref<Camera> camera = AddCamera("depthTexture: true, nearPlane: 0");
  AddSquare({20, 20, 15}, "red");
  AddSquare({80, 80, 15}, "red", "Unlit/Transparent");
  const Ref<CommandBuffer> buffer = Make<CommandBuffer>();
  buffer->Blit(Target::Active(), Target::OfCamera(),
               Make<Material>(Make<Shader>(R"(
uniform sampler2D _CameraDepthTexture;
#pragma fragment
void main() { outColor = texture(_CameraDepthTexture, vUv).rrrr; })",
                                           "")));
  camera->Attach(CameraEvent::AfterTransparent, buffer);
  Step();
  // The square is 25 units from the camera at z -10, and the planes lie at 0 and 100, so its depth
  // is 0.25. The transparent square writes none and leaves the far value, 1.
  EXPECT_TRUE(PixelIs(20, 20, {0.25f, 0.25f, 0.25f}));
  EXPECT_TRUE(PixelIs(80, 80, Color::White()));
}

TEST_F(Drawn, AReplacementShaderDrawsWhatItsTagMatches) {
  const Ref<Camera> camera = AddCamera();
  AddSquare({20, 20, 0}, "red");
  AddSquare({80, 80, 0}, "red", "Unlit/Transparent");
  camera->ReplaceShaders(Make<Shader>("#pragma fragment\nvoid main() { outColor = vec4(0, 1, 0, 1); }", ""),
                         "RenderType");
  Step();
  EXPECT_TRUE(PixelIs(20, 20, kGreen));
  // With a tag given, an object that does not match is left out altogether instead of keeping its
  // own shader.
  EXPECT_TRUE(PixelIs(80, 80, kBlack));
  camera->RestoreShaders();
  Step();
  EXPECT_EQ(CountPixels(kRed), 800);
}

TEST_F(Drawn, TemporaryTargetsAreReusedAndThenFreed) {
  const Ref<RenderTexture> first = RenderTexture::Borrow(8, 8);
  RenderTexture::GiveBack(first);
  // Giving back twice must count once. Otherwise the same target would be lent to two borrowers,
  // which the comparison of second and first below would show.
  RenderTexture::GiveBack(first);
  EXPECT_NE(RenderTexture::Borrow(8, 9), first);
  EXPECT_EQ(RenderTexture::Borrow(8, 8), first);
  const Ref<RenderTexture> second = RenderTexture::Borrow(8, 8);
  EXPECT_NE(second, first);
  RenderTexture::GiveBack(second);
  // A returned target is freed after lying idle, while first is still on loan and stays.
  RunFor(1.5);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

TEST_F(Drawn, TheDeviceCountsWhatItHoldsUntilItsAssetsGo) {
  AddCamera();
  Step();
  const DeviceHoldings before = Drawing::Holdings();
  const Ref<RenderTexture> target = Make<RenderTexture>(16, 8);
  // The target gets a camera so that a frame really draws into it and the device has to hold it.
  AddCamera("order: -1")->target = target;
  Draw patch = Patch({0, 0, 10, 10}, kRed);
  patch.texture = Make<Texture>(4, 2);
  ShowOverlay({patch});

  const DeviceHoldings held = Drawing::Holdings();
  EXPECT_EQ(held.renderTargets - before.renderTargets, 1);
  EXPECT_EQ(held.textures - before.textures, 1);
  EXPECT_EQ(held.meshes - before.meshes, 1);
  // The overlay's shader, linked for its first draw; it stays with the shader.
  EXPECT_EQ(held.programs - before.programs, 1);
  // A picture and a depth buffer of four bytes a pixel, a picture of four, and the quad.
  EXPECT_GT(held.bytes - before.bytes, 16 * 8 * 8 + 4 * 2 * 4);
  for (const Ref<Asset>& each : {Ref<Asset>(target), Ref<Asset>(patch.texture), Ref<Asset>(patch.mesh)})
    DestroyNow(each);
  Step();
  DeviceHoldings after = Drawing::Holdings();
  EXPECT_EQ(after.programs, held.programs);
  // The program stays with its shader, as checked just above, so it is levelled out here to
  // compare all the other holdings at once.
  after.programs = before.programs;
  EXPECT_EQ(after, before);
}

TEST_F(Drawn, SceneViewDrawingsAppearOnlyInTheSceneView) {
  const Ref<Camera> camera = AddCamera();
  DebugDraw::InSceneView(*camera, [] {
    DebugDraw::color = kRed;
    DebugDraw::Line({10, 30, 0}, {60, 30, 0});
    DebugDraw::Line({10, 60, -50}, {60, 60, -50});
  });
  Step();
  EXPECT_EQ(CountPixels(kRed), 0);
  DebugDraw::sceneView = true;
  Step();
  // Each line is 50 pixels long and one thick. The second lies at z -50, behind the camera at z
  // -10, and counts all the same.
  EXPECT_EQ(CountPixels(kRed), 100);
  EXPECT_TRUE(PixelIs(30, 30, kRed));
}

TEST_F(Drawn, BloomSpreadsOnlyWhatIsBrightAndVignetteDarkensTheCorners) {
  const Ref<SceneObject> object = Spawn(R"(
transform: {localPosition: [50, 50, -10]}
components:
  - Camera: {orthographic: true, orthographicSize: 50, hdr: true, background: [0, 0, 0.4]}
  - PostVolume: {profile: {effects: [{type: Bloom, intensity: 1, threshold: 2.5}, {type: Vignette, intensity: 0.5}]}})");
  AddSquare({35, 50, 0}, "[4, 0, 0]");
  AddSquare({65, 50, 0}, "[0, 1, 0]");
  Step();
  // Four pixels above the squares, whose top edge is at y 60: the red one glows there, while green
  // at 1 stays below the threshold and adds nothing.
  EXPECT_GT(Pixel(35, 64).r, 0.2);
  EXPECT_EQ(Pixel(65, 64).g, 0);
  EXPECT_NEAR(Pixel(50, 30).b, 0.4, 0.02);
  EXPECT_TRUE(PixelIs(0, 0, kBlack));
}

}  // namespace
}  // namespace vexa
