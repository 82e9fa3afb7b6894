/*
 * Drives buttons, toggles, sliders and scroll views with simulated mouse, touch, wheel and keys,
 * and checks the values and callbacks that result. Controls fade their tints over time, so a test
 * lets 0.2 s pass before it reads a tint that should have settled. The scrolling tests share a
 * view whose content can travel 2000 units, and follow it through the content's anchored position.
 */
#include <gmock/gmock.h>

#include "engine/scene/game_time.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "support/ui/ui_test.h"

namespace vexa {
namespace {

using testing::ElementsAre;
using Controls = UiTest;

TEST_F(Controls, AButtonAnswersOnlyWhileItIsInteractable) {
  SpawnUi("{name: Panel, components: [CanvasGroup], children: [{name: Ok, components: [Image, Button]}]}");
  Button& button = Get<Button>("Ok");
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  // Buttons must fade and answer even while game time stands still, as in a paused game.
  Time::SetScale(0);

  Press("Ok");
  RunFor(0.2);
  EXPECT_EQ(Get<Graphic>("Ok").Tint(), button.Colors().pressed);
  Release();
  Tap("Ok");
  PressKey(Key::Return);
  // The three are the mouse release, the tap and Return. Nothing here selects the button by hand,
  // so pressing it must have done so for the key to arrive.
  EXPECT_EQ(clicks, 3);

  // Either the group above or the button's own flag is enough to block it, so both are tried, each
  // with the other switched on.
  Get<CanvasGroup>("Panel").SetInteractable(false);
  Click("Ok");
  RunFor(0.2);
  EXPECT_EQ(Get<Graphic>("Ok").Tint(), button.Colors().disabled);
  Get<CanvasGroup>("Panel").SetInteractable(true);
  button.SetInteractable(false);
  Click("Ok");
  EXPECT_EQ(clicks, 3);
}

TEST_F(Controls, AButtonThatHidesItselfComesBackAtRest) {
  const Ref<SceneObject> object = SpawnUi(R"(
    name: Close
    components: [Image, {Button: {onClick: {call: SetActive, with: [false]}}}])");
  Press("Close");
  // Lets the pressed tint settle, so that there is something to reset when the click hides the
  // object.
  RunFor(0.2);
  Release();
  ASSERT_FALSE(object->IsActive());
  // Moves the pointer off the button, which would otherwise come back highlighted.
  Hover({0, 0});
  object->SetActive(true);
  // No frame has run since the activation, so the tint must be at rest at once and not fade there.
  EXPECT_EQ(Get<Graphic>("Close").Tint(), Color::White());
}

TEST_F(Controls, OneToggleOfAGroupIsOn) {
  SpawnUi(R"(
    name: Tabs
    components: [ToggleGroup]
    children:
      - name: A
        components: [Image, {Toggle: {isOn: true, group: $, checkmark: $Tick}}]
        children: [{name: Tick, components: [Image]}]
      - {name: B, rect: {anchoredPosition: [200, 0]}, components: [Image, {Toggle: {group: $}}]})");
  std::vector<std::string> changes;
  for (const std::string name : {"A", "B"})
    Get<Toggle>(name).onValueChanged.Add([&, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });

  Click("B");
  Click("B");
  RunFor(0.2);
  // The old toggle reports off before the new one reports on. The second click on B changes
  // nothing, because the group does not let its last toggle go off.
  EXPECT_THAT(changes, ElementsAre("A-", "B+"));
  EXPECT_EQ(Get<Graphic>("Tick").Tint().a, 0);
  Get<ToggleGroup>("Tabs").allowSwitchOff = true;
  Click("B");
  EXPECT_FALSE(Get<ToggleGroup>("Tabs").ActiveToggle());
}

TEST_F(Controls, ASliderFollowsThePointerWithinItsRange) {
  SpawnUi(R"(
    name: Volume
    rect: {anchor: [0, 0], anchoredPosition: [100, 0], sizeDelta: [200, 20]}
    components: [Image, {Slider: {value: 30, minValue: 10, maxValue: 50, fill: $Fill, handle: $Handle}}]
    children:
      - {name: Fill, rect: {sizeDelta: [0, 0]}}
      - {name: Handle, rect: {sizeDelta: [20, 0]}, components: [Image]})");
  Slider& slider = Get<Slider>("Volume");
  std::vector<float> values;
  slider.onValueChanged.Add([&](float value) { values.push_back(value); });
  // The value 30 is halfway from 10 to 50, so the fill takes half of the 200 units.
  EXPECT_EQ(Get<RectTransform>("Fill").Size(), (Vector2{100, 20}));

  slider.SetWholeNumbers(true);
  // The handle is centred on 200, so the press at 208 grabs it 8 off centre and keeps that
  // distance. At 213 the handle stands at 205: 10 + 40 * 105 / 200 = 31.
  Drag({208, 10}, {213, 10}, 1);
  // A press beside the handle jumps there first, to 10 + 40 * 20 / 200 = 14, and the far end of
  // the drag is held at 50.
  Drag({120, 10}, {900, 300}, 1);
  slider.SetDirection(SliderDirection::RightToLeft);
  // Counted from the right edge at 300, 250 is a quarter of the way, hence 20. The fill now covers
  // 250 to 300 and is centred on 275.
  Tap({250, 10});
  EXPECT_THAT(values, ElementsAre(31, 14, 50, 20));
  EXPECT_EQ(Spot("Handle").point.x, 250);
  EXPECT_EQ(Spot("Fill").point.x, 275);
}

class Scrolling : public UiTest {
 protected:
  // Doubled braces stand for single ones in the format string; only the movement is filled in.
  ScrollView& SpawnView(std::string_view movement) {
    SpawnUi(fmt::format(R"(
      name: View
      rect: {{sizeDelta: [200, 400]}}
      components: [Image, RectMask, {{ScrollView: {{content: $Content, horizontal: false, movement: {}}}}}]
      children: [{{name: Content, rect: {{anchor: [0.5, 1], sizeDelta: [200, 2400]}}}}])",
                        movement));
    return Get<ScrollView>("View");
  }
  // Grows as the content moves up, from 0 at its top to 2400 - 400 = 2000 at its end.
  static float Scrolled() { return Get<RectTransform>("Content").AnchoredPosition().y; }
};

TEST_F(Scrolling, AThrowCoastsAndATouchStopsIt) {
  ScrollView& view = SpawnView("Elastic");
  Swipe({640, 200}, {600, 420}, 11);
  // The finger covers 220 in steps of 20, and the first step may go into recognising the drag.
  EXPECT_GE(Scrolled(), 200);
  EXPECT_EQ(view.content->AnchoredPosition().x, 0);
  EXPECT_NEAR(view.velocity.y, 1000, 100);
  const float speed = view.velocity.y;
  RunFor(1);
  // The deceleration rate is the share of speed that is left after one second, whatever the frame
  // rate.
  EXPECT_NEAR(view.velocity.y, speed * view.decelerationRate, 5);

  Tap("View");
  const float stopped = Scrolled();
  EXPECT_GT(stopped, 500);
  Press({640, 300});
  MoveTo({640, 360}, 3);
  // Holding still lets the measured speed die away, so the release throws nothing. Of the 60
  // moved, 40 count, since the first step of 20 starts the drag.
  RunFor(0.5);
  Release();
  RunFor(1);
  EXPECT_NEAR(Scrolled(), stopped + 40, 0.01) << "held still before letting go";
}

TEST_F(Scrolling, TheEndsAreElasticOrFirm) {
  ScrollView& view = SpawnView("Elastic");
  Press({640, 500});
  MoveTo({640, 200}, 15);
  // The finger pulls nearly 300 past the top, but the content gives way by less than half of that.
  EXPECT_LT(Scrolled(), -50);
  EXPECT_GT(Scrolled(), -140);
  Release();
  RunFor(1.5);
  EXPECT_NEAR(Scrolled(), 0, 0.01);
  EXPECT_EQ(view.velocity, Vector2());

  view.movement = ScrollMovement::Clamped;
  view.SetNormalizedPosition({0, 0.1f});
  // A normalized 1 is the top and 0 the end, so 0.1 is (1 - 0.1) * 2000 = 1800.
  EXPECT_NEAR(Scrolled(), 1800, 0.01);
  Swipe({640, 200}, {640, 350}, 5);
  RunFor(1);
  EXPECT_NEAR(Scrolled(), 2000, 0.01);
  EXPECT_EQ(view.velocity, Vector2());

  view.content->SetSize({200, 100});
  Step();
  EXPECT_NEAR(Scrolled(), 0, 0.01) << "short content rests at its pivot's side";
}

TEST_F(Scrolling, TheWheelMovesInStepsAndStopsAtTheEnds) {
  ScrollView& view = SpawnView("Elastic");
  Vector2 reported;
  view.onValueChanged.Add([&](Vector2 position) { reported = position; });
  // Already at the top, the wheel must not stretch the view even though its movement is elastic.
  Scroll("View", {0, 3});
  EXPECT_EQ(Scrolled(), 0);
  Scroll("View", {0, -5});
  EXPECT_EQ(Scrolled(), 200);
  // Five notches of 40 make 200 of 2000, and the position counts down from 1.
  EXPECT_FLOAT_EQ(reported.y, 0.9f);
}

}  // namespace
}  // namespace vexa
