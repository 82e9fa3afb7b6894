/*
 * Reads and replaces whole files through POSIX calls, turning each reported failure into a
 * FileError that names the requested path. Write finishes a draft beside the target before
 * renaming it, so readers never meet a half-written file.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/scope_exit.h"

namespace vexa::files {
namespace {

[[noreturn]] void Fail(const std::string& path, std::error_code error) {
  if (error == std::errc::permission_denied) throw AccessDenied(path, error.message());
  throw FileError(path, error.message());
}

/// Passes a system call's result on, or throws its error.
template <class T>
T Checked(T result, const std::string& path) {
  // Takes errno at once, before another call can overwrite it.
  if (result < 0) Fail(path, {errno, std::generic_category()});
  return result;
}

template <class Buffer>
Buffer ReadAll(const std::string& path) {
  const int file = Checked(open(path.c_str(), O_RDONLY | O_CLOEXEC), path);
  const ScopeExit closing([&] { close(file); });
  struct stat status {};
  Checked(fstat(file, &status), path);

  // The size is only a hint: the files of /proc report none.
  Buffer content(S_ISREG(status.st_mode) ? status.st_size + 1 : 1, 0);
  std::size_t filled = 0;
  while (const auto count = Checked(
             TEMP_FAILURE_RETRY(read(file, content.data() + filled, content.size() - filled)), path)) {
    filled += count;
    // The buffer must never be full when read is called, as a read of zero bytes would look like
    // the end. A 100-byte file starts with 101 and needs no growth; a /proc file starts with 1 and
    // grows to 4098.
    if (filled == content.size()) content.resize(filled * 2 + 4096);
  }
  content.resize(filled);
  return content;
}

// Makes the rename itself last through a power cut. Failures are ignored, since the new content is
// already in place.
void FlushFolder(const std::filesystem::path& folder) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

}  // namespace

Bytes Read(const std::string& path) {
  return ReadAll<Bytes>(path);
}

std::string ReadText(const std::string& path) {
  return ReadAll<std::string>(path);
}

void Write(const std::string& path, ByteView content) {
  std::error_code error;
  // Made absolute because a bare file name has no parent folder to create or flush.
  const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  if (!error) std::filesystem::create_directories(folder, error);
  if (error) Fail(path, error);

  // One name for each file, so that what a killed writer left is reused and never piles up.
  const std::string draft = path + ".partial";
  const int file = Checked(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), path);
  const ScopeExit closing([&] { close(file); });
  try {
    while (!content.empty()) {
      // A write may take only part of the bytes; the rest goes round again.
      content =
          content.subspan(Checked(TEMP_FAILURE_RETRY(write(file, content.data(), content.size())), path));
    }
    // Must precede the rename, or a crash could leave the new name on data that never reached the
    // disk.
    Checked(fsync(file), path);
    Checked(rename(draft.c_str(), path.c_str()), path);
  } catch (const FileError&) {
    unlink(draft.c_str());
    throw;
  }
  FlushFolder(folder);
}

}  // namespace vexa::files
