/*
 * Converts text to bytes and back in three encodings, and bytes to Base64 and back. Both text
 * directions pass through utf16::Sanitize, and the encodings other than UTF-8 are handled one
 * UTF-16 unit at a time. The Base64 pair shares one alphabet: the encoder indexes it, and the
 * decoder looks bytes up in a table built from it at compile time.
 */
#include "core/text/encoding.h"

#include <array>

#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"

namespace kq {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kForeign = 64;
constexpr std::uint8_t kSpace = 65;

// Both markers lie above the digit values 0 to 63, so one comparison with kForeign tells a digit
// from the rest.
constexpr std::array<std::uint8_t, 256> kSextets = [] {
  std::array<std::uint8_t, 256> sextets{};
  sextets.fill(kForeign);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) sextets[kAlphabet[i]] = static_cast<std::uint8_t>(i);
  for (const char c : {' ', '\t', '\r', '\n'}) sextets[c] = kSpace;
  return sextets;
}();

[[noreturn]] void RefuseBase64() {
  throw FormatError("the text is not valid Base64");
}

}  // namespace

Bytes EncodeText(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::UTF8) return ToBytes(utf16::Sanitize(text));
  Bytes bytes;
  for (const char16_t unit : utf16::Decode(utf16::Sanitize(text))) {
    if (encoding == TextEncoding::ASCII) {
      // A character that takes two UTF-16 units gives two question marks.
      bytes.push_back(unit < 0x80 ? unit : '?');
    } else {
      bytes.push_back(unit & 0xFF);
      bytes.push_back(unit >> 8);
    }
  }
  return bytes;
}

std::string DecodeText(ByteView bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::UTF8) return utf16::Sanitize(AsText(bytes));
  std::u16string units;
  if (encoding == TextEncoding::ASCII) {
    for (const std::uint8_t byte : bytes) units += byte < 0x80 ? byte : u'?';
  } else {
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      // An odd last byte has no partner and becomes one replacement unit, so three bytes give two
      // units.
      units +=
          static_cast<char16_t>(i + 1 < bytes.size() ? bytes[i] | bytes[i + 1] << 8 : utf16::kReplacement);
    }
  }
  return utf16::Sanitize(utf16::Encode(units));
}

std::string ToBase64(ByteView bytes) {
  // Every started group of three bytes takes four characters, and the fill is already the padding:
  // 4 bytes give (4 + 2) / 3 * 4 = 8.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  for (std::size_t in = 0, out = 0; in < bytes.size(); in += 3, out += 4) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - in);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < count; ++i) group |= bytes[in + i] << (16 - 8 * i);
    // A group of count bytes needs count + 1 digits; one byte writes two and leaves two "=".
    for (std::size_t i = 0; i <= count; ++i) text[out + i] = kAlphabet[group >> (18 - 6 * i) & 63];
  }
  return text;
}

Bytes FromBase64(std::string_view text) {
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  std::size_t digits = 0;
  std::size_t padding = 0;
  for (const char c : text) {
    const std::uint8_t sextet = kSextets[static_cast<unsigned char>(c)];
    if (sextet < kForeign && padding == 0) {
      // What the shift pushes out at the top belongs to bytes already written.
      bits = bits << 6 | sextet;
      // Every digit but the first of a group completes a byte.
      if (const std::size_t place = digits++ % 4) bytes.push_back(bits >> (6 - 2 * place) & 0xFF);
    } else if (c == '=') {
      ++padding;
    } else if (sextet != kSpace) {
      RefuseBase64();
    }
  }
  // "QQ==" passes with 2 digits and 2 signs, while "QQ" and "Q===" are refused. A digit after
  // padding was refused in the loop.
  if (padding > 2 || (digits + padding) % 4 != 0) RefuseBase64();
  return bytes;
}

KQ_DESCRIBE(TextEncoding) {
  type.Values({{"UTF8", TextEncoding::UTF8}, {"ASCII", TextEncoding::ASCII}, {"UTF16", TextEncoding::UTF16}});
}

}  // namespace kq
