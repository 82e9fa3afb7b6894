#pragma once

#include <optional>

#include "core/callbacks.h"
#include "engine/scene/component.h"

namespace kq {

/// Gets the hot assembly from the application, the cache or a mirror, and has the host load it.
///
/// Mirrors are tried in turn, two seconds apart, without end. A download takes the place of the cached file
/// only once it is whole and verified.
class LoadingHotDll final : public Component {
 public:
  /// Version 0 is the application's own copy. That and a cached one are loaded before this returns.
  void Begin(int dllVersion, const std::string& dllMD5, const std::vector<std::string>& dllDownloadUrls,
             KQCallBackInt callbackOk, KQCallBackString callbackFail, KQCallBackFloat callbackProgress);

 private:
  Routine TryInitDll(bool needDelay);
  bool IsCacheGood(int cachedVersion, const std::string& cachedPath) const;
  /// With `oldPathToDelete`, even an empty one, the file is a fresh download that still stands under its
  /// staging name.
  void OnHotDllDownloaded(int dllVersion, const std::string& fileDownloadPath,
                          const std::optional<std::string>& oldPathToDelete);
  /// Gives the file to load, or throws.
  std::string PutInPlace(const std::string& fileDownloadPath) const;
  static void DoLoadHotDll(const std::string& dllDownloadPath);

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
