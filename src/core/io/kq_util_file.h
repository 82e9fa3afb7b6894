#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/kq.h"
#include "engine/base/bytes.h"
#include "engine/base/callback.h"

namespace kq {

/// Whole files and folders, synchronously. Texts are UTF-8, and enciphered means DES. Unless said
/// otherwise, a failure is thrown as a FileError.
class KQUtilFile {
 public:
  enum class MoveDirType { OverrideSame, SkipSame, AssertNoSame };
  /// False stops the walk.
  using CallBackProcessFile =
      Callback<"KQUtilFile.CallBackProcessFile", bool(const std::string&), "fullPath">;

  struct FolderHandle {
    std::string path;
  };

  KQUtilFile() = delete;

  /// These take a path or a URL, and block for at most two minutes. A failure is logged and gives none.
  static std::optional<Bytes> WWWReadBytes(const std::string& fullLocalPath, bool logError = true);
  static std::optional<std::string> WWWReadText(const std::string& fullLocalPath, bool needDecrypt = false,
                                                bool logError = true);

  /// None when there is no such file.
  static std::optional<Bytes> IOReadBytes(const std::string& fullLocalPath);
  static std::optional<std::string> IOReadUTF8(const std::string& fullLocalPath, bool needDecrypt = false);
  static std::optional<std::string> GetMD5HashFromFileIO(const std::string& filePath);
  static std::optional<std::string> GetMD5HashFromBytes(const std::optional<Bytes>& bytes);

  /// These create missing folders. A failure leaves the old content; it is logged and gives false, except
  /// that denied access is thrown.
  static bool IOWriteBytes(const std::string& fullLocalPath, ByteView bytes);
  static bool IOWriteUTF8(const std::string& fullLocalPath, std::string_view text, bool needEncrypt = false);

  static void FileMove(const std::string& sourceFile, const std::string& destFile);
  static void FileReplace(const std::string& sourceFile, const std::string& destFile,
                          const std::string& oldDestFileBackup);

  static void ResetDir(const std::string& dirPath);
  static void CreateDir(const std::string& dirPath);
  static void DeleteDir(const std::string& dirPath);
  /// Both leave ".svn" folders out, and throw an ArgumentError for a destination below the source.
  static void CopyDir(const std::string& srcPath, const std::string& dstPath, bool isOverride = true,
                      std::string_view suffix = {});
  /// Whatever was not moved is deleted with the source.
  static void MoveDir(const std::string& srcPath, const std::string& dstPath, MoveDirType moveType);

  /// In megabytes; 0 when there is no such folder.
  static float GetDirSize(const std::string& dirPath);
  /// In bytes.
  static std::int64_t GetDirSize(const FolderHandle& folder);

  /// Visits a folder's files by name and then its subfolders, except ".svn" and ".vscode". With `isAsset`
  /// it gives asset paths and skips hidden and ".meta" files. False when it was stopped or there is no
  /// folder.
  static bool ProcessAllFiles(const std::string& dirPath, const CallBackProcessFile& callbackProcess,
                              bool isAsset = false);

  static Bytes FilterBOM(ByteView bytes);
  static std::string FilterBOM(std::string_view text);
};

}  // namespace kq
