/*
 * Drives press, drag and slider widgets with simulated touches and checks the order of their
 * callbacks. Note makes a callback that adds a word to a log, and Heard returns the log and
 * empties it, so one string shows both what was raised and in what order. The long-press tests
 * share a button inside a scrolling list, because the interesting cases are those where a drag may
 * belong to either of the two.
 */
#include <gmock/gmock.h>

#include "support/ui/ui_test.h"
#include "ui/widgets/controls/guesture_ctrl.h"
#include "ui/widgets/controls/kq_slider_with_end_drag.h"
#include "ui/widgets/controls/long_press.h"

namespace kq {
namespace {

class Presses : public UiTest {
 protected:
  // The returned callback takes any arguments and ignores them, so it fits every signature used
  // here. It holds its own copy of the word.
  auto Note(std::string what) {
    return [=, this](auto&&...) { _heard += what + " "; };
  }
  std::string Heard() { return std::exchange(_heard, {}); }

  LongPressButton& SpawnInList(std::string_view kind) {
    // Without inertia the rows stay where the finger leaves them, so their position can be
    // compared exactly.
    SpawnUi(fmt::format(R"(
      name: List
      rect: {{sizeDelta: [400, 400]}}
      components: [ScrollView: {{content: $Rows, movement: Unrestricted, inertia: false}}]
      children: [{{name: Rows, children: [{{name: Hold, components: [Image, {}: {{TriggerTime: 0.49}}]}}]}}])",
                        kind));
    LongPressButton& button = Get<LongPressButton>("Hold");
    button.LongPressed = [this](float seconds) { held.push_back(seconds); };
    button.LongPressedUpCB = Note("long");
    button.OnPointerUpCB = Note("short");
    return button;
  }
  void Hold(double seconds) {
    Press("Hold");
    RunFor(seconds);
    Release();
  }
  void DragAndHold() {
    TouchDown("Hold");
    // This move only begins the drag. The rows follow from here, so the second one shifts them by
    // 45 - 20 = 25.
    TouchMove(Spot("Hold").point + Vector2{0, 20});
    TouchMove(Spot("Hold").point + Vector2{0, 45});
    RunFor(1);
    TouchUp();
  }

  std::vector<float> held;

 private:
  std::string _heard;
};

TEST_F(Presses, ALongPressRepeatsAndHasAReleaseOfItsOwn) {
  LongPressButton& button = SpawnInList("UIButtonLongPress");
  button.onClick.Add(Note("click"));
  Hold(0.3);
  EXPECT_EQ(Heard(), "short click ");
  EXPECT_TRUE(held.empty());
  Hold(0.52);
  EXPECT_EQ(Heard(), "long click ");
  // Reported from the first frame past 0.49, at 0.5, and again in the frames after it until the
  // release.
  ASSERT_EQ(held.size(), 3);
  EXPECT_NEAR(held[0], 0.5, 1e-4);
  // With nobody listening for the long press, even a long hold is released as a short one.
  button.LongPressed = nullptr;
  Hold(0.8);
  EXPECT_EQ(Heard(), "short click ");
}

TEST_F(Presses, ADragThatScrollsSilencesThePress) {
  SpawnInList("UIButtonLongPress").SetScrollUI(Get<ScrollView>("List"));
  DragAndHold();
  EXPECT_EQ(Get<RectTransform>("Rows").AnchoredPosition().y, 25);
  EXPECT_EQ(Heard(), "");
  EXPECT_TRUE(held.empty());
  // The list no longer gets the drag: the rows stay at 25 and the hold counts as a long press,
  // though without a click.
  Get<UIButtonLongPress>("Hold").CanclelScrollUI();
  DragAndHold();
  EXPECT_EQ(Get<RectTransform>("Rows").AnchoredPosition().y, 25);
  EXPECT_EQ(Heard(), "long ");
}

TEST_F(Presses, AMovablePressGoesOnWhileItScrolls) {
  SpawnInList("UIMoveLongPress").SetScrollUI(Get<ScrollView>("List"));
  DragAndHold();
  EXPECT_EQ(Get<RectTransform>("Rows").AnchoredPosition().y, 25);
  EXPECT_EQ(Heard(), "long ");
}

TEST_F(Presses, APressEndsWhenItsButtonIsHidden) {
  SceneObject& object = SpawnInList("UIButtonLongPress").Object();
  Press("Hold");
  object.SetActive(false);
  // The finger lifts while the button is hidden, so hiding itself must end the press; otherwise it
  // would go on counting once shown again.
  Release();
  object.SetActive(true);
  RunFor(1);
  EXPECT_TRUE(held.empty());
}

TEST_F(Presses, TheGestureCatcherTellsTapsFromDrags) {
  const Ref<SceneObject> old = Spawn("components: [GuestureCtrl]");
  const Ref<SceneObject> catcher = SpawnUi("{rect: {inset: [0, 0]}, components: [Image, GuestureCtrl]}");
  // The older catcher goes after the newer one has registered, and must not clear the shared
  // instance on its way out.
  DestroyNow(old);
  EXPECT_EQ(GuestureCtrl::inst(), catcher->GetComponent<GuestureCtrl>());
  GuestureCtrl::onPointClick = Note("click");
  GuestureCtrl::onPointDownUp = [this](const PointerEventPtr&, bool down) { Note(down ? "down" : "up")(); };
  GuestureCtrl::onDragBegin = Note("begin");
  GuestureCtrl::onPointDrag = [this](const PointerEventPtr& event) {
    Note(fmt::format("{}", event->delta.x))();
  };
  GuestureCtrl::onDragEnd = Note("end");

  Swipe({100, 100}, {160, 100}, 2);
  // The 60 pixels come in two steps of 30. A drag ends without a click, which only the tap below
  // raises.
  EXPECT_EQ(Heard(), "down begin 30 30 up end ");
  Tap({5, 5});
  EXPECT_EQ(Heard(), "down up click ");
  DestroyNow(catcher);
  EXPECT_FALSE(GuestureCtrl::inst());
}

TEST_F(Presses, TheSliderReportsBothEndsOfADrag) {
  SpawnUi(
      "{name: Bar, components: [Image, KQSliderWithEndDrag: {fill: $Fill}], children: [{name: Fill, rect: "
      "{}}]}");
  KQSliderWithEndDrag& slider = Get<KQSliderWithEndDrag>("Bar");
  slider.SetOnBeginDragEvent(Note("begin"));
  slider.SetOnEndDragEvent(Note("end"));
  slider.onValueChanged.Add(Note("value"));
  Drag({600, 360}, {665, 360}, 1);
  // The press already moves the value to the finger, before the drag begins.
  EXPECT_EQ(Heard(), "value begin value end ");
  // The bar is 100 wide around 640, so 665 lies at (665 - 590) / 100.
  EXPECT_FLOAT_EQ(slider.GetValue(), 0.75f);
}

}  // namespace
}  // namespace kq
