#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "engine/base/bytes.h"

namespace kq {

/// The zlib stream format at the default level. Any thread.
///
/// Inflating gives nothing unless the input holds a whole stream. A corrupt stream is also logged, and so
/// is one that inflates to more than kLargestInflated.
class ZlibCompress {
 public:
  ZlibCompress() = delete;

  static constexpr std::size_t kLargestInflated = std::size_t{1} << 30;

  static std::optional<Bytes> CompressBytes(ByteView sourceByte);
  static std::optional<Bytes> DecompressBytes(ByteView sourceByte);

  /// The source must be seekable.
  static std::shared_ptr<std::stringstream> CompressStream(std::istream& sourceStream);
  static std::shared_ptr<std::stringstream> DecompressStream(std::istream& sourceStream);

  /// The compressed form is Base64; text that is not throws a FormatError.
  static std::optional<std::string> CompressString(std::string_view sourceString);
  static std::optional<std::string> DecompressString(std::string_view sourceString);

  /// A file that cannot be opened or created throws a FileError. After any other failure the result is
  /// false and the destination holds what it held, which is nothing if it is new.
  static bool CompressFile(const std::string& sourceFileName, const std::string& compressedFileName);
  static bool DecompressFile(const std::string& compressedFileName, const std::string& decompressFileName);

  /// Copies the rest of a seekable stream in one piece. A failed write is logged and thrown.
  static void CopyStream(std::istream& input, std::ostream& output);
};

}  // namespace kq
