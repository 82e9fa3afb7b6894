#pragma once

#include <optional>

#include "core/callbacks.h"
#include "engine/scene/component.h"

namespace kq {

/// Gets the hot assembly from the application, the cache or a mirror, and has the host load it.
///
/// Mirrors are tried in turn, two seconds apart, without end. A download takes the place of the cached file
/// only once it is whole and verified. A downloadable version must come with its MD5, and the bytes that are
/// checked against it are the very bytes that the host runs: no file is read a second time.
class LoadingHotDll final : public Component {
 public:
  /// Version 0 is the application's own copy. That and a cached one are loaded before this returns.
  void Begin(int dllVersion, const std::string& dllMD5, const std::vector<std::string>& dllDownloadUrls,
             KQCallBackInt callbackOk, KQCallBackString callbackFail, KQCallBackFloat callbackProgress);

 private:
  Routine TryInitDll(bool needDelay);
  /// The content of the cached file, when it is the wanted version and has the wanted MD5.
  std::optional<Bytes> ReadGoodCache(int cachedVersion, const std::string& cachedPath) const;
  /// `content` is what the file holds. With `oldPathToDelete`, even an empty one, it is a fresh download that
  /// is not yet checked nor stored.
  void OnHotDllDownloaded(int dllVersion, const std::string& fileDownloadPath,
                          const std::optional<std::string>& oldPathToDelete, Bytes content);
  /// Inflates a download if need be, checks it and stores it. Gives the path of the stored file and leaves
  /// its content in `content`, or throws.
  std::string PutInPlace(const std::string& fileDownloadPath, Bytes& content) const;
  /// Without `content` the host loads the application's own copy.
  static void DoLoadHotDll(const std::string& dllDownloadPath, const std::optional<Bytes>& content);

  static void SetHotCookie(const std::string& key, const std::string& value);
  static std::string GetHotCookie(const std::string& key, const std::string& defaultValue);
  /// False when it could not be saved.
  static bool RecordCache(int version, const std::string& path);

  KQCallBackInt _callbackOk;
  KQCallBackString _callbackFail;
  KQCallBackFloat _callbackProgress;
  int _dllVersion = -1;
  std::string _dllMD5;
  std::vector<std::string> _dllDownloadUrls;
  std::size_t _countTry = 0;
};

}  // namespace kq
