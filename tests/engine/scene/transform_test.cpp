/*
 * Checks the arithmetic and the tree rules of transforms, the layout of anchored rectangles and
 * the pacing of frames. Trees are spawned from short text descriptions, changed through one node
 * and then read through another, so that stale cached values would show. The pacing test uses the
 * fixture's clock to measure how long a run of frames takes.
 */
#include "engine/base/error.h"
#include "engine/platform/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

using TransformTest = EngineTest;

TEST_F(TransformTest, ChildrenFollowAndMayKeepTheirPlaceInTheWorld) {
  Transform& parent = Spawn(R"(
transform: {localPosition: [10, 0, 0], localEulerAngles: [0, 0, 90], localScale: [2, 2, 2]}
children: [{children: [{name: Leaf, transform: {localPosition: [1, 0, 0]}}]}]
)")
                          ->GetTransform();
  Transform& leaf = parent.Child(0).Child(0);
  // The leaf's [1, 0, 0] is doubled to [2, 0, 0], turned by 90 degrees to [0, 2, 0] and moved by
  // the parent to [10, 2, 0].
  EXPECT_LT(Distance(leaf.Position(), {10, 2, 0}), 1e-5);

  const std::uint64_t version = leaf.Version();
  EXPECT_EQ(leaf.Version(), version);
  parent.SetLocalPosition({20, 0, 0});
  // Moving an ancestor two levels up must change the leaf's version too, while reading the version
  // twice must not.
  EXPECT_NE(leaf.Version(), version);

  leaf.SetParent(nullptr);
  EXPECT_LT(Distance(leaf.LocalPosition(), {20, 2, 0}), 1e-5);
  EXPECT_LT(Distance(leaf.LocalEulerAngles(), {0, 0, 90}), 1e-3);
  EXPECT_EQ(leaf.LocalScale(), (Vector3{2, 2, 2}));

  // With a scale of zero, the world position cannot be converted back into the parent's space, as
  // that would divide by zero.
  parent.SetLocalScale({});
  leaf.SetParent(parent);
  EXPECT_EQ(leaf.LocalPosition(), Vector3()) << "a flat parent must not leave NaNs behind";
}

TEST_F(TransformTest, TheTreeStaysATree) {
  Transform& root = Spawn("children: [{name: a}, {name: b}, {name: c}]")->GetTransform();
  EXPECT_THROW(root.SetParent(root.Child(0)), ArgumentError);
  EXPECT_THROW(root.Child(3), ArgumentError);
  root.Find("c")->SetSiblingIndex(0);
  // An index of -1 means last. The order goes from abc to cab and then to cba.
  root.Find("a")->SetSiblingIndex(-1);
  EXPECT_EQ(root.Child(0).Name() + root.Child(1).Name() + root.Child(2).Name(), "cba");
}

TEST_F(TransformTest, RectanglesHangFromTheirAnchors) {
  RectTransform& panel = Spawn(R"(
rect: {sizeDelta: [200, 100], pivot: [0, 0]}
children:
  - rect: {anchorMin: [0, 1], anchorMax: [1, 1], offsetMin: [10, -30], offsetMax: [-10, 0]}
    children: [{rect: {anchor: [1, 0], sizeDelta: [20, 20]}}]
)")
                             ->RequireRectTransform();
  RectTransform& bar = panel.Child(0).Object().RequireRectTransform();
  RectTransform& corner = bar.Child(0).Object().RequireRectTransform();
  // The bar spans x 10 to 190 and y 70 to 100. The corner's lower right meets the bar's at [190,
  // 70], so its first corner lies 20 to the left.
  EXPECT_EQ(corner.WorldCorners()[0], (Vector3{170, 70, 0}));

  panel.SetSize({400, 300});
  EXPECT_EQ(bar.Size(), (Vector2{380, 30}));
  EXPECT_EQ(corner.WorldCorners()[0], (Vector3{370, 270, 0}));

  corner.SetPosition({380, 275, 0});
  // The anchor is now at [390, 270], and the anchored position is the distance from there.
  EXPECT_EQ(corner.AnchoredPosition(), (Vector2{-10, 5}));
}

TEST_F(TransformTest, RefsFollowATransformThatBecomesARectangle) {
  const Ref<SceneObject> root =
      Spawn("children: [{name: a, transform: {localPosition: [1, 2, 3]}, children: [{name: b}]}]");
  const Ref<Transform> before = root->GetTransform().Find("a");
  // The object gets a new kind of transform in place of the old one. Refs, children and the
  // position must carry over.
  before->Object().AddComponent<RectTransform>();
  Step();
  EXPECT_TRUE(before.As<RectTransform>());
  EXPECT_EQ(root->GetTransform().Find("a/b")->Parent(), before);
  EXPECT_EQ(before->Child(0).Position(), (Vector3{1, 2, 3}));
}

using FramePacingTest = EngineTest;

TEST_F(FramePacingTest, KeepsTheTargetRateWhateverFramesCost) {
  Application::targetFrameRate = 25;
  // Lines the start up with a frame boundary, so that 50 whole frames are measured.
  FrameLoop::WaitForNextFrame();
  const double start = clock.Monotonic();
  for (int i = 0; i < 50; ++i) {
    // Frames cost 0 to 30 milliseconds, less than the 40 allowed at a rate of 25. The wait fills
    // up the rest, and 50 frames take 2 seconds.
    Step(0.01 * (i % 4));
    FrameLoop::WaitForNextFrame();
  }
  EXPECT_NEAR(clock.Monotonic() - start, 2, 1e-6);
}

}  // namespace
}  // namespace vexa
