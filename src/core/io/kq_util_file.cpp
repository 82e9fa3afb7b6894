/*
 * Reads, writes, hashes, moves and walks files and folders. Text passes through the byte methods:
 * reading decrypts if asked and then decodes, and writing does the reverse. Folder copies and
 * moves first check the pair of paths in NeedsTransfer, then work from a sorted Listing of one
 * level and call themselves for the subfolders. Failures are reported in different ways: a missing
 * file reads as nullopt, a failed write returns false, and most folder errors are thrown as
 * FileError through Checked. The methods share no state, and several steps are ordered so that a
 * failure leaves the source in place.
 */
#include "core/io/kq_util_file.h"

#include <filesystem>
#include <fstream>

#include "core/crypto/kq_util_encrypt.h"
#include "core/io/kq_util_path.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/files.h"
#include "engine/platform/web_request.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

// In seconds. WWWReadBytes holds up the calling thread for as long as the request takes, so this
// bounds the wait.
constexpr double kLongestBlockingRead = 120;

/// Runs work on the file system, whose errors become ours.
template <class F>
auto Checked(F work) {
  try {
    return work();
  } catch (const fs::filesystem_error& error) {
    throw FileError(error.path1().native(), error.code().message());
  }
}

// The error code overload does not throw, so a path that is missing or cannot be examined simply
// counts as no file. IsFolder works the same way.
bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Compares what the paths lead to, not their spelling, so "a" and "./a" are the same. The answer
// is false when either does not exist.
bool AreTheSame(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

/// Taken before anything changes, and in the same order on every file system.
struct Listing {
  explicit Listing(const fs::path& folder) {
    Checked([&] {
      // Whatever is not a folder goes into `files`, whether or not it is a regular file.
      for (const fs::path& entry : fs::directory_iterator(folder))
        (IsFolder(entry) ? folders : files).push_back(entry);
    });
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
  }

  std::vector<fs::path> files;
  std::vector<fs::path> folders;
};

/// Whether there is anything to copy or to move.
bool NeedsTransfer(const std::string& source, const std::string& destination) {
  // Both CopyDir and MoveDir come through here again for each subfolder, so .svn folders are left
  // out at every depth.
  if (source.ends_with(".svn") || AreTheSame(source, destination)) return false;
  // The destination may not exist yet, so only its existing part is resolved. The loop then climbs
  // towards the root: for source "/a" and destination "/a/b/c" it compares "/a/b/c", "/a/b" and
  // "/a", and throws at the last. A move into its own source would otherwise end by deleting what
  // it had just moved.
  fs::path above = Checked([&] { return fs::weakly_canonical(fs::absolute(destination)); });
  for (; above.has_relative_path(); above = above.parent_path()) {
    if (AreTheSame(source, above)) throw ArgumentError(fmt::format("{} is inside {}", destination, source));
  }
  return true;
}

// Asked only when the target file exists, so a value outside the enum goes unnoticed until two
// names clash.
bool MayOverwrite(const fs::path& target, const std::string& srcPath, KQUtilFile::MoveDirType moveType) {
  switch (moveType) {
    case KQUtilFile::MoveDirType::OverrideSame:
      return true;
    case KQUtilFile::MoveDirType::SkipSame:
      return false;
    case KQUtilFile::MoveDirType::AssertNoSame:
      // Files moved before the clash stay at their new place, and the source folder is not
      // deleted.
      throw Error(fmt::format("assert false, same file existed: {}, srcPath: {}", target.native(), srcPath));
  }
  throw ArgumentError(fmt::format("no moveType: {}", static_cast<int>(moveType)));
}

// Passes nullopt through, so callers can tell a missing file from an empty one. Decryption works
// on the raw bytes and has to come before decoding.
std::optional<std::string> TextIn(const std::optional<Bytes>& content, bool enciphered) {
  if (!content) return std::nullopt;
  return enciphered ? DecodeText(KQUtilEncrypt::DESDecrypt(*content)) : DecodeText(*content);
}

}  // namespace

std::optional<Bytes> KQUtilFile::WWWReadBytes(const std::string& fullLocalPath, bool logError) {
  KQ_PATCHABLE(std::optional<Bytes>, fullLocalPath, logError);
  const auto request = WebRequest::Send({.url = fullLocalPath, .timeoutSeconds = kLongestBlockingRead});
  request->Wait();
  if (request->ErrorText().empty()) return request->Body();
  // The flag changes only the level of the message. The caller gets nullopt either way.
  Log::Write(logError ? LogLevel::Error : LogLevel::Info,
             fmt::format("WWW读取错误，传入路径：{}，错误消息：{}", fullLocalPath, request->ErrorText()));
  return std::nullopt;
}

