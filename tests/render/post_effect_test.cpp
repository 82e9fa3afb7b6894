/*
 * Renders a small known picture through the post effects and compares single pixels or pixel
 * counts with values worked out by hand. The fixture owns the camera's volume and the white
 * square. Add puts an effect into the volume's profile with its settings overridden, a test sets
 * values, and Step draws the frame that is then read. Later tests spawn control components
 * instead, which find the tagged camera and drive the effects in its profile themselves.
 */
#include <set>

#include "engine/assets/asset_source.h"
#include "engine/gfx/renderer.h"
#include "render/post/post_controls.h"
#include "support/gfx/gfx_test.h"

namespace kq {
namespace {

constexpr Color kOrange{0.8f, 0.4f, 0.2f};
constexpr Color kWhite = Color::White();
constexpr Color kBlack = Color::Black();

/// The UI camera looks down on the ground from (0, 0) to (100, 100), at one pixel a unit. The picture is
/// orange, with a white square from 60 to 80 along both axes.
class PostEffects : public GfxTest {
 protected:
  // An orthographic size of 50 spans 100 units over 100 pixels, so world x and z can be read as
  // pixel coordinates. The square covers 20 x 20 of the 10000 pixels, which leaves 9600 orange.
  PostEffects() : GfxTest(100, 100) {
    volume = Spawn(R"(
tag: UICamera
transform: {localPosition: [50, 50, 50], localEulerAngles: [90, 0, 0]}
components:
  - Camera: {orthographic: true, orthographicSize: 50, farPlane: 100, background: [0.8, 0.4, 0.2]}
  - PostVolume)")
                 ->GetComponent<PostVolume>();
    square = Spawn(R"(
transform: {localPosition: [70, 0, 70], localEulerAngles: [90, 0, 0], localScale: [20, 20, 1]}
components: [MeshFilter: {mesh: Meshes/Quad.mesh}, MeshRenderer: {material: {shaderName: Unlit/Opaque}}])");
  }

  template <class E>
  E& Add() {
    E& effect = *volume->Profile().FindOrAdd<E>();
    // A value that is not overridden has no effect on the picture, so without this the settings a
    // test makes would be ignored.
    effect.OverrideAll(true);
    return effect;
  }

  // Pixels run row by row, and the height follows from their number, which must be a multiple of
  // the width. Nearest filtering keeps the borders between texels sharp, so that exact colours can
  // be expected.
  static Ref<Texture> Picture(int width, const std::vector<Color>& pixels) {
    Ref<Texture> texture = Make<Texture>(width, static_cast<int>(pixels.size()) / width);
    texture->SetFilter(TextureFilter::Nearest);
    texture->SetPixels(pixels);
    return texture;
  }

