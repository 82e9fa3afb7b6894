/*
 * Poses an arm of two bones and reads back where the hand is and how wide the drawn mesh is.
 * Animations run on numbered tracks that add up, skins decide which picture an attachment name
 * stands for, and an Animator can pick the animation through its state. Changes show after the
 * next step.
 */
#include "engine/anim/skeleton/skeleton.h"

#include "engine/assets/asset_source.h"
#include "engine/gfx/renderer.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

class SkeletonTest : public EngineTest {
 protected:
  SkeletonTest() {
    WriteFile("assets/arm.skeleton", R"(
bones: [{name: shoulder}, {name: hand, parent: shoulder, position: [2, 0]}]
slots: [{name: grip, bone: hand, attachment: glove}]
skins:
  default: {glove: {size: [1, 1]}, sword: {size: [5, 1]}}
  big: {glove: {size: [3, 3]}}
animations:
  raise: {bones: {shoulder: {rotation: [[0, 0, 90, 90], [1, 90, 90, 90]]}}}
  reach: {bones: {hand: {x: [[0, 1]]}}, slots: {grip: [[0.5, sword]]}}
)");
  }

  // The width tells which attachment is shown: 1 for the default glove, 3 for the big glove, 5 for
  // the sword.
  static float WidthOf(const Skeleton& figure) {
    return figure.Object().GetComponent<MeshFilter>()->mesh->GetBounds().Size().x;
  }
};

TEST_F(SkeletonTest, TracksLayerAndChildBonesFollow) {
  const Ref<SkeletonAnimation> arm = SkeletonAnimation::Create(Assets().Load<SkeletonData>("arm"), "arm");
  arm->SetAnimation(0, "raise", false);
  arm->SetAnimation(1, "reach", true);
  // After two seconds raise has ended and holds its 90 degrees. Reach adds 1 to the hand's 2, and
  // the length of 3, turned upright, gives (0, 3).
  RunFor(2);
  EXPECT_LT(Distance(arm->BonePosition("hand"), {0, 3}), 1e-4);

  // Without track 0 the shoulder turns back to 0 degrees while reach still holds the hand at 3;
  // the mirrored scale makes that -3.
  arm->ClearTrack(0);
  arm->scaleX = -1;
  Step();
  EXPECT_LT(Distance(arm->BonePosition("hand"), {-3, 0}), 1e-4);
  EXPECT_THROW(arm->SetAnimation(0, "wave", true), ArgumentError);
}

TEST_F(SkeletonTest, SkinsAndKeysChooseWhatASlotShows) {
  const Ref<SkeletonAnimation> arm = SkeletonAnimation::Create(Assets().Load<SkeletonData>("arm"), "arm");
  arm->SetSkin("big");
  arm->SetAnimation(0, "reach", false);
  Step();
  EXPECT_FLOAT_EQ(WidthOf(*arm), 3);
  RunFor(1);
  // Clearing a track gives bones back their pose, but a slot keeps what a key last put in it until
  // ResetSlots.
  arm->ClearTrack(0);
  Step();
  EXPECT_FLOAT_EQ(WidthOf(*arm), 5) << "the sword comes from the default skin, and stays";
  arm->ResetSlots();
  Step();
  EXPECT_FLOAT_EQ(WidthOf(*arm), 3);
}

TEST_F(SkeletonTest, AnAnimatorDrivesTheAnimationOfItsStatesName) {
  // The controller's clip has a length but no curves. The state's name, raise, is what selects the
  // skeleton's animation; at half a second the arm stands at 45 degrees, and 2 * sin 45 is 1.41.
  const Ref<SceneObject> arm = Spawn(R"(
components:
  - Animator: {controller: {states: [{name: raise, clip: {length: 1}}]}}
  - SkeletonAnimator: {data: arm.skeleton}
)");
  RunFor(0.5);
  EXPECT_NEAR(arm->GetComponent<Skeleton>()->BonePosition("hand").y, 1.41, 0.06);
}

TEST_F(SkeletonTest, AFileThatNamesAnUnknownBoneIsRefused) {
  WriteFile("assets/bad.skeleton", "slots: [{name: grip, bone: tail}]");
  EXPECT_FALSE(Assets().Load("bad"));
  EXPECT_TRUE(LoggedError("bad.skeleton: the skeleton has no bone \"tail\""));
}

}  // namespace
}  // namespace vexa
