#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
  return {text.begin(), text.end()};
}

/// Two lower-case digits a byte.
std::string ToHex(ByteView bytes);

/// Takes either case. None for an odd length or any other character.
std::optional<Bytes> FromHex(std::string_view digits);

}  // namespace vexa
