#pragma once

#include <optional>

#include "core/kq.h"
#include "engine/scene/component.h"

namespace kq {

/// Downloads files, any number at a time, whatever happens to the scenes meanwhile.
class LoadingDownloader final : public Component {
 public:
  using Text = std::optional<std::string>;
  using OnProgress = Callback<"LoadingDownloader.OnProgress", void(float), "process">;
  /// Each gets either the content or an error text, once.
  using OnCompleteBytes = Callback<"LoadingDownloader.OnCompleteBytes",
                                   void(const std::optional<Bytes>&, const Text&), "byteDownloaded, error">;
  using OnCompleteText =
      Callback<"LoadingDownloader.OnCompleteText", void(const Text&, const Text&), "textDownloaded, error">;

  /// What the boot gives each of its own downloads.
  static constexpr float kBootTimeout = 1200;

  static Ref<LoadingDownloader> inst();

  /// A time-out of 0 is none. Unless `saveFullPath` is empty the whole content is stored there, or the
  /// download fails.
  void WWWDownloadFile(const std::string& url, float timeoutSeconds, const std::string& saveFullPath,
                       bool needSaveEncrypt, OnCompleteBytes onComplete, OnProgress onProgress);
  void WWWDownloadText(const std::string& url, float timeoutSeconds, const std::string& localFullPath,
                       bool encrypt, OnCompleteText onComplete, OnProgress onProgress);
  void WWWGetText(const std::string& url, float timeoutSeconds, OnCompleteText onComplete);

 private:
  static Routine WWWDownloadBytes(std::string url, float timeoutSeconds, std::string saveFullPath,
                                  bool needSaveEncrypt, OnCompleteBytes onComplete, OnProgress onProgress);

  static inline Ref<LoadingDownloader> _inst;
};

/// The name under which an address is stored: its last segment without the query. Where that is no plain
/// file name, or one that the client uses itself, it is a name made from the whole address.
std::string FileNameOfAddress(std::string_view address);

}  // namespace kq
