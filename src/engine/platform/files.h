#pragma once

#include <string>

#include "engine/base/bytes.h"
#include "engine/base/error.h"

/// Whole-file reads and writes. Each throws a FileError that names the file.
namespace vexa::files {

/// The FileError of a file that this user may not read or write.
class AccessDenied : public FileError {
 public:
  using FileError::FileError;
};

Bytes Read(const std::string& path);
std::string ReadText(const std::string& path);

/// Writes beside the file, flushes and renames, so whatever happens the file holds all of its old content
/// or all of the new. Creates missing folders.
void Write(const std::string& path, ByteView content);

}  // namespace vexa::files
