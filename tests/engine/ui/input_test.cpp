/*
 * Feeds raw keys, text and touches into the input queue and checks the state that each frame then
 * shows. One frame takes as many queued events as can be told apart in it, and the rest wait for
 * the next.
 */
#include "support/ui/ui_test.h"

namespace vexa {
namespace {

using RawInput = UiTest;

TEST_F(RawInput, AKeyIsPressedForOneFrameButRepeatsAsKeystrokes) {
  InputFeed::SetKey(Key::Shift, true);
  InputFeed::SetKey(Key::Left, true);
  Step();
  EXPECT_TRUE(Input::KeyPressed(Key::Left));
  // A second press without a release is the key repeating: a new keystroke, but not a new press.
  InputFeed::SetKey(Key::Left, true);
  Step();
  EXPECT_FALSE(Input::KeyPressed(Key::Left));
  EXPECT_TRUE(Input::KeyHeld(Key::Left));
  ASSERT_EQ(Input::Keystrokes().size(), 1);
  EXPECT_TRUE(Input::Keystrokes()[0].shift);
  // A key code out of range must read as not held, not index outside the table.
  EXPECT_FALSE(Input::KeyHeld(static_cast<Key>(-7)));
}

TEST_F(RawInput, TypingAroundATabIsKeptInFramesApart) {
  InputFeed::Compose("ni");
  InputFeed::EnterText("你");
  InputFeed::SetKey(Key::Tab, true);
  InputFeed::SetKey(Key::Tab, false);
  InputFeed::EnterText("a");
  InputFeed::EnterText("b");
  std::string frames;
  while (!InputFeed::IsDrained()) {
    Step();
    for (const Keystroke& stroke : Input::Keystrokes())
      frames += stroke.key == Key::Tab ? "tab" : stroke.text;
    frames += Input::Composition() + ";";
  }
  // The entered text replaces the composition, Tab gets a frame of its own, and letters after it
  // share one.
  EXPECT_EQ(frames, "你;tab;ab;");
}

TEST_F(RawInput, TouchesGoThroughTheirPhasesAndKeepTheirIds) {
  TouchDown({10, 10}, 500);
  TouchDown({20, 20}, 9);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  TouchUp(500);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  TouchMove({25, 18}, 9);
  ASSERT_EQ(Input::TouchCount(), 1);
  // Ids are small numbers given out here, not the 500 and 9 of the device. The second touch keeps
  // its id 1 although its index is now 0.
  EXPECT_EQ(Input::GetTouch(0).id, 1);
  EXPECT_EQ(Input::GetTouch(0).delta, (Vector2{5, -2}));
  EXPECT_THROW(Input::GetTouch(1), ArgumentError);
}

}  // namespace
}  // namespace vexa
