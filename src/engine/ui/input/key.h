#pragma once

namespace vexa {

/// A key that stands for a character has that character's code, in lower case.
enum class Key {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  // clang-format off
  Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  Left, Right, Up, Down, Home, End, PageUp, PageDown, Insert,
  Shift, Control, Alt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // clang-format on
};

constexpr int kKeyCount = static_cast<int>(Key::F12) + 1;

}  // namespace vexa
