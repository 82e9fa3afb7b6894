#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/encoding.h"

namespace kq {

/// Digests, ciphers and the scrambler, with the keys of the build settings. Any thread.
class KQUtilEncrypt {
 public:
  KQUtilEncrypt() = delete;

  /// The scrambler: zlib if asked for, then a repeating XOR. The text forms wrap that in Base64.
  static Bytes KQEncrypt(ByteView rscBytes, bool needCompress = false);
  static std::string KQEncrypt(std::string_view input, bool needCompress = false);
  /// When inflation fails, the byte form gives none and the text form throws a FormatError.
  static std::optional<Bytes> KQDecrypt(ByteView rscBytes, bool needDecompress = false);
  static std::string KQDecrypt(std::string_view input, bool needDecompress = false);

  /// DES in CBC mode with PKCS#7 padding; the key is the initialisation vector too.
  static Bytes DESEncrypt(ByteView bytes);
  static void DESEncrypt(std::istream& input, std::ostream& output);
  /// Each throws a CryptographicError when the padding is not valid.
  static Bytes DESDecrypt(ByteView bytes);
  static void DESDecrypt(std::istream& input, std::ostream& output);

  /// Triple-DES between ASCII and Base64. The key has 16 or 24 characters, of which the first 8 are the
  /// initialisation vector too. Deciphering gives the empty text for any failure.
  static std::string DES3Encrypt(std::string_view data, std::string_view key);
  static std::string DES3Decrypt(std::string_view data, std::string_view key);

  static std::string MD5Encrypt(std::string_view input, TextEncoding encoding = TextEncoding::UTF8);
  static std::string MD5Encrypt(ByteView bytes);
  static std::string MD5Encrypt(std::istream& stream);
  /// The middle half of the digest, and unlike all the others in upper case.
  static std::string MD5Encrypt16(std::string_view input, TextEncoding encoding = TextEncoding::UTF8);

  /// Without a key it signs with that of the build settings.
  static std::string HmacSHA256Encrypt(std::string_view data,
                                       const std::optional<std::string>& signKey = std::nullopt);

  static std::string ToHexString(ByteView bytes);
  static std::string Base64Encrypt(std::string_view input, TextEncoding encoding = TextEncoding::UTF8);
  /// Throws a FormatError for a text that is not Base64.
  static std::string Base64Decrypt(std::string_view input, TextEncoding encoding = TextEncoding::UTF8);
};

class KQUtilStream {
 public:
  KQUtilStream() = delete;

  /// Copies the rest of the input in small chunks. Throws an Error when either stream fails.
  static void CopyStream(std::istream& input, std::ostream& output);
};

}  // namespace kq
