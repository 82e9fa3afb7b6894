/*
 * Holds a colour either as four floats for calculation or as four bytes for storage. Color::From
 * widens bytes to floats and ToColor32 narrows them again, which is where channels outside 0 to 1
 * are finally cut; the arithmetic leaves them as they fall.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math/scalar.h"

namespace vexa {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  // Opaque unless told otherwise, as in Color.
  std::uint8_t a = 255;

  bool operator==(const Color32&) const = default;
};

/// Channels run from 0 to 1 and are not premultiplied.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
  static constexpr Color Red() { return {1, 0, 0}; }
  static constexpr Color Green() { return {0, 1, 0}; }
  static constexpr Color Blue() { return {0, 0, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 1, 0}; }
  // Black with no alpha, unlike a default Color, which is opaque black.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static constexpr Color From(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

  /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", or a name such as "red", in either case.
  static std::optional<Color> FromHtml(std::string_view text);

  /// Clamped and rounded.
  constexpr Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
  /// "RRGGBBAA".
  std::string ToHex() const;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // The operators treat alpha like the other channels and do not clamp: the sum of two opaque
  // colours has an alpha of 2.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  // Compares the floats exactly, so colours that differ by a rounding error are unequal.
  bool operator==(const Color&) const = default;

 private:
  static constexpr std::uint8_t ToByte(float channel) {
    // Doubling, adding one and halving rounds to the nearest byte: 0.5 gives 256 / 2 = 128, and 1
    // gives 511 / 2 = 255. A byte that went through From comes back unchanged.
    return static_cast<std::uint8_t>(static_cast<int>(Clamp01(channel) * 510 + 1) / 2);
  }
};

}  // namespace vexa
