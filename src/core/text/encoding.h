#pragma once

#include <string>
#include <string_view>

#include "core/errors.h"
#include "engine/base/bytes.h"

namespace kq {

/// None writes a byte-order mark. UTF16 is little-endian.
enum class TextEncoding { UTF8, ASCII, UTF16 };

/// What the encoding cannot hold, or the bytes do not spell, becomes U+FFFD; in ASCII, "?".
Bytes EncodeText(std::string_view text, TextEncoding encoding = TextEncoding::UTF8);
std::string DecodeText(ByteView bytes, TextEncoding encoding = TextEncoding::UTF8);

/// The standard alphabet, padded, on one line.
std::string ToBase64(ByteView bytes);
/// Skips white space. Throws a FormatError for anything else that is not Base64.
Bytes FromBase64(std::string_view text);

}  // namespace kq
