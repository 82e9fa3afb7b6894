/*
 * Sends mouse, touch, wheel and key input at a small tree of images and checks which objects
 * receive which events, in what order. Listen attaches triggers that append "name.Kind" to one
 * string, and Heard hands that string over and empties it, so each check sees only what came since
 * the last. The later tests ask the hit test directly which object lies on top at a point.
 */
#include "engine/base/registry/registry.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/event_trigger.h"
#include "support/ui/ui_test.h"

namespace vexa {
namespace {

using Kind = UiEventKind;

class Pointer : public UiTest {
 protected:
  void Listen(const std::string& name, std::initializer_list<Kind> kinds) {
    const Ref<EventTrigger> trigger = ObjectNamed(name).GetOrAddComponent<EventTrigger>();
    for (const Kind kind : kinds) {
      // The name is copied into the callback, since the caller's string may be gone by the time an
      // event arrives.
      trigger->AddEntry(kind)->callback.Add([=, this](const UiEventPtr&) {
        _heard += (_heard.empty() ? "" : " ") + name + "." + EnumName(kind);
      });
    }
  }
  std::string Heard() { return std::exchange(_heard, {}); }

  // Item holds the centre of the list with Icon inside it, and Slot lies beside it without
  // overlap, so a move from one to the other crosses bare List.
  void SpawnList() {
    SpawnUi(R"(
      name: List
      rect: {sizeDelta: [400, 400]}
      components: [Image]
      children:
        - {name: Slot, rect: {anchoredPosition: [120, 0]}, components: [Image]}
        - name: Item
          components: [Image]
          children: [{name: Icon, rect: {sizeDelta: [40, 40]}, components: [Image]}])");
  }