std::optional<std::string> KQUtilFile::WWWReadText(const std::string& fullLocalPath, bool needDecrypt,
                                                   bool logError) {
  KQ_PATCHABLE(std::optional<std::string>, fullLocalPath, needDecrypt, logError);
  return TextIn(WWWReadBytes(fullLocalPath, logError), needDecrypt);
}

std::optional<Bytes> KQUtilFile::IOReadBytes(const std::string& fullLocalPath) {
  KQ_PATCHABLE(std::optional<Bytes>, fullLocalPath);
  // A missing file is an expected case and is not logged. A file that exists but cannot be read
  // throws instead.
  if (!IsFile(fullLocalPath)) return std::nullopt;
  try {
    return files::Read(fullLocalPath);
  } catch (const files::AccessDenied&) {
    // Denied access reaches the caller with its own type and without a log entry, so that it can
    // be handled apart from other read errors.
    throw;
  } catch (const FileError& error) {
    Log::Error("读取文件失败，路径：{}，错误信息：{}", fullLocalPath, error.what());
    throw Error(fmt::format("ReadFile Failed: {}", error.what()));
  }
}

std::optional<std::string> KQUtilFile::IOReadUTF8(const std::string& fullLocalPath, bool needDecrypt) {
  KQ_PATCHABLE(std::optional<std::string>, fullLocalPath, needDecrypt);
  return TextIn(IOReadBytes(fullLocalPath), needDecrypt);
}

std::optional<std::string> KQUtilFile::GetMD5HashFromFileIO(const std::string& filePath) {
  KQ_PATCHABLE(std::optional<std::string>, filePath);
  if (!IsFile(filePath)) return std::nullopt;
  try {
    std::ifstream file(filePath, std::ios::binary);
    if (!file) throw FileError(filePath, "cannot be opened");
    // Hashes from the stream, so the content is not loaded into one buffer here.
    return KQUtilEncrypt::MD5Encrypt(file);
  } catch (const Error& error) {
    throw Error(fmt::format("get md5 failed: {}", error.what()));
  }
}

// Accepts the result of IOReadBytes directly: no bytes give no hash, while an empty array is still
// hashed.
std::optional<std::string> KQUtilFile::GetMD5HashFromBytes(const std::optional<Bytes>& bytes) {
  KQ_PATCHABLE(std::optional<std::string>, bytes);
  return bytes ? std::optional(KQUtilEncrypt::MD5Encrypt(*bytes)) : std::nullopt;
}

// False covers the logged FileError only. Denied access is thrown, so a caller has to be ready for
// both.
bool KQUtilFile::IOWriteBytes(const std::string& fullLocalPath, ByteView bytes) {
  KQ_PATCHABLE(bool, fullLocalPath, bytes);
  try {
    files::Write(fullLocalPath, bytes);
    return true;
  } catch (const files::AccessDenied&) {
    throw;
  } catch (const FileError& error) {
    Log::Error("WriteFile failed: {}", error.what());
    return false;
  }
}

bool KQUtilFile::IOWriteUTF8(const std::string& fullLocalPath, std::string_view text, bool needEncrypt) {
  KQ_PATCHABLE(bool, fullLocalPath, text, needEncrypt);
  const Bytes bytes = EncodeText(text);
  return IOWriteBytes(fullLocalPath, needEncrypt ? KQUtilEncrypt::DESEncrypt(bytes) : bytes);
}

void KQUtilFile::FileMove(const std::string& sourceFile, const std::string& destFile) {
  KQ_PATCHABLE(void, sourceFile, destFile);
  // Without this check the file would be written onto itself and then removed.
  if (AreTheSame(sourceFile, destFile)) return;
  files::Write(destFile, files::Read(sourceFile));
  // Runs only after the write has returned, so if the write throws, the source is still there.
  Checked([&] { fs::remove(sourceFile); });
}

void KQUtilFile::FileReplace(const std::string& sourceFile, const std::string& destFile,
                             const std::string& oldDestFileBackup) {
  KQ_PATCHABLE(void, sourceFile, destFile, oldDestFileBackup);
  // Decided before any write. If the source is also the backup path, the two files in effect swap
  // contents, and removing the source would delete the backup; if it is also the destination, it
  // would delete the result.
  const bool sourceStays = AreTheSame(sourceFile, destFile) || AreTheSame(sourceFile, oldDestFileBackup);
  // Read before the backup is written, because the backup may overwrite the source. The
  // destination is read before that write too, so a failed read changes nothing.
  const Bytes content = files::Read(sourceFile);
  files::Write(oldDestFileBackup, files::Read(destFile));
  files::Write(destFile, content);
  if (!sourceStays) Checked([&] { fs::remove(sourceFile); });
}

