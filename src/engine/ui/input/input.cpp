/*
 * Queues input as small functions and plays them into one shared State, frame by frame. InputFeed
 * adds to the queue; AdvanceInput first clears what lasts a single frame, then applies from the
 * front until a function gives false; Input only reads the outcome. A function that gives false
 * must have changed nothing, because it stays at the front and runs again in the next frame. All
 * behind it wait too, which keeps the order of the input.
 */
#include "engine/ui/input/input.h"

#include <fmt/core.h>

#include <bitset>
#include <deque>

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/ui/ui_frame.h"

namespace vexa {
namespace {

/// Keys or buttons: which are down, and which changed in this frame.
template <std::size_t N>
struct Switches {
  void Set(std::size_t index, bool down) {
    // Setting what is already set is no change, so a repeated down does not count as a second
    // press.
    if (index >= N || held[index] == down) return;
    held[index] = down;
    (down ? pressed : released)[index] = true;
  }
  // Adds to the releases already seen in this frame instead of replacing them.
  void ReleaseAll() { released |= std::exchange(held, {}); }
  void NextFrame() { pressed = released = {}; }
  bool Changed() const { return pressed.any() || released.any(); }

  std::bitset<N> held, pressed, released;
};

template <std::size_t N, class E>
bool IsSet(const std::bitset<N>& bits, E which) {
  // The range is checked before the bit is read. A negative value becomes a huge one in the cast
  // and gives false.
  return static_cast<std::size_t>(which) < N && bits[static_cast<std::size_t>(which)];
}

bool IsOver(const Touch& touch) {
  return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

struct State {
  /// Each applies one piece of input, or gives false to wait for the next frame.
  std::deque<std::function<bool(State&)>> queue;

  bool hasMouse = false;
  Vector2 mouse;
  Vector2 wheel;
  Switches<3> buttons;

  // Runs parallel to the fingers below: the same index means the same touch, so entries are added
  // to and erased from both together.
  std::vector<Touch> touches;
  /// The feeder's name for each of the touches.
  std::vector<std::int64_t> fingers;

  Switches<kKeyCount> keys;
  std::vector<Keystroke> keystrokes;
  std::string composition;

  std::string clipboard;
  Func<std::string> readClipboard;
  Action<const std::string&> writeClipboard;

  void NextFrame();
  bool ApplyTouch(std::int64_t finger, TouchPhase phase, Vector2 position);
  bool Type(Key key, std::string text);
};

void State::NextFrame() {
  wheel = {};
  buttons.NextFrame();
  keys.NextFrame();
  keystrokes.clear();
  // Goes backwards, so that erasing one does not shift those still to be visited. A touch that is
  // over has had its frame by now and leaves the list.
  for (int i = static_cast<int>(touches.size()) - 1; i >= 0; --i) {
    if (IsOver(touches[i])) {
      touches.erase(touches.begin() + i);
      fingers.erase(fingers.begin() + i);
    } else {
      touches[i].phase = TouchPhase::Stationary;
      touches[i].delta = {};
    }
  }
}

bool State::ApplyTouch(std::int64_t finger, TouchPhase phase, Vector2 position) {
  const auto known = std::find(fingers.begin(), fingers.end(), finger);
  if (known == fingers.end()) {
    // A move or lift of a finger that never touched down is dropped; giving true takes it off the
    // queue.
    if (phase != TouchPhase::Began) return true;
    // Typing taken in this frame came before the touch, so the touch waits for the next one.
    if (!keystrokes.empty()) return false;
    // Takes the lowest number that is free: with 0 and 2 in use the new finger becomes 1.
    int id = 0;
    while (std::any_of(touches.begin(), touches.end(), [&](const Touch& each) { return each.id == id; }))
      ++id;
    touches.push_back({id, phase, position});
    fingers.push_back(finger);
    return true;
  }
  Touch& touch = touches[known - fingers.begin()];
  // Began, Ended and Canceled each keep a frame to themselves. A finger that goes down and up at
  // once shows Began in one frame, Ended in the next, and is gone in the third.
  if (touch.phase == TouchPhase::Began || IsOver(touch)) return false;
  // The phase comes from the position, so a report without movement stays Stationary. A lift
  // overrides Moved below, and its last movement still counts.
  if (touch.position != position) touch.phase = TouchPhase::Moved;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) touch.phase = phase;
  // Several moves in one frame add up: from 10 to 13 and on to 15 gives 3 + 2 = 5.
  touch.delta += position - std::exchange(touch.position, position);
  return true;
}

bool State::Type(Key key, std::string text) {
  // These move the selection during the frame, and what follows belongs to the next control.
  const auto movesOn = [](Key each) { return each == Key::Tab || each == Key::Return; };
  // Typing a, b, Tab, c takes three frames: a and b share the first, Tab has the second alone, and
  // c comes in the third.
  if (!keystrokes.empty() && (movesOn(key) || movesOn(keystrokes.back().key))) return false;
  // Shift and Control are read as they stand at this point of the queue, not as they are when the
  // key is fed.
  keystrokes.push_back({key, std::move(text), IsSet(keys.held, Key::Shift), IsSet(keys.held, Key::Control)});
  return true;
}

State& Now() {
  return Immortal<State>();
}

// The function runs later, in AdvanceInput, so it must hold its own copies of what it needs.
void Feed(std::function<bool(State&)> apply) {
  UiFrame::Join();
  Now().queue.push_back(std::move(apply));
}

}  // namespace

void UiFrame::AdvanceInput() {
  State& state = Now();
  // Clearing comes first, so that what is applied below stays visible until the next call.
  state.NextFrame();
  while (!state.queue.empty() && state.queue.front()(state)) state.queue.pop_front();
}

bool Input::HasMouse() {
  return Now().hasMouse;
}

Vector2 Input::MousePosition() {
  return Now().mouse;
}

bool Input::ButtonHeld(MouseButton button) {
  return IsSet(Now().buttons.held, button);
}

bool Input::ButtonPressed(MouseButton button) {
  return IsSet(Now().buttons.pressed, button);
}

bool Input::ButtonReleased(MouseButton button) {
  return IsSet(Now().buttons.released, button);
}

Vector2 Input::Wheel() {
  return Now().wheel;
}

std::span<const Touch> Input::Touches() {
  return Now().touches;
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) throw ArgumentError(fmt::format("there is no touch {}", index));
  return Touches()[index];
}

