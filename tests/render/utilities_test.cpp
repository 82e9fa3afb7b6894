/*
 * Tests the small rendering helpers: periodic waves, components that place objects or feed
 * materials, gizmo circles and range attributes. The waves are plain functions checked against a
 * table. The components are spawned from descriptions, run for a set time and then compared with
 * positions, scales or material values worked out by hand. Circles are checked by counting their
 * pixels, which needs a view of one pixel per unit.
 */
#include "engine/gfx/debug_draw.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/scene.h"
#include "render/utilities/field_attributes.h"
#include "render/utilities/gizmos_helper.h"
#include "render/utilities/periodic_function.h"
#include "render/utilities/render_behaviours.h"
#include "support/gfx/gfx_test.h"

namespace kq {
namespace {

TEST(PeriodicFunction, RunsItsWaveThenHolds) {
  using P = PeriodicFunction;
  const struct {
    // The waves share one signature, so a single pointer type can hold any of them.
    decltype(&P::Sine) wave;
    // A cycle is the run followed by the wait. Linear10 with a run of 2 and a wait of 1 repeats
    // every 3, so 4.25 is read as 1.25, a quarter into the second ramp, which gives 1 - 0.25 =
    // 0.75. A time below zero gives 0.
    float time, wait;
    // Counts whole ramps for the linear waves, but quarter waves for the sawtooth and the sine. A
    // sine with 2 therefore runs up to pi, and 3.5 already falls into the wait. With 0 the result
    // is 0.
    int frequency;
    // With 7 here the wait returns 7. With 888 the wave keeps the value it ended on: a sawtooth of
    // 5 quarters stops at its peak and holds 1, one of 7 quarters holds -1.
    float hold, atten, expected;
  } cases[] = {
      {P::Linear01, 1.25f, 1, 2, 888, 9, 0.25f},
      {P::Linear01, 2.25f, 1, 2, 888, 0, 0},
      {P::Linear10, 4.25f, 1, 2, 888, 0, 0.75f},
      {P::Linear10, 2.25f, 1, 2, 7, 0, 7},
      {P::Linear10, -1, 1, 2, 7, 0, 0},
      {P::Sawtooth, 0.5f, 0, 4, 888, 1, 0.5f},
      {P::Sawtooth, 2.5f, 0, 4, 888, 1, -0.25f},
      {P::Sawtooth, 3.75f, 0, 4, 888, 0, -0.25f},
      {P::Sawtooth, 5, 2, 4, 888, 0, 0},
      {P::Sawtooth, 6, 2, 5, 888, 0, 1},
      {P::Sawtooth, 8, 2, 7, 888, 0, -1},
      {P::Sawtooth, 1, 0, 0, 888, 0, 0},
      {P::SawtoothWithoutNegative, 2.5f, 0, 4, 888, 0, 0.5f},
      {P::Sine, kPi / 2, 1, 2, 888, 0, 1},
      {P::Sine, 3.5f, 1, 2, 888, 0, 0},
      {P::SineWithoutNegative, 1.5f * kPi, 0, 4, 888, 0.5f, 0.5f},
  };
  // The message is the index of the row, as the values alone would not tell which case failed.
  for (const auto& c : cases)
    EXPECT_NEAR(c.wave(c.time, c.wait, c.frequency, c.hold, c.atten), c.expected, 1e-6) << &c - cases;
}

class RenderUtilities : public GfxTest {
 protected:
  RenderUtilities() : GfxTest(960, 100) {}