void KQUtilFile::ResetDir(const std::string& dirPath) {
  KQ_PATCHABLE(void, dirPath);
  // Does nothing if there is no such folder, so a reset also works as a first creation.
  DeleteDir(dirPath);
  CreateDir(dirPath);
}

void KQUtilFile::CreateDir(const std::string& dirPath) {
  KQ_PATCHABLE(void, dirPath);
  Checked([&] { fs::create_directories(dirPath); });
}

void KQUtilFile::DeleteDir(const std::string& dirPath) {
  KQ_PATCHABLE(void, dirPath);
  if (IsFolder(dirPath)) Checked([&] { fs::remove_all(dirPath); });
}

void KQUtilFile::CopyDir(const std::string& srcPath, const std::string& dstPath, bool isOverride,
                         std::string_view suffix) {
  KQ_PATCHABLE(void, srcPath, dstPath, isOverride, suffix);
  if (!NeedsTransfer(srcPath, dstPath)) return;
  // Listing throws if the source folder cannot be read, which is why it comes before the
  // destination is created.
  const Listing source(srcPath);
  CreateDir(dstPath);
  for (const fs::path& file : source.files) {
    const std::string target = dstPath / file.filename();
    // An empty suffix matches every name. The suffix filters files only: subfolders are created
    // even when nothing in them matches.
    if ((isOverride || !IsFile(target)) && target.ends_with(suffix)) files::Write(target, files::Read(file));
  }
  for (const fs::path& folder : source.folders)
    CopyDir(folder, dstPath / folder.filename(), isOverride, suffix);
}

void KQUtilFile::MoveDir(const std::string& srcPath, const std::string& dstPath, MoveDirType moveType) {
  KQ_PATCHABLE(void, srcPath, dstPath, moveType);
  if (!NeedsTransfer(srcPath, dstPath)) return;
  const Listing source(srcPath);
  for (const fs::path& folder : source.folders) {
    // Moving "a/b" to "a" would put "a/b/b" where the source is, which is deleted at the end.
    if (AreTheSame(dstPath / folder.filename(), srcPath)) {
      throw ArgumentError(fmt::format("{} would take the place of {}", folder.native(), srcPath));
    }
  }
  CreateDir(dstPath);
  for (const fs::path& file : source.files) {
    const fs::path target = dstPath / file.filename();
    // A file skipped here stays in the source and is deleted with it at the end, so SkipSame keeps
    // the destination's version and drops the other.
    if (IsFile(target) && !MayOverwrite(target, srcPath, moveType)) continue;
    std::error_code cannotRename;
    // Renaming cannot cross file systems, for example. On any failure FileMove copies the content
    // and then removes the source.
    fs::rename(file, target, cannotRename);
    if (cannotRename) FileMove(file, target);
  }
  for (const fs::path& folder : source.folders) MoveDir(folder, dstPath / folder.filename(), moveType);
  // Reached only if nothing above has thrown. It also removes what was left behind, such as nested
  // .svn folders.
  DeleteDir(srcPath);
}

// In units of 1024 * 1024 bytes: 1572864 bytes give 1.5. A path that is not a folder gives 0,
// whereas the other overload throws for it.
float KQUtilFile::GetDirSize(const std::string& dirPath) {
  KQ_PATCHABLE(float, dirPath);
  return IsFolder(dirPath) ? static_cast<float>(GetDirSize(FolderHandle{dirPath})) / 1024 / 1024 : 0;
}

std::int64_t KQUtilFile::GetDirSize(const FolderHandle& folder) {
  KQ_PATCHABLE(std::int64_t, folder);
  return Checked([&] {
    std::int64_t total = 0;
    // Linked folders are not entered, which is the iterator's default, so their content is not
    // counted.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path)) {
      if (entry.is_regular_file()) total += static_cast<std::int64_t>(entry.file_size());
    }
    return total;
  });
}

