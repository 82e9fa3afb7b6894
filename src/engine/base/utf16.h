#pragma once

#include <string>
#include <string_view>

/// Looks at UTF-8 text as the UTF-16 code units that hot code and peers count.
///
/// A lone surrogate is kept as the three bytes of its number, so it survives a round trip. A byte that
/// belongs to no valid sequence reads as one U+FFFD.
namespace vexa::utf16 {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

constexpr char32_t Combine(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

constexpr char16_t HighSurrogateOf(char32_t c) {
  return static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
}

constexpr char16_t LowSurrogateOf(char32_t c) {
  return static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

/// Reads the code point that starts at `at`, which must be inside the text, and moves `at` past it.
char32_t Next(std::string_view text, std::size_t& at);

/// Appends a code point or a code unit. A low surrogate joins a high one that ends the text.
void Append(std::string& text, char32_t c);

std::u16string Decode(std::string_view text);
std::string Encode(std::u16string_view units);

std::size_t Length(std::string_view text);

/// Cuts may fall inside a surrogate pair. Positions past the end mean the end.
std::string Prefix(std::string_view text, std::size_t length);
std::string Substring(std::string_view text, std::size_t start, std::size_t length = std::string::npos);

/// Strictly valid UTF-8, for leaving the process: lone surrogates and stray bytes become U+FFFD.
std::string Sanitize(std::string_view text);

}  // namespace vexa::utf16
