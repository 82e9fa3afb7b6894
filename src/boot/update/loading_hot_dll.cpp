#include "boot/update/loading_hot_dll.h"

#include <filesystem>

#include "boot/hot/hot_updater.h"
#include "boot/hot/kq_hot_app_domain.h"
#include "boot/update/loading_downloader.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/crypto/zlib_compress.h"
#include "core/debug/debug_helper.h"
#include "core/io/kq_util_path.h"
#include "core/time/kq_util_time.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"

namespace kq {
namespace {

constexpr float kRetrySeconds = 2;
constexpr Color32 kGreen{0, 255, 0};

void Delete(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) Log::Error("删除文件失败：{}: {}", path, error.message());
}

}  // namespace

void LoadingHotDll::Begin(int dllVersion, const std::string& dllMD5,
                          const std::vector<std::string>& dllDownloadUrls, KQCallBackInt callbackOk,
                          KQCallBackString callbackFail, KQCallBackFloat callbackProgress) {
  KQ_PATCHABLE(void, this, dllVersion, dllMD5, dllDownloadUrls, callbackOk, callbackFail, callbackProgress);
  _dllVersion = dllVersion;
  _dllMD5 = dllMD5;
  _dllDownloadUrls = dllDownloadUrls;
  _callbackOk = std::move(callbackOk);
  _callbackFail = std::move(callbackFail);
  _callbackProgress = std::move(callbackProgress);
  if (dllVersion != 0 && dllMD5.empty()) {
    // Whatever the address served would run unchecked, and asking again does not bring a digest.
    Log::Error("the server names hot assembly {} without its MD5, so it is not run", dllVersion);
    return _callbackFail("ERROR: PROJECT LOAD FAILED");
  }
  if (dllVersion != 0) {
    StartRoutine(TryInitDll(false));
    return;
  }
  DebugHelper::LogColor("the server names no hot assembly: loading the application's own", kGreen);
  if (!Guarded([] { DoLoadHotDll("", std::nullopt); })) return _callbackFail("ERROR! PROJECT LOAD FAILED");
  _callbackProgress(1);
  _callbackOk(0);
}

Routine LoadingHotDll::TryInitDll(bool needDelay) {
  KQ_PATCHABLE_ROUTINE(this, needDelay);
  if (needDelay) co_await Seconds{kRetrySeconds};
  const std::string url =
      _dllDownloadUrls.empty() ? "" : _dllDownloadUrls[_countTry++ % _dllDownloadUrls.size()];
  if (url.empty()) {
    Log::Error("服务器暂未配置静态库版本号或下载地址，2秒后重试");
    StartRoutine(TryInitDll(true));
    co_return;
  }

  const int cachedVersion = text::Parse<int>(GetHotCookie("HOT_DLL_VERSION", "0")).value_or(0);
  const std::string cachedPath = GetHotCookie("HOT_DLL_LOCAL_PATH", "");
  Log::Info("cached hot assembly: version {}, at \"{}\"", cachedVersion, cachedPath);
  Log::Info("wanted hot assembly: version {}, MD5 \"{}\"", _dllVersion, _dllMD5);
  if (std::optional<Bytes> cached = ReadGoodCache(cachedVersion, cachedPath))
    co_return OnHotDllDownloaded(_dllVersion, cachedPath, std::nullopt, std::move(*cached));

  const std::string path = KQUtilPath::GetDownloadDir() + "/" + FileNameOfAddress(url);
  const auto onComplete = [this, path, cachedPath](const std::optional<Bytes>& content,
                                                   const LoadingDownloader::Text& error) {
    if (!error) return OnHotDllDownloaded(_dllVersion, path, cachedPath, *content);
    Log::Error("the hot assembly could not be downloaded; trying again in 2 s: {}", *error);
    StartRoutine(TryInitDll(true));
  };
  // Kept in memory until it is checked: only then is it stored, and what was checked is what is loaded.
  LoadingDownloader::inst()->WWWDownloadFile(url, LoadingDownloader::kBootTimeout, "", false,
                                             {this, onComplete}, _callbackProgress);
}

std::optional<Bytes> LoadingHotDll::ReadGoodCache(int cachedVersion, const std::string& cachedPath) const {
  KQ_PATCHABLE(std::optional<Bytes>, this, cachedVersion, cachedPath);
  std::error_code unreadable;
  if (cachedVersion != _dllVersion || !std::filesystem::is_regular_file(cachedPath, unreadable)) return {};
  // One read: a file changed after the check must not be what runs.
  std::optional<Bytes> content;
  Guarded([&] { content = files::Read(cachedPath); });
  if (content && KQUtilEncrypt::MD5Encrypt(ByteView(*content)) == _dllMD5) {
    Log::Info("the cached hot assembly is the server's");
    return content;
  }
  Log::Error("the cached hot assembly has another MD5");
  return {};
}

