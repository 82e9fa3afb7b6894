/*
 * Exercises small development components: matrix printouts, helper lines, fading shadows, skin
 * switching and a watched trigger box. A test spawns the component from a description, lets it run
 * for some frames, and reads the log, the pixels or the state of its objects. An orthographic main
 * camera from the fixture is there from the start, so that world positions can be converted to
 * pixels by hand.
 */
#include <gmock/gmock.h>

#include "engine/assets/asset_source.h"
#include "engine/gfx/debug_draw.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/scene.h"
#include "render/dev/box_collider_trigger.h"
#include "render/dev/figure_tryouts.h"
#include "support/gfx/gfx_test.h"

namespace kq {
namespace {

using testing::HasSubstr;

/// The main camera looks along z at the origin, at ten pixels a unit.
class Tryouts : public GfxTest {
 protected:
  Tryouts() : GfxTest(200, 200) {}

  Ref<SceneObject> eye = Spawn(R"(
tag: MainCamera
transform: {localPosition: [0, 0, -10]}
components: [Camera: {orthographic: true, orthographicSize: 10, nearPlane: 0, farPlane: 20}])");
};

TEST_F(Tryouts, TheMatrixWalkComesBackToWhereItBegan) {
  Spawn("{transform: {localPosition: [5, 0, 0]}, components: [MatrixTest, RotationTest]}");
  Step();
  const std::string log = TakeLog();
  // The camera is 10 units behind the object and view space looks along negative z, hence -10.
  // Half the view is 10 units, so x = 5 lands at (5 / 10 + 1) / 2 = 0.75, and a depth of 10 out of
  // 20 is 0.5.
  for (const char* line :
       {"worldPos: 5, 0, 0, 1\n", "viewPos: 5, 0, -10, 1\n", "screenPos: 0.75, 0.5, 0.5, 1\n",
        "P:\n0.10000\t0.00000", "newWorldPos1: : 5, 0, 0, 1\n", " 200.0, "})
    EXPECT_THAT(log, HasSubstr(line));
}

TEST_F(Tryouts, ACubeGrowsWithItsDepthAlone) {
  const Ref<SceneObject> root = Spawn(R"(
components: [Camera, Test: {cam: $., cube: $Cube}]
children: [{name: Cube, transform: {localPosition: [3, 0, 4]}}])");
  // The first frame must run before the cube moves, because its depth of 4 there is what later
  // depths are compared with.
  Step();
  Transform& cube = root->GetTransform().Child(0);
  cube.SetPosition({50, 0, 10});
  Step();
  // The scale is 10 / 4 = 2.5. The large step sideways must not count, so this is depth and not
  // distance.
  EXPECT_EQ(cube.LocalScale(), Vector3::One() * 2.5f);
}

TEST_F(Tryouts, TheSceneViewShowsTheirLines) {
  // Has to be on before the frame is drawn for the lines to show in the picture.
  DebugDraw::sceneView = true;
  Spawn("components: [TriangleTest: {angle: 45, distance: 2, distanceAdd: 4, angleAdd: -20}]");
  Spawn("{transform: {localPosition: [-5, -5, 0]}, components: [SceneDrawTest]}");
  Step();
  EXPECT_TRUE(PixelIs(180, 130, Color::Green()));
  EXPECT_TRUE(PixelIs(150, 109, Color::Blue()));
  EXPECT_TRUE(PixelIs(114, 160, Color::Cyan()));
  // The object is at pixel (50, 50), so this is half a unit along its x axis.
  EXPECT_TRUE(PixelIs(55, 50, Color::Red()));
}

TEST_F(Tryouts, ShadowsShakeFadeAndLeaveNothing) {
  const Ref<SceneObject> figure = Spawn(R"(
transform: {localScale: [4, 4, 1]}
components:
  - MeshFilter: {mesh: Meshes/Quad.mesh}
  - MeshRenderer: {material: {shaderName: Unlit/Opaque, colors: {_Color: black}}}
  - SkeloEffectTest: {Scale: 0.005, color: [0, 1, 0, 1]})");
  figure->GetComponent<SkeloEffectTest>()->CreateEffect();
  const Ref<SceneObject> shadow = Scenes::Find("Shadow");
  // Fetched while the shadow still exists, to be able to tell afterwards that the material was
  // destroyed with it.
  const Ref<Material> material = shadow->GetComponent<Renderer>()->SharedMaterial();
  Step();
  // The figure itself is black, so the green comes from the shadow alone.
  EXPECT_GT(Pixel(100, 100).g, 0.4);
  RunFor(0.5);
  EXPECT_LT(Pixel(100, 100).g, 0.3);
  // The shadow starts on the figure, and an offset from it shows the shaking.
  EXPECT_NE(shadow->GetTransform().LocalPosition().XY(), Vector2());
  RunFor(0.55);
  EXPECT_EQ(figure->GetTransform().ChildCount(), 0);
  EXPECT_FALSE(material);
}

TEST_F(Tryouts, SkinsToggleAndASkillPlaysOnItsFigure) {
  WriteFile("assets/imp.skeleton",
            "{skins: {default: {}, goblin: {}, goblingirl: {}, hot: {}}, animations: {idle: {}}}");
  const Ref<SceneObject> root = Spawn(R"(
components:
  - SkeloSkin: {skeletonAnimation: $A, skeletonKinemo: $B, skeletonAnimationCustom: $C, skinIndex: 1}
  - TimelineSkill
  - Director: {playOnWake: false, timeline: {}}
  - TimelineSkillTest: {timelineSkill: $., skeletonDataAsset: imp.skeleton}
children:
  - {name: A, components: [SkeletonAnimation: {data: imp.skeleton}]}
  - {name: B, components: [SkeletonAnimator: {data: imp.skeleton}]}
  - {name: C, components: [SkeletonAnimation: {data: imp.skeleton}]}
  - {name: _Target, children: [{name: PlaceHolder, components: [SkeletonAnimation]}]})");
  Step();
  // The test component has started the skill by itself, and the loaded figure has replaced the
  // placeholder under the parent of the same name.
  EXPECT_TRUE(Scenes::Find("_Target/_Target"));

  const Ref<SkeloSkin> skins = root->GetComponent<SkeloSkin>();
  // The first two figures switch between the goblins together, the third between its own two
  // skins. The second round shows that both switches lead back.
  for (const char* expected : {"goblingirl goblingirl hot", "goblin goblin default"}) {
    skins->ChangeSkin();
    skins->ChangeSkinCustom();
    EXPECT_EQ(fmt::format("{} {} {}", skins->skeletonAnimation->Skin(), skins->skeletonKinemo->Skin(),
                          skins->skeletonAnimationCustom->Skin()),
              expected);
  }
}

TEST_F(Tryouts, TheTriggerReportsOnlyWhatItWatches) {
  const Ref<SceneObject> trigger = Spawn("components: [BoxCollider: {isTrigger: true}, BoxColliderTrigger]");
  const Ref<SceneObject> watched = Spawn("components: [BoxCollider]");
  trigger->GetComponent<BoxColliderTrigger>()->GetDectect({Spawn("components: [BoxCollider]")});
  // Replaces the earlier list. The first box also lies inside the trigger, but must no longer be
  // reported.
  trigger->GetComponent<BoxColliderTrigger>()->GetDectect({watched});
  RunFor(0.1);
  watched->GetTransform().SetPosition({5, 0, 0});
  RunFor(0.1);
  // The whole log is compared: one line for going in and one for coming out, with no repeats while
  // the box stays inside.
  EXPECT_EQ(TakeLog(), "[error] 物体已进入 Box Collider 内部\n[error] 物体已离开 Box Collider 内部\n");
}

}  // namespace
}  // namespace kq