// Visits the files of a folder in sorted order, then its subfolders. One false from the callback
// ends the whole walk and becomes the result, so false can mean either a stop or a missing folder.
bool KQUtilFile::ProcessAllFiles(const std::string& dirPath, const CallBackProcessFile& callbackProcess,
                                 bool isAsset) {
  KQ_PATCHABLE(bool, dirPath, callbackProcess, isAsset);
  if (!IsFolder(dirPath)) {
    Log::Error("没有找到此目录：{}", dirPath);
    return false;
  }
  // Taken before the first callback, so files that the callback adds to this folder are not
  // visited.
  const Listing listing(dirPath);
  for (const fs::path& file : listing.files) {
    const std::string& path = file.native();
    if (isAsset && (path.ends_with(".meta") || file.filename().native().starts_with('.'))) continue;
    // In asset mode the callback gets an empty string for a file that has no asset path.
    if (!callbackProcess(isAsset ? KQUtilPath::FilePathToAssetPath(path).value_or("") : path)) return false;
  }
  return std::all_of(listing.folders.begin(), listing.folders.end(), [&](const std::string& folder) {
    // Skipped folders count as success, since a false would end the walk before their siblings.
    return folder.ends_with(".svn") || folder.ends_with(".vscode") ||
           ProcessAllFiles(folder, callbackProcess, isAsset);
  });
}

Bytes KQUtilFile::FilterBOM(ByteView bytes) {
  KQ_PATCHABLE(Bytes, bytes);
  // Input shorter than three bytes cannot match, so the offset stays within it. Only one leading
  // mark is removed.
  return {bytes.begin() + (AsText(bytes).starts_with("\xEF\xBB\xBF") ? 3 : 0), bytes.end()};
}

std::string KQUtilFile::FilterBOM(std::string_view text) {
  KQ_PATCHABLE(std::string, text);
  return DecodeText(FilterBOM(AsBytes(text)));
}

KQ_DESCRIBE(KQUtilFile::MoveDirType) {
  using Move = KQUtilFile::MoveDirType;
  type.Values({{"OverrideSame", Move::OverrideSame},
               {"SkipSame", Move::SkipSame},
               {"AssertNoSame", Move::AssertNoSame}});
}

KQ_DESCRIBE(KQUtilFile) {
  using Self = KQUtilFile;
  type.Method("WWWReadBytes", &Self::WWWReadBytes, {"fullLocalPath", {"logError", true}});
  type.Method("WWWReadText", &Self::WWWReadText,
              {"fullLocalPath", {"needDecrypt", false}, {"logError", true}});
  type.Method("IOReadBytes", &Self::IOReadBytes, {"fullLocalPath"});
  type.Method("IOReadUTF8", &Self::IOReadUTF8, {"fullLocalPath", {"needDecrypt", false}});
  type.Method("GetMD5HashFromFileIO", &Self::GetMD5HashFromFileIO, {"filePath"});
  type.Method("GetMD5HashFromBytes", &Self::GetMD5HashFromBytes, {"bytes"});
  type.Method("IOWriteBytes",
              [](const std::string& path, const std::optional<Bytes>& bytes) {
                // Most likely the result of a failed read, which must not empty the file.
                if (!bytes) throw ArgumentError("bytes is null");
                return Self::IOWriteBytes(path, *bytes);
              },
              {"fullLocalPath", "bytes"});
  type.Method("IOWriteUTF8", &Self::IOWriteUTF8, {"fullLocalPath", "text", {"needEncrypt", false}});
  type.Method("FileMove", &Self::FileMove, {"sourceFile", "destFile"});
  type.Method("FileReplace", &Self::FileReplace, {"sourceFile", "destFile", "oldDestFileBackup"});
  type.Method("ResetDir", &Self::ResetDir, {"dirPath"});
  type.Method("CreateDir", &Self::CreateDir, {"dirPath"});
  type.Method("DeleteDir", &Self::DeleteDir, {"dirPath"});
  type.Method("CopyDir", &Self::CopyDir, {"srcPath", "dstPath", {"isOverride", true}, {"suffix", ""}});
  type.Method("MoveDir", &Self::MoveDir, {"srcPath", "dstPath", "moveType"});
  // Only the overload that takes a path is registered, so callers through the registry get the
  // size as a float, not the byte count.
  type.Method("GetDirSize", Overload<const std::string&>(&Self::GetDirSize), {"dirPath"});
  type.Method("ProcessAllFiles", &Self::ProcessAllFiles, {"dirPath", "callbackProcess", {"isAsset", false}});
  // Both overloads share one name and are told apart by the argument.
  type.Method("FilterBOM", Overload<ByteView>(&Self::FilterBOM), {"bytes"});
  type.Method("FilterBOM", Overload<std::string_view>(&Self::FilterBOM), {"text"});
}

}  // namespace kq