  // Finds the object by name each time. The name must exist, since the result is used without a
  // check.
  static Transform& At(std::string_view name) { return Scenes::Find(name)->GetTransform(); }
};

TEST_F(RenderUtilities, BehavioursPlaceTheirObjects) {
  Spawn(R"(
children:
  - name: Eye
    tag: MainCamera
    transform: {localPosition: [1, 5, 2], localEulerAngles: [30, 40, 0]}
    components: [Camera, CameraSettings]
  - {name: Board, components: [BillboardForQuad]}
  - {name: Water, transform: {localPosition: [9, 1, 9]}, components: [ProbeCtrl: {probe: $Probe, mirrorPlaneTransform: $.}]}
  - name: Probe
  - name: Wheel
    transform: {localEulerAngles: [90, 0, 0]}
    components: [RotatedSelf: {axis: [0, 3, 0], speed: 180}, Scale: {scale: 3}]
    children: [{name: Level, components: [KeepRotation: {rotation: [0, 10, 0]}]}])");
  // Half a second turns the wheel by 90 degrees and takes its scale half of the way from 1 to 3.
  RunFor(0.5);
  EXPECT_TRUE(Camera::Main()->depthTexture);
  EXPECT_LT(Distance(At("Board").Forward(), At("Eye").Forward()), 1e-4);
  // Mirrored at the water's height: 2 * 1 - 5 = -3, with x and z taken over from the camera.
  EXPECT_EQ(At("Probe").Position(), (Vector3{1, -3, 2}));
  // The axis has length 3, which must not make the wheel turn faster.
  EXPECT_LT(Distance(At("Wheel").Forward(), Vector3::Right()), 1e-3);
  EXPECT_NEAR(At("Wheel").LocalScale().x, 2, 0.05);
  // The child keeps its world rotation although its parent has turned.
  EXPECT_LT(Quaternion::Angle(At("Level").Rotation(), Quaternion::Euler({0, 10, 0})), 0.1);
}

TEST_F(RenderUtilities, ParticlesScaleWithTheOutermostCanvas) {
  Spawn(R"(
rect: {}
components: [Canvas]
children:
  - components: [Canvas]
    children: [{name: Sparks, rect: {localScale: [2, 2, 2]}, components: [ParticleSizeScaler: {X: true}]}])");
  Spawn("{name: Alone, components: [ParticleSizeScaler: {X: true, Y: true}]}");
  Step();
  // Only x is switched on, so y and z keep their 2. The object without a canvas keeps its scale
  // although two axes are switched on.
  EXPECT_EQ(At("Sparks").LocalScale(), (Vector3{1, 2, 2}));
  EXPECT_EQ(At("Alone").LocalScale(), Vector3::One());
}

TEST_F(RenderUtilities, BehavioursFeedTheirMaterials) {
  const Ref<SceneObject> object =
      Spawn("components: [MeshRenderer, ShaderArg, NoiseLine: {mats: [{}, {}], speed: 2}]");
  const Ref<NoiseLine> line = object->GetComponent<NoiseLine>();
  // At speed 2 these 0.625 s make 1.25 turns, and the fraction 0.25 shows up as z below.
  for (int frame = 0; frame < 5; ++frame) Step(0.125);
  const Vector4 first = line->mats[1]->GetVector("_Input");
  // The value of y cannot be predicted, so it is compared with itself.
  EXPECT_EQ(first, (Vector4{0, first.y, 0.25f, 0}));
  for (int frame = 0; frame < 3; ++frame) Step(0.125);
  // One second makes two full turns. At a full turn the old target y becomes the new start x, so
  // the line goes on without a jump.
  EXPECT_EQ(line->mats[1]->GetVector("_Input").x, first.y);
  EXPECT_EQ(object->GetComponent<Renderer>()->SharedMaterial()->GetColor("_SpecularColor").r, 8);
  // The component must write to a material of its own, or whatever uses the default one would
  // change as well.
  EXPECT_EQ(Material::Default().GetColor("_SpecularColor").r, 0);

  line->mats.pop_back();
  Step();
  EXPECT_TRUE(LoggedError("needs two materials"));
}

TEST_F(RenderUtilities, GizmosDrawCirclesOnTheGround) {
  Spawn(R"(
transform: {localPosition: [480, 10, 50], localEulerAngles: [90, 0, 0]}
components: [Camera: {orthographic: true, orthographicSize: 50}])");
  // The colour is shared state and applies to the calls that follow, so it is set before each
  // shape.
  DebugDraw::color = Color::Red();
  GizmosHelper::DrawCircle({100, 0, 50}, {}, 40);
  DebugDraw::color = Color::Blue();
  GizmosHelper::DrawWireCircle({300, 0, 50}, 40);
  Step();
  // One pixel per unit makes the filled area pi * 40 * 40, about 5027 pixels. The outline is 2 *
  // pi * 40 long and two pixels wide, about 503. The margin allows for the edges.
  EXPECT_NEAR(CountPixels(Color::Red()), kPi * 1600, 30);
  EXPECT_NEAR(CountPixels(Color::Blue()), 2 * kPi * 40 * 2, 30);

  EXPECT_EQ(GizmosHelper::MeshCache::circle()->Normals()[0], Vector3::Up());
  // The cached mesh can be destroyed from outside, and the next call must then build a new one.
  DestroyNow(GizmosHelper::MeshCache::circle());
  EXPECT_EQ(GizmosHelper::MeshCache::circle()->Vertices().size(), 130u);
}

TEST_F(RenderUtilities, ARangeThatIsTheWrongWayRoundIsLoggedAndKept) {
  // Equal bounds are allowed, so the log checked below holds a single line, from the second range.
  EXPECT_EQ(RangeIntAttribute(2, 2).max, 2);
  EXPECT_EQ(RangeFloatAttribute(3, 1).min, 3);
  EXPECT_EQ(TakeLog(), "[error] min can't greater than max\n");
}

}  // namespace
}  // namespace kq
