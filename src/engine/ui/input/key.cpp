/*
 * Gives every value of Key the name by which the type registry knows it. The pairs are spelled out
 * by hand, so a key added to the enum has no name here until it gets a pair of its own.
 */
#include "engine/ui/input/key.h"

#include "engine/base/registry/describe.h"

namespace vexa {

// The pairs stand in the order of the enum, and each string is spelled like its enumerator, which
// makes a gap easy to spot.
VEXA_DESCRIBE(Key) {
  using enum Key;
  // clang-format off
  type.Values({
      {"None", None}, {"Backspace", Backspace}, {"Tab", Tab}, {"Return", Return}, {"Escape", Escape},
      {"Space", Space}, {"Digit0", Digit0}, {"Digit1", Digit1}, {"Digit2", Digit2}, {"Digit3", Digit3},
      {"Digit4", Digit4}, {"Digit5", Digit5}, {"Digit6", Digit6}, {"Digit7", Digit7}, {"Digit8", Digit8},
      {"Digit9", Digit9}, {"A", A}, {"B", B}, {"C", C}, {"D", D}, {"E", E}, {"F", F}, {"G", G}, {"H", H},
      {"I", I}, {"J", J}, {"K", K}, {"L", L}, {"M", M}, {"N", N}, {"O", O}, {"P", P}, {"Q", Q}, {"R", R},
      {"S", S}, {"T", T}, {"U", U}, {"V", V}, {"W", W}, {"X", X}, {"Y", Y}, {"Z", Z}, {"Delete", Delete},
      {"Left", Left}, {"Right", Right}, {"Up", Up}, {"Down", Down}, {"Home", Home}, {"End", End},
      {"PageUp", PageUp}, {"PageDown", PageDown}, {"Insert", Insert}, {"Shift", Shift}, {"Control", Control},
      {"Alt", Alt}, {"F1", F1}, {"F2", F2}, {"F3", F3}, {"F4", F4}, {"F5", F5}, {"F6", F6}, {"F7", F7},
      {"F8", F8}, {"F9", F9}, {"F10", F10}, {"F11", F11}, {"F12", F12},
  });
  // clang-format on
}

}  // namespace vexa
