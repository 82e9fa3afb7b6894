#pragma once

#include <string>
#include <string_view>

#include "core/kq.h"
#include "engine/base/bytes.h"
#include "engine/base/ordered_map.h"

// The file of static data; docs/game-data.md has its format.
namespace kq {

/// The one record that holds no table.
constexpr std::string_view kExtraFileRecord = "none_STATIC_DATA_EXTRA_FILE";

class UncompressStaticLibBundle {
 public:
  UncompressStaticLibBundle() = delete;

  /// Reads the file's tables into StaticJsonManager. A file that cannot be opened throws a FileError. Any
  /// other failure is logged and gives false; the tables before it stay. Nothing is written to the folder.
  static bool UncompressKQBundle(const std::string& compressedFilePath,
                                 const std::string& decompressDir = {});
};

/// The bytes of a bundle of these records, each a name and a JSON text.
Bytes PackStaticBundle(const TextMap& records);

}  // namespace kq
