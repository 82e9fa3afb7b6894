#include "ui/alerts/widgets/drag_and_drop.h"

#include "support/ui/ui_test.h"

namespace kq {
namespace {

class DragAndDrop : public UiTest {
 protected:
  DragAndDrop() {
    SpawnUi(R"(children:
  - {name: Slot, rect: {anchoredPosition: [400, 0]}, components: [Image]}
  - name: List
    rect: {}
    components: [ScrollView: {content: $Rows, horizontal: false, movement: Unrestricted, inertia: false}]
    children: [{name: Rows, children: [{name: Card, template: Skin/Button.prefab}]}])");
    card = KQDragCtrl::Init(ObjectNamed("Card"), KQDragDirection::Horizontal, 1);
    KQDropCtrl::Init(ObjectNamed("Slot"), 2);
    KQDragCtrl::onBeginDrag.Add([this](const PointerEventPtr&) { heard += "begin "; });
    KQDragCtrl::onDrag.Add([this](const PointerEventPtr&) { ++moves; });
    KQDragCtrl::onEndDrag.Add([this](const PointerEventPtr&) { heard += "end "; });
    KQDragCtrl::OnDroped.Add([this](const Ref<SceneObject>& what, const Ref<SceneObject>& where) {
      heard += what->Name() + ">" + (where ? where->Name() : "none");
    });
  }

  Ref<KQDragCtrl> card;
  std::string heard;
  int moves = 0;
};

TEST_F(DragAndDrop, ATargetGetsTheDropOnce) {
  Drag({600, 350}, "Slot");
  EXPECT_EQ(heard, "begin end Card>Slot");
  EXPECT_EQ(moves, 10);
  EXPECT_EQ(card->GetTransform().Position(), (Vector3{1040, 360, 0}));
  EXPECT_TRUE(card->isDragging);
  RunFor(0.1);
  EXPECT_FALSE(card->isDragging);
  EXPECT_EQ(heard, "begin end Card>Slot");
}

TEST_F(DragAndDrop, ADropElsewhereIsToldAFrameLater) {
  Drag("Card", {440, 160});
  EXPECT_EQ(heard, "begin end ");
  Step();
  EXPECT_EQ(heard, "begin end Card>none");
}

TEST_F(DragAndDrop, TheOtherDirectionScrollsInSilence) {
  Press("Card");
  MoveTo({655, 385});
  MoveTo({1040, 405});
  Release();
  RunFor(0.1);
  EXPECT_EQ(heard, "");
  EXPECT_EQ(Get<RectTransform>("Rows").AnchoredPosition(), (Vector2{0, 20}));
  EXPECT_EQ(card->GetTransform().LocalPosition(), Vector3());
}

TEST_F(DragAndDrop, EndsEvenIfAListenerHidesTheObject) {
  KQDragCtrl::onEndDrag.Add([this](const PointerEventPtr&) { card->Object().SetActive(false); });
  Drag("Card", {200, 360});
  Step();
  EXPECT_EQ(heard, "begin end Card>none");
  EXPECT_FALSE(card->isDragging);
}

TEST_F(DragAndDrop, NeedsInitAndACanvas) {
  SpawnUi("{name: Raw, rect: {anchoredPosition: [0, 200]}, components: [Image, KQDragCtrl]}");
  Drag("Raw", "Slot");
  Step();
  EXPECT_EQ(heard, "");
  EXPECT_THROW(KQDragCtrl::Init(SceneObject::Create(), KQDragDirection::Vertical, 0), ArgumentError);
}

}  // namespace
}  // namespace kq
