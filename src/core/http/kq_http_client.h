#pragma once

#include <memory>
#include <string>

#include "core/callbacks.h"
#include "engine/scene/component.h"

namespace vexa {
class WebRequest;
}

namespace kq {

/// Plain HTTP requests. Each ends in exactly one of its two callbacks, on the main thread, unless this
/// component is destroyed first. There is no retry and no queue.
class KQHttpClient : public Component {
 public:
  /// Takes the body and its size in bytes.
  using OnFinishedDownloadText = Callback<"KQHttpClient.OnFinishedDownloadText",
                                          void(const std::string&, int), "stringDownloaded, size">;
  using OnFinishedDownloadTextError =
      Callback<"KQHttpClient.OnFinishedDownloadTextError", void(const std::string&), "err">;
  /// Shows a wait indicator with a text, and gives the token that hides it.
  using CallBackShowUI = Callback<"KQHttpClient.CallBackShowUI", std::string(const std::string&), "sValue">;
  using CallBackHideUI = Callback<"KQHttpClient.CallBackHideUI", void(const std::string&), "uiUUID">;

  static Ref<KQHttpClient> GetInstance();

  void SetupRpcHttpWaitUI(CallBackShowUI onShowInfo, CallBackHideUI onHideInfo);

  /// A GET when the text is empty, otherwise a POST of it as JSON. Gives up after 12 s.
  void wwwPost(const std::string& url, const std::string& msg, OnFinishedDownloadText onFinishedDownload,
               OnFinishedDownloadTextError onError);
  void wwwPostJson(const std::string& url, const std::string& json, OnFinishedDownloadText onFinishedDownload,
                   OnFinishedDownloadTextError onError);
  /// The same behind the wait indicator.
  void wwwPostWait(const std::string& url, const std::string& msg, OnFinishedDownloadText onFinishedDownload,
                   OnFinishedDownloadTextError onError);
  void wwwPostJsonWait(const std::string& url, const std::string& json,
                       OnFinishedDownloadText onFinishedDownload, OnFinishedDownloadTextError onError);

  /// Gives up after 10 s. Throws an ArgumentError for a member that is null.
  void wwwPostForm(const std::string& url, const ValueMap& dic, OnFinishedDownloadText onFinishedDownload,
                   OnFinishedDownloadTextError onError);

 private:
  Routine WaitForRequest(std::string url, std::shared_ptr<WebRequest> request, int timeoutSeconds, bool wait,
                         OnFinishedDownloadText onFinishedDownload, OnFinishedDownloadTextError onError);
  std::string SafeCallShowInfo(const std::string& text);
  void SafeCallHideInfo(const std::string& token);

  CallBackShowUI _onShowInfo;
  CallBackHideUI _onHideInfo;
};

}  // namespace kq