  Ref<PostVolume> volume;
  Ref<SceneObject> square;
};

TEST_F(PostEffects, AnEffectDrawsOnlyWhileEnabledAndOnlyWithWhatIsOverridden) {
  auto& reverse = Add<ReverseColor>();
  reverse.intensity.value = 1;
  Step();
  EXPECT_TRUE(PixelIs(10, 10, {0.2f, 0.6f, 0.8f}));
  EXPECT_TRUE(PixelIs(70, 70, kBlack));
  EXPECT_EQ(Drawing::Stats().fullScreenPasses, 1);

  // The value is still 1 but no longer counts, so the picture turns back to orange although the
  // effect stays enabled.
  reverse.intensity.overridden = false;
  Step();
  EXPECT_TRUE(PixelIs(10, 10, kOrange));
  reverse.enabled = false;
  Step();
  EXPECT_EQ(Drawing::Stats().fullScreenPasses, 0);
}

TEST_F(PostEffects, WithoutItsShaderAnEffectLeavesThePictureAlone) {
  Add<ReverseColor>().intensity.value = 1;
  // Draws once with the shader present, so that it is taken away from an effect already in use.
  Step();
  DestroyNow(Shader::Find("Hidden/_Z81/ReverseColor"));
  Step();
  EXPECT_TRUE(PixelIs(10, 10, kOrange));
}

TEST_F(PostEffects, GradingTintsBrightensSaturatesAndContrasts) {
  // Each row gives tint, brightness, saturation, contrast and what orange turns into. Contrast
  // works around 0.5 and is clamped: at 2, red 0.8 gives 1.1 and ends at 1, green 0.4 gives 0.3,
  // and blue 0.2 gives -0.1 and ends at 0.
  const std::tuple<Color, float, float, float, Color> cases[] = {
      {{1, 0.5f, 0}, 1, 1, 1, {0.8f, 0.2f, 0}},
      {kWhite, 0.5f, 1, 1, {0.4f, 0.2f, 0.1f}},
      {kWhite, 1, 0, 1, {0.5f, 0.5f, 0.5f}},
      {kWhite, 1, 1, 2, {1, 0.3f, 0}},
  };
  auto& grading = Add<CustomColorGrading>();
  for (const auto& [tint, brightness, saturation, contrast, expected] : cases) {
    grading.TintColor.value = tint;
    grading.Brightness.value = brightness;
    grading.Saturation.value = saturation;
    grading.Contrast.value = contrast;
    Step();
    EXPECT_TRUE(PixelIs(10, 10, expected));
  }
}

TEST_F(PostEffects, EffectsRunAtTheirInjectionPoints) {
  // Fog is added first and still drawn last; the pattern misses what is transparent.
  auto& fog = Add<FogOfWar>();
  fog.RecordingTexture.value = Picture(2, {kBlack, kWhite});
  fog.BlockWidth.value = 1;
  fog.BlockScale.value = 10;
  Add<ReverseColor>().intensity.value = 1;
  auto& grading = Add<TextureGrading>();
  grading.PatternTexture.value = Picture(2, {kWhite, kBlack});
  grading.PatternIntensity.value = 0.5f;
  grading.PatternColor.value = {0, 1, 1};
  // Without its own material the square is drawn after the grading, but still before the
  // inversion.
  square->GetComponent<Renderer>()->SetSharedMaterial(nullptr);
  Step();
  // Fog drawn before the inversion would come out white here.
  EXPECT_TRUE(PixelIs(5, 10, kBlack));
  // The left half of the pattern is white. Half of the tint (0, 1, 1) turns orange into (0.4, 0.4,
  // 0.2), and inverting that gives this colour. In the black right half, orange is halved to (0.4,
  // 0.2, 0.1) before it is inverted.
  EXPECT_TRUE(PixelIs(20, 10, {0.6f, 0.6f, 0.8f}));
  EXPECT_TRUE(PixelIs(90, 10, {0.6f, 0.8f, 0.9f}));
  EXPECT_TRUE(PixelIs(70, 70, kBlack));
}

TEST_F(PostEffects, FogHidesTheBlocksThatAreNotRevealedAndFadesBetweenStates) {
  auto& fog = Add<FogOfWar>();
  // Red holds the state a block fades from and green the one it fades to. The lower row is
  // revealed in both and hidden in both, the upper row is about to be revealed and about to be
  // hidden.
  fog.RecordingTexture.value = Picture(2, {kWhite, kBlack, Color::Green(), Color::Red()});
  fog.Origin.value = {10, 0};
  fog.Offset.value = {20, 10};
  // Two blocks share a scale of 80, so a block is 40 units wide. Origin and offset put the first
  // one at (30, 10), hence the borders at x = 70 and z = 50. The area beyond the map takes the
  // state of the nearest block.
  fog.BlockWidth.value = 2;
  fog.BlockScale.value = 80;
  fog.FogColor.value = Color::Blue();
  Step();
  // Nothing in the test asks for depth, so the effect has to switch it on itself.
  EXPECT_TRUE(volume->Object().GetComponent<Camera>()->depthTexture);
  EXPECT_EQ(CountPixels(kOrange, {0, 0, 70, 50}), 3500);
  EXPECT_EQ(CountPixels(Color::Blue()), 30 * 50 + 70 * 50);

  fog.FadeProgress.value = 0.75f;
  Step();
  // The pixel is white under blue fog. Its block goes from hidden to revealed, so at 0.75 three
  // quarters of the white show. The next block goes the other way and keeps one quarter.
  EXPECT_TRUE(PixelIs(65, 70, {0.75f, 0.75f, 1}));
  EXPECT_TRUE(PixelIs(75, 70, {0.25f, 0.25f, 1}));
}

TEST_F(PostEffects, TheScanRevealsASphereWithAGlowingRim) {
  volume->Object().GetComponent<Camera>()->depthTexture = true;
  auto& scan = Add<ScanIn>();
  scan.CenterPosition.value = {50, 0, 50};
  scan.MaxDistance.value = 80;
  // Half of the maximum distance of 80 puts the rim 40 units from the centre. Pixel 25 lies about
  // 25 away and is revealed, 11 lies just inside the rim and glows, and 8 lies beyond it and shows
  // the green cover.
  scan.ScanProgress.value = 0.5f;
  scan.GlowWidth.value = 0.1f;
  scan.GlowColor.value = Color::Blue();
  scan.PreTexture.value = Texture::White();
  scan.PreColor.value = Color::Green();
  Step();
  EXPECT_TRUE(PixelIs(25, 50, kOrange));
  EXPECT_GT(Pixel(11, 50).b, 0.9);
  EXPECT_TRUE(PixelIs(8, 50, Color::Green()));
  EXPECT_TRUE(PixelIs(65, 65, kWhite));

  // What stands high above the ground is further away, and the pattern holds the rim back.
  square->GetTransform().SetPosition({70, 40, 70});
  scan.PatternTexture.value = Texture::White();
  scan.PatternIntensity.value = 0.5f;
  Step();
  // Seen from above the square has not moved, but at a height of 40 this point is about 45 from
  // the centre and so outside the sphere.
  EXPECT_TRUE(PixelIs(65, 65, Color::Green()));
  EXPECT_TRUE(PixelIs(15, 50, Color::Green()));
  EXPECT_TRUE(PixelIs(35, 35, kOrange));
}

TEST_F(PostEffects, DispersionPullsRedAndBlueApartAlongItsDirection) {
  auto& dispersion = Add<RGBDispersion>();
  dispersion.intensity.value = 0.5f;
  Step();
  // Two pixels right of the square only red is already white, and left of it only blue, so the two
  // channels move in opposite directions.
  EXPECT_TRUE(PixelIs(82, 70, {1, 0.4f, 0.2f}));
  EXPECT_TRUE(PixelIs(57, 70, {0.8f, 0.4f, 1}));
  // The direction counts in turns: a quarter turns the shift from x to z.
  dispersion.direction.value = 0.25f;
  Step();
  EXPECT_TRUE(PixelIs(82, 70, kOrange));
  EXPECT_TRUE(PixelIs(70, 82, {1, 0.4f, 0.2f}));
}

TEST_F(PostEffects, RadialBlurSmearsOutwardsThroughASmallerTarget) {
  auto& blur = Add<RadialBlur>();
  blur.intensity.value = 0.5f;
  blur.downSample.value = 3;
  Step();
  // The pixel lies outside the square, yet its blue is well above the 0.2 of orange. The pixel at
  // 54 lies nearer to the centre and stays clean, so the smear goes outwards only.
  EXPECT_NEAR(Pixel(88, 88).b, 0.55, 0.15);
  EXPECT_TRUE(PixelIs(54, 54, kOrange));
  int smallTargets = 0;
  Objects::ForEach([&](EngineObject& each) {
    // A downSample of 3 turns 100 pixels into 33, rounded down. The comparison adds 1 for a match
    // and 0 otherwise.
    if (auto* target = dynamic_cast<RenderTexture*>(&each)) smallTargets += target->Size() == Vector2{33, 33};
  });
  EXPECT_EQ(smallTargets, 1);

  blur.downSample.value = 0;
  // A black gradient switches the blur off across the picture, so the square keeps exactly its 400
  // pixels.
  blur.gradualTexture.value = Texture::Black();
  Step();
  EXPECT_EQ(CountPixels(kWhite), 400);
}

TEST_F(PostEffects, ARippleBendsOnlyItsRing) {
  auto& ripples = Add<CircleDistortion>();
  // Only the third of the four slots holds a ripple. Pixel 82 is about 46 pixels from the centre
  // along the diagonal, right on the radius of 0.46, and shows white fetched from inside the
  // square. The area counted below lies within the ring and must not change.
  ripples.intensityCC.value = {0, 0, 0.1f, 0};
  ripples.radiusCC.value = {0, 0, 0.46f, 0};
  ripples.widthCC.value = {0, 0, 0.1f, 0};
  Step();
  EXPECT_TRUE(PixelIs(82, 82, kWhite));
  EXPECT_EQ(CountPixels(kWhite, {50, 50, 20, 20}), 100);
}

TEST_F(PostEffects, OldFilmIsSepiaWithScratchesThatJump) {
  auto& movie = Add<OldMovie>();
  movie.lineTex.value = Picture(4, {kWhite, kBlack, kBlack, kBlack});
  movie.dustTex.value = Picture(1, {kBlack, kWhite});
  // The first value shifts the scratches: 0.35 + 0.75 wraps round to 0.1, in the white first
  // quarter of the line texture, while pixel 10 lands in a black part and stays free of them.
  movie.inputTime.value = {0.75f, 0, -1, 1};
  Step();
  const Color plain = Pixel(10, 10);
  EXPECT_TRUE(plain.r > plain.g && plain.g > plain.b && plain.b > 0.3f);
  EXPECT_TRUE(PixelIs(35, 10, kBlack));
  EXPECT_GT(Pixel(10, 90).g, plain.g + 0.4f);

  movie.lineTex.value = nullptr;
  Step();
  EXPECT_TRUE(PixelIs(35, 10, kBlack));
}

TEST_F(PostEffects, EachControlDrivesItsEffectWhileItRuns) {
  const char* controls[] = {
      "BloomPostControl: {intensity: 2}",
      "CircleDistortionPostControl: {minIntensity: 0.1, minWidth: 0.2, minDuration: 0.3, maxDuration: 0.3}",
      "CustomColorGradingPostControl: {brightness: 0.5}",
      "RGBDispersionPostControl: {intensity: 1}",
      "RadialPostControl: {intensity: 1}",
      "ReverseColorPostControl: {}",
      "VignettePostControl: {}",
      "OldMoviePostControl: {}",
  };
  for (const char* control : controls) {
    const Ref<SceneObject> object = Spawn(fmt::format("components: [{}]", control));
    RunFor(0.1);
    // Undisturbed, 9600 pixels are orange, so at least 51 have to change for a control to count as
    // working.
    EXPECT_LT(CountPixels(kOrange), 9550) << control;
    object->SetActive(false);
    Step();
    EXPECT_EQ(CountPixels(kOrange), 9600) << control;
  }
  // Switching a control off keeps its effect in the profile, so one remains for each of the eight.
  EXPECT_EQ(volume->Profile().effects.size(), 8u);
}

TEST_F(PostEffects, AControlIdlesWithoutTheCameraAndLeavesTheProfilesFileAlone) {
  WriteFile("assets/look.asset",
            "{type: PostProfile, effects: [{type: ReverseColor, intensity: 1, enabled: false}]}");
  const Ref<PostProfile> file = Assets().Load<PostProfile>("look");
  volume->SetProfile(file);
  // The control wakes while no camera carries the tag. Giving the tag back is not enough, because
  // it looks for the camera again only when it is re-enabled.
  volume->Object().SetTag("");
  const Ref<SceneObject> control = Spawn("components: [ReverseColorPostControl: {intensity: 0.5}]");
  volume->Object().SetTag("UICamera");
  Step();
  EXPECT_TRUE(PixelIs(10, 10, kOrange));

  control->SetActive(false);
  control->SetActive(true);
  Step();
  // At 0.5 a colour is mixed equally with its inverse, which gives 0.5 in every channel, whatever
  // the colour was.
  EXPECT_TRUE(PixelIs(10, 10, Color::Gray()));
  // The volume must work on its own copy of the profile, or the control would have changed the
  // loaded asset.
  EXPECT_FALSE(file->Find<ReverseColor>()->enabled);
  DestroyNow(volume->Object());
  // The control must survive a frame after its camera has gone.
  Step();
}

TEST_F(PostEffects, RipplesTakeTheLowestFreeSlotAndNeverMoreThanFour) {
  Spawn(R"(components: [CircleDistortionPostControl:
    {maxRadius: 0.5, minDuration: 1, maxDuration: 1, minInterval: 0.125, maxInterval: 0.125}])");
  // A ripple grows to 0.5 in eight frames of 0.125 s, so times 16 its radius is its age in frames.
  const auto radii = [&] { return volume->Profile().Find<CircleDistortion>()->radiusCC.Get() * 16; };
  for (int frame = 0; frame < 6; ++frame) Step(0.125);
  // One ripple starts in each frame. The fifth and sixth find the four slots taken and are
  // dropped.
  EXPECT_EQ(radii(), (Vector4{6, 5, 4, 3}));
  for (int frame = 0; frame < 3; ++frame) Step(0.125);
  // The first ripple ends at age 8, and in the ninth frame a new one takes over its slot at age 1.
  EXPECT_EQ(radii(), (Vector4{1, 8, 7, 6}));
}

TEST_F(PostEffects, FilmJumpsAtItsSpeedAndFlickersInEveryFrame) {
  Spawn("components: [OldMoviePostControl]");
  std::set<float> offsets;
  std::set<float> flickers;
  for (int frame = 0; frame < 40; ++frame) {
    Step(0.03);
    const auto [x, y, z, w] = volume->Profile().Find<OldMovie>()->inputTime.Get();
    EXPECT_TRUE(x > 0.5f ? z >= 0 && w >= 0 : z <= 0 && w <= 0);
    offsets.insert(x);
    flickers.insert(z);
  }
  // In 40 frames there are just 11 offsets, so one is held for nearly four frames, while the
  // flicker may repeat only once.
  EXPECT_EQ(offsets.size(), 11u);
  EXPECT_GE(flickers.size(), 39u);
}

TEST_F(PostEffects, TheRadialGradientFollowsItsCurveAndEndsWithItsControl) {
  const auto control = Spawn("components: [RadialPostControl]")->GetComponent<RadialPostControl>();
  const auto gradient = [&] { return volume->Profile().Find<RadialBlur>()->gradualTexture.Get(); };
  Step();
  EXPECT_NEAR(gradient()->GetPixel(128, 0).r, 0.25, 0.003);
  // The curve is read at 0.25 for this pixel: the default one gives 0.25 there, and a line falling
  // from 1 to 0 gives 0.75.
  control->curve = Curve::Linear(0, 1, 1, 0);
  Step();
  EXPECT_NEAR(gradient()->GetPixel(128, 0).r, 0.75, 0.003);
  DestroyNow(control);
  // The control owns the gradient texture, so destroying the control must destroy it too.
  EXPECT_FALSE(gradient());
}

}  // namespace
}  // namespace kq