bool Input::KeyHeld(Key key) {
  return IsSet(Now().keys.held, key);
}

bool Input::KeyPressed(Key key) {
  return IsSet(Now().keys.pressed, key);
}

bool Input::KeyReleased(Key key) {
  return IsSet(Now().keys.released, key);
}

std::span<const Keystroke> Input::Keystrokes() {
  return Now().keystrokes;
}

const std::string& Input::Composition() {
  return Now().composition;
}

std::string Input::Clipboard() {
  return Now().readClipboard ? Now().readClipboard() : Now().clipboard;
}

void Input::SetClipboard(const std::string& text) {
  // The program's own copy is kept even when a clipboard is connected, and is what Clipboard gives
  // without a reader.
  Now().clipboard = text;
  Now().writeClipboard(text);
}

void InputFeed::MoveMouse(Vector2 position) {
  Feed([=](State& state) {
    // After a press or release the pointer stays where it was for the rest of the frame, so the
    // button is seen at the right place.
    if (state.buttons.Changed()) return false;
    state.hasMouse = true;
    state.mouse = position;
    return true;
  });
}

void InputFeed::MouseLeft() {
  Feed([](State& state) {
    if (state.buttons.Changed()) return false;
    state.hasMouse = false;
    return true;
  });
}

void InputFeed::SetButton(MouseButton button, bool down) {
  Feed([=](State& state) {
    // One button change a frame, whichever button it is: left and right pressed together show in
    // two frames.
    if (state.buttons.Changed() || !state.keystrokes.empty()) return false;
    state.buttons.Set(static_cast<std::size_t>(button), down);
    return true;
  });
}

void InputFeed::TurnWheel(Vector2 notches) {
  Feed([=](State& state) {
    // Turns within a frame add up, so this has no need to wait.
    state.wheel += notches;
    return true;
  });
}

