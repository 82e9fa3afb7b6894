#include "engine/base/utf16.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vexa::utf16 {
namespace {

/// How many bytes at the start are ASCII or the usual three-byte sequences, which is nearly all of our text.
std::size_t UsualLength(std::string_view text) {
  std::size_t at = 0;
  while (text.size() - at >= sizeof(std::uint64_t)) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + at, sizeof(bytes));
    const std::uint8_t lead = bytes & 0xFF;
    if (lead < 0x80) {
      at += std::countr_zero(bytes & 0x8080808080808080) / 8;
    } else if ((bytes & 0xC0C0F0) == 0x8080E0 && lead != 0xE0 && lead != 0xED) {
      at += 3;
    } else {
      break;
    }
  }
  return at;
}

bool IsPlainlyValid(std::string_view text) {
  for (std::size_t at = 0; (at += UsualLength(text.substr(at))) < text.size();) {
    const char32_t c = Next(text, at);
    if (c == kReplacement || IsHighSurrogate(c) || IsLowSurrogate(c)) return false;
  }
  return true;
}

}  // namespace

char32_t Next(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  const std::size_t more = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  if (text.size() - at < more) return kReplacement;
  char32_t c = lead & (0x3F >> more);
  for (std::size_t i = 0; i < more; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return kReplacement;
    c = c << 6 | (byte & 0x3F);
  }
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < smallest[more] || c > 0x10FFFF) return kReplacement;
  at += more;
  return c;
}

void Append(std::string& text, char32_t c) {
  if (IsLowSurrogate(c) && text.size() >= 3) {
    std::size_t at = text.size() - 3;
    if (const char32_t last = Next(text, at); IsHighSurrogate(last)) {
      text.resize(text.size() - 3);
      c = Combine(last, c);
    }
  }
  if (c < 0x80) return text.push_back(static_cast<char>(c));
  const int more = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  text += static_cast<char>(0xFF80 >> more | c >> 6 * more);
  for (int i = more - 1; i >= 0; --i) text += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
}

std::u16string Decode(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = Next(text, at);
    if (c < 0x10000) {
      units += static_cast<char16_t>(c);
    } else {
      units += HighSurrogateOf(c);
      units += LowSurrogateOf(c);
    }
  }
  return units;
}

std::string Encode(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  for (const char16_t unit : units) Append(text, unit);
  return text;
}

std::size_t Length(std::string_view text) {
  std::size_t length = 0;
  for (std::size_t at = 0; at < text.size();) length += Next(text, at) < 0x10000 ? 1 : 2;
  return length;
}

std::string Prefix(std::string_view text, std::size_t length) {
  return Substring(text, 0, length);
}

std::string Substring(std::string_view text, std::size_t start, std::size_t length) {
  const std::u16string units = Decode(text);
  return start < units.size() ? Encode(std::u16string_view(units).substr(start, length)) : std::string();
}

std::string Sanitize(std::string_view text) {
  if (IsPlainlyValid(text)) return std::string(text);
  // Encoding first joins halves of a pair that were concatenated as bytes.
  const std::string joined = Encode(Decode(text));
  std::string valid;
  valid.reserve(joined.size());
  for (std::size_t at = 0; at < joined.size();) {
    const char32_t c = Next(joined, at);
    Append(valid, IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : c);
  }
  return valid;
}

}  // namespace vexa::utf16
