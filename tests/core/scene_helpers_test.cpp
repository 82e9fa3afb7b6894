/*
 * Checks the helpers that search, visit, empty and extend a transform hierarchy. A fixture spawns
 * the same tree for each test, with two objects named B on different levels and an inactive Item
 * in front of Item2, so the results show the search order and the treatment of inactive objects.
 */
#include "core/debug/kq_gizmos_drawer.h"
#include "core/scene/game_object_helper.h"
#include "core/scene/transform_helper.h"
#include "core/utils/kq_utils.h"
#include "engine/scene/rect_transform.h"
#include "support/engine_test.h"

namespace kq {
namespace {

class SceneHelpersTest : public EngineTest {
 protected:
  Ref<Transform> root = Spawn(R"(
name: Root
transform: {localPosition: [5, 0, 0], localEulerAngles: [0, 0, 90], localScale: [2, 2, 2]}
children:
  - {name: A, children: [{name: Item, active: false}, {name: B, children: [{name: Deep}]}]}
  - {name: B, tag: MarkObject}
  - {name: Item2}
)")
                            ->GetTransform();
};

TEST_F(SceneHelpersTest, Searches) {
  // A comes first and holds a B of its own, yet the direct child B is found.
  EXPECT_EQ(TransformHelper::FindChildRecursive(root, "B"), root->Find("B"));
  EXPECT_EQ(TransformHelper::FindChildRecursive(root, "B/Deep"), root->Find("A/B/Deep"));
  EXPECT_FALSE(TransformHelper::FindChildRecursive(root, "Root"));
  EXPECT_EQ(TransformHelper::FindChildContainsNameRecursive(root, "tem", false)->Name(), "Item");
  EXPECT_EQ(TransformHelper::FindChildContainsNameRecursive(root, "tem", true)->Name(), "Item2");
  EXPECT_EQ(KQObjectFinder::FindMarkObject("B"), KQObjectFinder::FindChild(root->Object(), "B"));
  EXPECT_FALSE(KQObjectFinder::FindMarkObject("b"));
  EXPECT_FALSE(KQObjectFinder::FindBaseObject("B"));
}

TEST_F(SceneHelpersTest, AVisitorMayDestroyWhatItVisits) {
  KQUtils::SetLayerWithChildren(root, 4);
  std::string seen;
  TransformHelper::IterateChildRecursive(root, [&](const Ref<Transform>& child) {
    seen += fmt::format("{}{} ", child->Name(), child->Object().Layer());
    if (child->Name() == "B") DestroyNow(child->Object());
  });
  // The digit 4 after each name is the layer, so Item24 is Item2 on layer 4. Deep is missing
  // because the first B was destroyed before the walk went down into it; the siblings that follow
  // are still visited.
  EXPECT_EQ(seen, "A4 Item4 B4 B4 Item24 ");
}

TEST_F(SceneHelpersTest, ChildrenGoAtOnceOrWithTheFrame) {
  TransformHelper::DestroyAllChildren(root->Find("A"), true);
  EXPECT_EQ(root->Find("A")->ChildCount(), 0);
  TransformHelper::DestroyAllChildren(root);
  // Without the flag the children are still counted until the frame has run.
  EXPECT_EQ(root->ChildCount(), 3);
  Step();
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(SceneHelpersTest, AnAddedChildIsResetAndGetsItsComponent) {
  const Ref<SceneObject> prefab = Spawn("rect: {sizeDelta: [30, 30], anchoredPosition: [9, 9]}");
  const auto added = TransformHelper::AddChildWithPrefab<KQHandlesDrawer>(root, prefab, 0, "New");
  const auto rectangle = added->Object().GetComponent<RectTransform>();
  EXPECT_EQ(root->Child(0).Name(), "New");
  EXPECT_EQ(rectangle->SizeDelta(), Vector2());
  EXPECT_EQ(rectangle->LocalPosition(), Vector3());
  EXPECT_EQ(rectangle->LocalScale(), Vector3::One());
  // The root is turned by 90 degrees, so this holds only if the new child's rotation is reset
  // against the world and not merely against its parent.
  EXPECT_LT(Quaternion::Angle(rectangle->Rotation(), {}), 0.1f);

  EXPECT_EQ(GameObjectHelper::AcquireComponent<KQHandlesDrawer>(rectangle), added);
  GameObjectHelper::DestroyComponent<KQHandlesDrawer>(rectangle);
  Step();
  EXPECT_FALSE(added);

  EXPECT_FALSE(TransformHelper::AddChildWithPrefab<KQHandlesDrawer>(root, nullptr));
  EXPECT_TRUE(LoggedError("预置不能为null！"));
}

}  // namespace
}  // namespace kq