void InputFeed::SetTouch(std::int64_t finger, TouchPhase phase, Vector2 position) {
  Feed([=](State& state) { return state.ApplyTouch(finger, phase, position); });
}

void InputFeed::SetKey(Key key, bool down) {
  Feed([=](State& state) {
    // Modifiers alone type nothing, and neither does a key going up. A release therefore does not
    // wait for its press: a quick tap can show as pressed and released in the same frame, and no
    // longer held.
    const bool types =
        down && key != Key::None && key != Key::Shift && key != Key::Control && key != Key::Alt;
    // Comes before the key is set, since nothing may change when this has to wait. A repeat adds a
    // keystroke here, while Set ignores it.
    if (types && !state.Type(key, {})) return false;
    state.keys.Set(static_cast<std::size_t>(key), down);
    return true;
  });
}

void InputFeed::EnterText(std::string text) {
  Feed([text = std::move(text)](State& state) {
    // The text is copied rather than moved, as the function must offer it again if it has to wait.
    // Only once it is taken does the composition end.
    if (!state.Type(Key::None, text)) return false;
    state.composition.clear();
    return true;
  });
}

void InputFeed::Compose(std::string text) {
  Feed([text = std::move(text)](State& state) {
    state.composition = text;
    return true;
  });
}

void InputFeed::ReleaseAll() {
  Feed([](State& state) {
    const auto isNew = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
    // A press or touch that is new in this frame is shown first and let go in the next.
    if (state.buttons.Changed() || std::any_of(state.touches.begin(), state.touches.end(), isNew))
      return false;
    // Without the mouse, a release is no click.
    if (state.buttons.held.any()) state.hasMouse = false;
    state.buttons.ReleaseAll();
    state.keys.ReleaseAll();
    state.composition.clear();
    for (Touch& touch : state.touches) {
      // A finger that has already lifted keeps its Ended and is not turned into a cancelled one.
      if (!IsOver(touch)) touch.phase = TouchPhase::Canceled;
    }
    return true;
  });
}

bool InputFeed::IsDrained() {
  return Now().queue.empty();
}

void InputFeed::ConnectClipboard(Func<std::string> read, Action<const std::string&> write) {
  Now().readClipboard = std::move(read);
  Now().writeClipboard = std::move(write);
}

VEXA_DESCRIBE(MouseButton) {
  type.Values({{"Left", MouseButton::Left}, {"Right", MouseButton::Right}, {"Middle", MouseButton::Middle}});
}

VEXA_DESCRIBE(TouchPhase) {
  using enum TouchPhase;
  type.Values({{"Began", Began},
               {"Moved", Moved},
               {"Stationary", Stationary},
               {"Ended", Ended},
               {"Canceled", Canceled}});
}

VEXA_DESCRIBE(Touch) {
  type.Struct();
  type.Field("id", &Touch::id);
  type.Field("phase", &Touch::phase);
  type.Field("position", &Touch::position);
  type.Field("delta", &Touch::delta);
}

VEXA_DESCRIBE(Input) {
  type.Property("hasMouse", &Input::HasMouse);
  type.Property("mousePosition", &Input::MousePosition);
  type.Property("wheel", &Input::Wheel);
  type.Property("touchCount", &Input::TouchCount);
  type.Property("composition", &Input::Composition);
  type.Property("cursorVisible", &Input::cursorVisible);
  type.Method("ButtonHeld", &Input::ButtonHeld, {"button"});
  type.Method("ButtonPressed", &Input::ButtonPressed, {"button"});
  type.Method("ButtonReleased", &Input::ButtonReleased, {"button"});
  // Together with touchCount this reaches the touches one by one, as the list itself is not
  // described.
  type.Method("GetTouch", &Input::GetTouch, {"index"});
  type.Method("KeyHeld", &Input::KeyHeld, {"key"});
  type.Method("KeyPressed", &Input::KeyPressed, {"key"});
  type.Method("KeyReleased", &Input::KeyReleased, {"key"});
}

}  // namespace vexa
