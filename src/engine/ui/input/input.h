#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/callback.h"
#include "engine/base/math/vector.h"
#include "engine/ui/input/key.h"

// Positions are screen pixels from the lower left corner.
namespace vexa {

enum class MouseButton { Left, Right, Middle };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  /// The same for as long as the finger is down, and never negative.
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  /// Since the last frame.
  Vector2 delta;
};

/// One step of typing: a key that went down or repeated, or else text that was entered.
struct Keystroke {
  Key key = Key::None;
  std::string text;
  bool shift = false;
  bool control = false;
};

/// The mouse, the fingers and the keyboard as this frame sees them.
class Input {
 public:
  /// False until the mouse has been seen, and while it is outside the window.
  static bool HasMouse();
  static Vector2 MousePosition();
  static bool ButtonHeld(MouseButton button);
  static bool ButtonPressed(MouseButton button);
  static bool ButtonReleased(MouseButton button);
  /// In notches; positive is away from the user, and to the right.
  static Vector2 Wheel();

  /// In the order of touching down. A finger is still listed in the frame in which it lifts.
  static std::span<const Touch> Touches();
  static int TouchCount() { return static_cast<int>(Touches().size()); }
  /// Throws an ArgumentError for an index out of range.
  static Touch GetTouch(int index);

  static bool KeyHeld(Key key);
  static bool KeyPressed(Key key);
  static bool KeyReleased(Key key);

  /// This frame's typing, in order.
  static std::span<const Keystroke> Keystrokes();
  /// What the input method is composing and has not yet entered.
  static const std::string& Composition();

  static std::string Clipboard();
  static void SetClipboard(const std::string& text);

  // Wishes, which whoever feeds the input carries out.
  static inline bool cursorVisible = true;
  /// Text is being edited: the input method or the screen keyboard should be on.
  static inline bool wantsText = false;
  /// Where the caret is, so that the input method can open beside it.
  static inline Rect caretArea;
};

/// Where a window or a test puts input. It is queued, and shows from the next frame's Input phase on.
///
/// Nothing is lost to a slow frame: what a frame cannot show without blurring the order, such as the
/// release of a button that it has only just pressed, waits for the next.
class InputFeed {
 public:
  static void MoveMouse(Vector2 position);
  static void MouseLeft();
  static void SetButton(MouseButton button, bool down);
  static void TurnWheel(Vector2 notches);

  /// `finger` is any number that tells the fingers apart. Stationary counts as Moved.
  static void SetTouch(std::int64_t finger, TouchPhase phase, Vector2 position);

  /// A key that is down already repeats.
  static void SetKey(Key key, bool down);
  /// Ends the composition.
  static void EnterText(std::string text);
  static void Compose(std::string text);

  /// The window has lost the focus: lets go of every key, button and finger.
  static void ReleaseAll();

  /// Whether the frames have seen all that was fed.
  static bool IsDrained();

  /// Without these the clipboard is the program's own.
  static void ConnectClipboard(Func<std::string> read, Action<const std::string&> write);
};

}  // namespace vexa