void LoadingHotDll::OnHotDllDownloaded(int dllVersion, const std::string& fileDownloadPath,
                                       const std::optional<std::string>& oldPathToDelete, Bytes content) {
  KQ_PATCHABLE(void, this, dllVersion, fileDownloadPath, oldPathToDelete, content);
  DebugHelper::LogColor(fmt::format("hot assembly {}, version {}", fileDownloadPath, dllVersion), kGreen);
  SetHotCookie("dllVersion", std::to_string(dllVersion));
  std::string file = fileDownloadPath;
  if (oldPathToDelete && !Guarded([&] { file = PutInPlace(fileDownloadPath, content); })) {
    StartRoutine(TryInitDll(true));
    return;
  }

  const bool loaded = Guarded([&] { DoLoadHotDll(file, content); });
  RecordCache(loaded ? dllVersion : 0, loaded ? file : "");
  // A bundle gets a new name each time, so its predecessors would pile up.
  if (fileDownloadPath.ends_with(".kqbundle") && oldPathToDelete && *oldPathToDelete != file &&
      !oldPathToDelete->empty())
    Delete(*oldPathToDelete);
  if (!loaded) {
    Delete(file);
    return _callbackFail("ERROR: PROJECT LOAD FAILED");
  }
  _callbackProgress(1);
  _callbackOk(dllVersion);
}

std::string LoadingHotDll::PutInPlace(const std::string& fileDownloadPath, Bytes& content) const {
  KQ_PATCHABLE(std::string, this, fileDownloadPath, content);
  std::string file = fileDownloadPath;
  if (file.ends_with(".kqbundle")) {
    file += fmt::format(".{}", KQUtilTime::TimeUnix());
    Log::Info("inflating to {}", file);
    std::optional<Bytes> inflated = ZlibCompress::DecompressBytes(content);
    if (!inflated) throw FileError(fileDownloadPath, "the download cannot be inflated");
    content = std::move(*inflated);
  }
  if (const std::string digest = KQUtilEncrypt::MD5Encrypt(ByteView(content)); digest != _dllMD5)
    throw FileError(fileDownloadPath, fmt::format("the download has the MD5 {}, not {}", digest, _dllMD5));
  // A kill just after the write must not leave the old version's record on the new version's file.
  if (file == GetHotCookie("HOT_DLL_LOCAL_PATH", "") && !RecordCache(0, file))
    throw FileError(file, "the record of the cached file cannot be withdrawn");
  files::Write(file, content);
  Log::Info("the downloaded hot assembly is the server's, stored at {}", file);
  return file;
}

void LoadingHotDll::DoLoadHotDll(const std::string& dllDownloadPath, const std::optional<Bytes>& content) {
  KQ_PATCHABLE(void, dllDownloadPath, content);
  const auto delegates = std::make_shared<HotInterfaceDelegate>();
  const auto adapters = std::make_shared<HotInterfaceAdapters>();
  const auto bindings = std::make_shared<HotInterfaceCLRBinding>();
  if (content) {
    KQHotAppDomain::Init(delegates, adapters, bindings, dllDownloadPath, *content);
  } else {
    KQHotAppDomain::Init(delegates, adapters, bindings);
  }
  HotUpdater::Begin();
}

void LoadingHotDll::SetHotCookie(const std::string& key, const std::string& value) {
  KQ_PATCHABLE(void, key, value);
  Preferences::SetString(key, value);
  Preferences::Save();
}

std::string LoadingHotDll::GetHotCookie(const std::string& key, const std::string& defaultValue) {
  KQ_PATCHABLE(std::string, key, defaultValue);
  return Preferences::GetString(key, defaultValue);
}

bool LoadingHotDll::RecordCache(int version, const std::string& path) {
  KQ_PATCHABLE(bool, version, path);
  // In one save: a version must never stand beside another version's file.
  Preferences::SetString("HOT_DLL_VERSION", std::to_string(version));
  Preferences::SetString("HOT_DLL_LOCAL_PATH", path);
  return Preferences::Save();
}

KQ_DESCRIBE(LoadingHotDll) {
  type.Base<Component>();
  type.Method("Begin", &LoadingHotDll::Begin,
              {"dllVersion", "dllMD5", "dllDownloadUrls", "callbackOk", "callbackFail", "callbackProgress"});
}

}  // namespace kq
