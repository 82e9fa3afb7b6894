#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/waitable.h"
#include "engine/platform/replaceable.h"

namespace vexa {

/// Names and values, in order.
using WebFields = std::vector<std::pair<std::string, std::string>>;

struct WebQuery {
  /// "http://", "https://", "file://" or a plain path.
  std::string url;
  /// With one the request is a POST, else a GET.
  std::optional<std::string> body;
  WebFields headers;
  /// For the whole transfer; 0 is no limit.
  double timeoutSeconds = 0;
  /// Otherwise a redirect ends the request, and its RedirectUrl says where to.
  bool followRedirects = true;
};

/// One transfer. It moves on at the beginning of each frame, so it is never done in the frame that sent it,
/// and it is abandoned when the last holder lets go. Main thread only.
///
///     const auto request = WebRequest::Get(url);
///     co_await *request;
///     if (request->ErrorText().empty()) Use(request->Text());
///
/// Redirects are followed, but never from HTTPS to HTTP or to a file. Certificates are always verified,
/// against the system's authorities or those in the file that SSL_CERT_FILE names.
class WebRequest : public Waitable {
 public:
  /// Never throws: a query that cannot be sent ends with an error text like any other failure.
  static std::shared_ptr<WebRequest> Send(const WebQuery& query);
  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
  /// As "application/x-www-form-urlencoded".
  static std::shared_ptr<WebRequest> PostForm(std::string url, const WebFields& fields);

  bool IsDone() const final { return _done; }
  /// Blocks until it is done, for callers that cannot wait for frames.
  virtual void Wait() {}

  /// From 0 to 1; it stays 0 until the end if the server does not say how much is coming.
  float Progress() const { return _progress; }
  /// Empty unless it has failed. A status other than 2xx is a failure.
  const std::string& ErrorText() const { return _error; }
  /// 0 without an HTTP answer.
  int Status() const { return _status; }
  /// Empty until it is done.
  const Bytes& Body() const { return _body; }
  std::string Text() const { return std::string(AsText(_body)); }
  /// The absolute address of a redirect that was not followed; else empty.
  const std::string& RedirectUrl() const { return _redirectUrl; }

  /// For transports.
  void SetRedirectUrl(std::string url) { _redirectUrl = std::move(url); }
  void SetProgress(float progress) { _progress = progress; }
  void Finish(int status, Bytes body);
  void Fail(std::string errorText);

 private:
  bool _done = false;
  float _progress = 0;
  int _status = 0;
  Bytes _body;
  std::string _error;
  std::string _redirectUrl;
};

/// Carries out web requests. A replacement can hand out a plain WebRequest and finish it when it likes.
class WebTransport : public Replaceable<WebTransport> {
 public:
  static WebTransport& System();

  virtual std::shared_ptr<WebRequest> Start(const WebQuery& query) = 0;
};

}  // namespace vexa
