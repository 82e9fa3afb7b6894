/*
 * Gives the fuzzers their common surroundings: a temporary folder, silenced logs, cleanup after an
 * input and a way to fail. The folder is made on the first call that needs it and serves the whole
 * process, so inputs share it.
 */
#include "fuzz/fuzz.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/engine_object.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"

namespace kq::fuzz {
namespace {

namespace fs = std::filesystem;

/// Memory, where there is such a folder: the readers that take a path are fed a file per input.
fs::path TemporaryRoot() {
  std::error_code error;
  // The error code makes a missing folder count as false instead of throwing.
  if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

struct Folder {
  Folder() : path((TemporaryRoot() / "kq-fuzz-XXXXXX").string()) {
    // Replaces the six X's inside path itself, so path holds the real name from here on and the
    // lines below can build on it.
    if (!mkdtemp(path.data())) Broken("a temporary folder can be made");
    fs::create_directories(path + "/data");
    fs::create_directories(path + "/user");
    vexa::Folders::Set(path + "/data", path + "/user");
    vexa::Log::Redirect([](vexa::LogLevel, std::string_view) {});
  }
  // Runs at a normal exit. After Broken it does not, since abort skips the destructors of statics,
  // and the folder stays.
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }

  std::string path;
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

}  // namespace

void Start() {
  TheFolder();
}

std::string DataFolder() {
  return TheFolder().path + "/data";
}

// Destroying comes first, so that what it destroys can be freed in the same call.
void EndFrame() {
  vexa::Objects::DestroyDoomed();
  vexa::Objects::FreeDestroyed();
}

// The file name is fixed, so a path from an earlier call leads to the latest input.
std::string WriteInput(vexa::ByteView input) {
  std::string path = TheFolder().path + "/input";
  vexa::files::Write(path, input);
  return path;
}

std::vector<std::pair<std::string, std::string>> NamedParts(std::string_view input) {
  std::vector<std::pair<std::string, std::string>> parts;
  const std::vector<std::string_view> pieces = vexa::text::Split(input, '\0');
  // A name without a content is dropped: pieces a, x, b give only the pair (a, x). Repeated names
  // are kept, in order.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) parts.emplace_back(pieces[i], pieces[i + 1]);
  return parts;
}

void Broken(std::string_view property) {
  std::fprintf(stderr, "broken: %.*s\n", static_cast<int>(property.size()), property.data());
  std::abort();
}

}  // namespace kq::fuzz
