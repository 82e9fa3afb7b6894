#include "boot/update/loading_downloader.h"

#include "core/crypto/kq_util_encrypt.h"
#include "core/io/kq_util_file.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/web_request.h"

namespace kq {
namespace {

/// Leaves room for the suffixes of staged and inflated files.
constexpr std::size_t kLongestName = 200;

bool IsFreeName(std::string_view name) {
  const std::string lower = text::Lower(name);
  const auto isOdd = [](unsigned char c) { return c < ' ' || c == '\\' || c == ':'; };
  return !name.empty() && name.size() <= kLongestName && !name.starts_with('.') &&
         std::none_of(name.begin(), name.end(), isOdd) && !lower.starts_with("preferences") &&
         lower != "kqremend" && lower != "kqassetbundles";
}

/// The file writer logs why it failed, and throws only for a lack of rights.
bool Store(const std::string& path, const Bytes& content, bool encipher) {
  bool stored = false;
  Guarded([&] {
    stored = KQUtilFile::IOWriteBytes(
        path, encipher ? ByteView(KQUtilEncrypt::DESEncrypt(content)) : ByteView(content));
  });
  return stored;
}

}  // namespace

std::string FileNameOfAddress(std::string_view address) {
  const std::string_view path = address.substr(0, address.find_first_of("?#"));
  const std::string_view name = path.substr(path.rfind('/') + 1);
  if (IsFreeName(name)) return std::string(name);
  return KQUtilEncrypt::MD5Encrypt(AsBytes(address)) + (name.ends_with(".kqbundle") ? ".kqbundle" : "");
}

Ref<LoadingDownloader> LoadingDownloader::inst() {
  KQ_PATCHABLE(Ref<LoadingDownloader>);
  if (!_inst) _inst = CreatePersistent<LoadingDownloader>("LoadingDownloader");
  return _inst;
}

void LoadingDownloader::WWWDownloadFile(const std::string& url, float timeoutSeconds,
                                        const std::string& saveFullPath, bool needSaveEncrypt,
                                        OnCompleteBytes onComplete, OnProgress onProgress) {
  KQ_PATCHABLE(void, this, url, timeoutSeconds, saveFullPath, needSaveEncrypt, onComplete, onProgress);
  StartRoutine(WWWDownloadBytes(url, timeoutSeconds, saveFullPath, needSaveEncrypt, std::move(onComplete),
                                std::move(onProgress)));
}

void LoadingDownloader::WWWDownloadText(const std::string& url, float timeoutSeconds,
                                        const std::string& localFullPath, bool encrypt,
                                        OnCompleteText onComplete, OnProgress onProgress) {
  KQ_PATCHABLE(void, this, url, timeoutSeconds, localFullPath, encrypt, onComplete, onProgress);
  const auto asText = [onComplete](const std::optional<Bytes>& bytes, const Text& error) {
    onComplete(bytes ? Text(AsText(*bytes)) : std::nullopt, error);
  };
  WWWDownloadFile(url, timeoutSeconds, localFullPath, encrypt, asText, std::move(onProgress));
}

void LoadingDownloader::WWWGetText(const std::string& url, float timeoutSeconds, OnCompleteText onComplete) {
  KQ_PATCHABLE(void, this, url, timeoutSeconds, onComplete);
  WWWDownloadText(url, timeoutSeconds, "", false, std::move(onComplete), nullptr);
}

Routine LoadingDownloader::WWWDownloadBytes(std::string url, float timeoutSeconds, std::string saveFullPath,
                                            bool needSaveEncrypt, OnCompleteBytes onComplete,
                                            OnProgress onProgress) {
  KQ_PATCHABLE_ROUTINE(url, timeoutSeconds, saveFullPath, needSaveEncrypt, onComplete, onProgress);
  Log::Info("start download from url: {}", url);
  const std::shared_ptr<WebRequest> request = WebRequest::Get(url);
  const double start = KQUtils::Tick();
  while (!request->IsDone()) {
    if (timeoutSeconds > 0 && KQUtils::Tick() - start > timeoutSeconds * 1000.0)
      co_return onComplete(std::nullopt, "timeout!");
    Guarded([&] { onProgress(request->Progress()); });
    co_await NextFrame{};
  }

  std::string error = request->ErrorText();
  if (error.empty() && !saveFullPath.empty() && !Store(saveFullPath, request->Body(), needSaveEncrypt))
    error = "cannot store " + saveFullPath;
  if (!error.empty()) {
    Log::Error("download failed, url: {}, error: {}", url, error);
    co_return onComplete(std::nullopt, error);
  }
  Log::Info("download succuss from url: {}", url);
  onComplete(request->Body(), std::nullopt);
}

KQ_DESCRIBE(LoadingDownloader) {
  type.Base<Component>();
  type.Property("inst", &LoadingDownloader::inst);
  type.Method(
      "WWWDownloadFile", &LoadingDownloader::WWWDownloadFile,
      {"url", "timeoutSeconds", "saveFullPath", "needSaveEncrypt", "onComplete", {"onProgress", nullptr}});
  type.Method("WWWDownloadText", &LoadingDownloader::WWWDownloadText,
              {"url", "timeoutSeconds", "localFullPath", "encrypt", "onComplete", {"onProgress", nullptr}});
  type.Method("WWWGetText", &LoadingDownloader::WWWGetText, {"url", "timeoutSeconds", "onComplete"});
}

}  // namespace kq