 private:
  std::string _heard;
};

TEST_F(Pointer, EventsRiseToTheNearestObjectThatTakesThem) {
  SpawnList();
  Listen("Item", {Kind::PointerDown, Kind::PointerUp, Kind::Click});
  Listen("List", {Kind::Click, Kind::Wheel});
  Click("Icon");
  EXPECT_EQ(Heard(), "Item.PointerDown Item.PointerUp Item.Click");
  // Slot listens to nothing, so the tap rises to List. The wheel passes Item, which listens to
  // other kinds only.
  Tap("Slot");
  Scroll("Icon", {0, 1});
  EXPECT_EQ(Heard(), "List.Click List.Wheel");

  Drag("Icon", "Slot");
  // List would take clicks too, but a press that Item took is not handed on to it.
  EXPECT_EQ(Heard(), "Item.PointerDown Item.PointerUp") << "released elsewhere";
}

TEST_F(Pointer, HoverReachesEveryObjectAboveAndEndsWhenAFingerLifts) {
  SpawnList();
  for (const char* name : {"List", "Item"}) Listen(name, {Kind::PointerEnter, Kind::PointerExit});
  Swipe("Icon", "Slot", 1);
  // Moving to Slot leaves Item but stays inside List, which therefore hears its exit only when the
  // finger lifts.
  EXPECT_EQ(Heard(), "Item.PointerEnter List.PointerEnter Item.PointerExit List.PointerExit");
}

TEST_F(Pointer, ADragByAnotherObjectEndsThePressButASmallSlipDoesNot) {
  SpawnList();
  Listen("Item", {Kind::PointerUp, Kind::Click});
  Listen("List", {Kind::BeginDrag, Kind::Drag, Kind::EndDrag});
  // A slip of 9 pixels is too short to begin a drag and still clicks.
  Drag({640, 360}, {649, 360});
  EXPECT_EQ(Heard(), "Item.PointerUp Item.Click");
  Drag({640, 360}, {670, 360}, 2);
  // List takes the drag, so Item is told that its press is over before the first Drag and gets no
  // click at the end.
  EXPECT_EQ(Heard(), "List.BeginDrag Item.PointerUp List.Drag List.Drag List.EndDrag");
}

TEST_F(Pointer, ADropReachesWhatLiesUnderTheDraggedObject) {
  SpawnList();
  Listen("Item", {Kind::Click, Kind::EndDrag});
  Listen("Slot", {Kind::Drop});
  Get<EventTrigger>("Item").AddEntry(Kind::Drag)->callback.Add([](const UiEventPtr& event) {
    // A cast to a reference throws if the event is of another type, so a wrong event cannot pass
    // unseen.
    const auto& pointer = dynamic_cast<const PointerEvent&>(*event);
    pointer.dragged->GetTransform().SetPosition(WithZ(pointer.position));
  });
  // Item follows the pointer and so lies under it at the release, which is why it is clicked as
  // well. The drop has to look past the dragged object to find Slot.
  Drag("Icon", "Slot");
  EXPECT_EQ(Heard(), "Item.Click Item.EndDrag Slot.Drop");
}

TEST_F(Pointer, InputThatArrivesWithinOneFrameIsNotLost) {
  SpawnList();
  Listen("Item", {Kind::Click});
  Listen("Slot", {Kind::Click});
  // Both clicks are queued before a single frame runs. Reading only the latest button state would
  // miss them.
  for (const char* name : {"Item", "Slot"}) {
    InputFeed::MoveMouse(Spot(name).point);
    InputFeed::SetButton(MouseButton::Left, true);
    InputFeed::SetButton(MouseButton::Left, false);
  }
  Settle();
  InputFeed::SetTouch(77, TouchPhase::Began, Spot("Item").point);
  InputFeed::SetTouch(77, TouchPhase::Ended, Spot("Item").point);
  Settle();
  EXPECT_EQ(Heard(), "Item.Click Slot.Click Item.Click");
}

TEST_F(Pointer, LosingTheFocusReleasesWithoutAClick) {
  SpawnList();
  Listen("Item", {Kind::PointerUp, Kind::Click});
  Press("Item");
  TouchDown("Item");
  InputFeed::SetKey(Key::A, true);
  InputFeed::ReleaseAll();
  Settle();
  // One release is for the mouse and one for the finger. Both are still over Item, yet neither
  // counts as a click.
  EXPECT_EQ(Heard(), "Item.PointerUp Item.PointerUp");
  EXPECT_FALSE(Input::KeyHeld(Key::A));
  // The ended touch is listed for one last frame and is gone after it.
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(Pointer, AHandlerMayDestroyItsObjectOrThrow) {
  SpawnList();
  Listen("List", {Kind::Click});
  Listen("Item", {Kind::Drag});
  const auto entry = Get<EventTrigger>("Item").AddEntry(Kind::BeginDrag);
  // The first callback throws, but the second must still run and destroy the object in the middle
  // of its own drag.
  entry->callback.Add([](const UiEventPtr&) { throw Error("no dragging"); });
  entry->callback.Add([](const UiEventPtr&) { DestroyNow(ObjectNamed("Item")); });
  Drag("Item", "Slot");
  EXPECT_TRUE(LoggedError("no dragging"));
  Click("Slot");
  // The broken drag leaves no click behind, and the pointer works normally afterwards.
  EXPECT_EQ(Heard(), "List.Click");
}

TEST_F(Pointer, TheSelectionEndsWithAPressElsewhereOrWithItsObject) {
  SpawnList();
  Listen("Item", {Kind::Select, Kind::Deselect, Kind::Submit});
  EventSystem::Current().Select(ObjectNamed("Item"));
  // Icon is inside the selected Item, so this press keeps the selection and Return reaches Item as
  // Submit.
  Click("Icon");
  PressKey(Key::Return);
  Click("Slot");
  EXPECT_EQ(Heard(), "Item.Select Item.Submit Item.Deselect");

  EventSystem::Current().Select(ObjectNamed("Item"));
  // Hiding a parent must clear the selection too, not only hiding the object itself.
  ObjectNamed("List").SetActive(false);
  Step();
  EXPECT_FALSE(EventSystem::Current().Selected());
}

// Lets hits through only left of the screen's centre line.
class LeftHalfOnly : public Component, public RaycastFilter {
  bool AllowsHit(Vector2 screenPoint, const Ref<Camera>&) override { return screenPoint.x < 640; }
};

TEST_F(Pointer, FiltersGroupsAndMasksLetItThrough) {
  SpawnList();
  const Ref<Component> filter = ObjectNamed("Item").AddComponent<LeftHalfOnly>();
  EXPECT_EQ(HitAt({635, 360}), "Icon");
  // Both points lie on Icon, so the filter on its parent must apply to it as well. The hit then
  // falls to List behind them.
  EXPECT_EQ(HitAt({645, 360}), "List");
  filter->SetEnabled(false);
  EXPECT_EQ(HitAt({645, 360}), "Icon");
  ObjectNamed("Item").AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // A group that does not block rays takes its whole subtree out of the hit test.
  EXPECT_EQ(HitAt("Icon"), "List");

  SpawnUi(R"(
    rect: {anchor: [0, 0]}
    components: [RectMask]
    children:
      - {name: Cut, rect: {sizeDelta: [300, 100]}, components: [Image]}
      - name: Popup
        rect: {anchoredPosition: [0, 200]}
        components: [{Canvas: {overrideSorting: true}}, GraphicRaycaster, Image])");
  EXPECT_EQ(HitAt({90, 50}), "Cut");
  // Cut is 300 wide, but the mask ends at 100, and the hidden part must not take hits.
  EXPECT_EQ(HitAt({110, 50}), "");
  // Popup lies outside the mask, but its canvas overrides sorting and so escapes the clipping.
  EXPECT_EQ(HitAt("Popup"), "Popup");
}

TEST_F(Pointer, TheTopmostCanvasTakesTheHit) {
  const Ref<SceneObject> scene = Spawn(R"(
    children:
      - {name: Eye, transform: {localPosition: [3, 4, 5], localEulerAngles: [20, 30, 0]}, components: [Camera]}
      - {name: Overlay, components: [{Canvas: {sortingOrder: -5}}, GraphicRaycaster, Image]}
      - {name: Deaf, components: [{Canvas: {sortingOrder: 99}}, Image]}
      - {name: Top, components: [{Canvas: {mode: Camera, camera: $Eye, sortingLayer: Top}}, GraphicRaycaster, Image]}
      - {name: High, components: [{Canvas: {mode: Camera, camera: $Eye, sortingOrder: 9}}, GraphicRaycaster, Image]}
      - {name: Near, components: [{Canvas: {mode: Camera, camera: $Eye, planeDistance: 5}}, GraphicRaycaster, Image]}
      - {name: Far, components: [{Canvas: {mode: Camera, camera: $Eye}}, GraphicRaycaster, Image]})");
  // All five cover the tested point, and each turn removes the winner to show the next. An overlay
  // beats any camera canvas in spite of its low order, then the sorting layer decides, then the
  // order, then the nearer plane. Deaf has the highest order but no raycaster, so it never
  // appears.
  for (const char* name : {"Overlay", "Top", "High", "Near", "Far"}) {
    EXPECT_EQ(HitAt({2, 718}), name);
    ObjectNamed(name).SetActive(false);
  }
}

}  // namespace
}  // namespace vexa
