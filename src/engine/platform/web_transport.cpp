#include <curl/curl.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/text.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/web_request.h"
#include "engine/platform/work_queue.h"

namespace vexa {
namespace {

/// A request whose outcome is known without the network. Like any other, it ends in a later frame.
class LocalRequest final : public WebRequest {
 public:
  static std::shared_ptr<WebRequest> Start(Func<Bytes> read) {
    const auto request = std::make_shared<LocalRequest>();
    request->_read = std::move(read);
    WorkQueue::Post([weak = std::weak_ptr(request)] {
      if (const auto wanted = weak.lock()) wanted->Wait();
    });
    return request;
  }

  static std::shared_ptr<WebRequest> Refuse(const std::string& reason) {
    return Start([reason]() -> Bytes { throw Error(reason); });
  }

  void Wait() override {
    if (IsDone()) return;
    try {
      Finish(0, _read());
    } catch (const Error& error) {
      Fail(error.what());
    }
  }

 private:
  Func<Bytes> _read;
};

/// Callers often put "file://" before a path without escaping it, so the literal reading comes first.
std::string PathOfFileUrl(std::string_view url) {
  std::string path(url.substr(std::string_view("file://").size()));
  if (access(path.c_str(), F_OK) == 0) return path;
  if (char* unescaped = curl_easy_unescape(nullptr, path.c_str(), 0, nullptr)) {
    path = unescaped;
    curl_free(unescaped);
  }
  return path;
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

class CurlRequest;

class CurlTransport final : public WebTransport {
 public:
  std::shared_ptr<WebRequest> Start(const WebQuery& query) override;

  void Add(CurlRequest& request);
  void Remove(CurlRequest& request);
  /// Does what can be done without blocking, after waiting at most that long for something to do.
  void Advance(int waitMilliseconds);

 private:
  /// Moves the transfers on as far as they go without blocking, and ends none.
  void Perform();
  void AdvanceEachFrame();

  CURLM* _multi = curl_multi_init();
  std::vector<CurlRequest*> _running;
  bool _scheduled = false;
};

class CurlRequest final : public WebRequest {
 public:
  CurlRequest(CurlTransport& transport, const WebQuery& query) : _transport(transport) {
    if (query.timeoutSeconds > 0) _deadline = Clock::Current().Monotonic() + query.timeoutSeconds;
    SetRoute(query.url);
    SetContent(query);
    Set(CURLOPT_FOLLOWLOCATION, query.followRedirects ? 1L : 0L);
    Set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise abandoning a request blocks the frame until its name look-up has returned.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_BUFFERSIZE, 256L * 1024);
    Set(CURLOPT_ERRORBUFFER, _details);
    Set(CURLOPT_WRITEFUNCTION, &Receive);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_PRIVATE, this);
    _transport.Add(*this);
  }

  ~CurlRequest() override {
    _transport.Remove(*this);
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
  }

  CURL* Handle() const { return _easy; }

  void Wait() override {
    while (!IsDone()) _transport.Advance(50);
  }

  void End(CURLcode result) {
    if (result != CURLE_OK) return Fail(_details[0] ? _details : curl_easy_strerror(result));
    if (const char* target = Info<const char*>(CURLINFO_REDIRECT_URL)) SetRedirectUrl(target);
    Finish(static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE)), std::move(_received));
  }

  void Review() {
    if (IsDone()) return;
    if (_deadline && Clock::Current().Monotonic() >= *_deadline) return Fail("Request timed out");
    const auto expected = Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    if (expected > 0) SetProgress(static_cast<float>(_received.size()) / static_cast<float>(expected));
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(_easy, option, value);
  }

  template <class T>
  T Info(CURLINFO item) const {
    T value{};
    curl_easy_getinfo(_easy, item, &value);
    return value;
  }

  void SetRoute(const std::string& url) {
    Set(CURLOPT_URL, text::ReplaceAll(url, " ", "%20").c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, text::Lower(url).starts_with("https:") ? "https" : "http,https");
    Set(CURLOPT_MAXREDIRS, 20L);
    if (const char* authorities = std::getenv("SSL_CERT_FILE")) Set(CURLOPT_CAINFO, authorities);
    if (!std::getenv("no_proxy") && !std::getenv("NO_PROXY")) Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  }

  void SetContent(const WebQuery& query) {
    // Without this a long body first waits up to a second for the server's leave to send it.
    _headers = curl_slist_append(_headers, "Expect:");
    for (const auto& [name, value] : query.headers) {
      std::string line = name;
      // A header with no value is sent as "Name;": "Name:" would drop it.
      if (value.empty()) {
        line += ';';
      } else {
        line += ": ";
        line += value;
      }
      _headers = curl_slist_append(_headers, line.c_str());
    }
    Set(CURLOPT_HTTPHEADER, _headers);
    if (!query.body) return;
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(query.body->size()));
    Set(CURLOPT_COPYPOSTFIELDS, query.body->data());
  }

  static std::size_t Receive(const std::uint8_t* data, std::size_t, std::size_t count, CurlRequest* request) {
    try {
      request->_received.insert(request->_received.end(), data, data + count);
      return count;
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }

  CurlTransport& _transport;
  CURL* _easy = curl_easy_init();
  curl_slist* _headers = nullptr;
  std::optional<double> _deadline;
  Bytes _received;
  char _details[CURL_ERROR_SIZE]{};
};

std::shared_ptr<WebRequest> CurlTransport::Start(const WebQuery& query) {
  if (query.url.empty() || HasLineBreakOrNul(query.url)) return LocalRequest::Refuse("Malformed URL");
  for (const auto& [name, value] : query.headers) {
    if (HasLineBreakOrNul(name + value)) return LocalRequest::Refuse("Malformed header");
  }

  const bool isFileUrl = text::Lower(query.url).starts_with("file://");
  if (!isFileUrl && text::Contains(query.url, "://")) return std::make_shared<CurlRequest>(*this, query);
  if (query.body) return LocalRequest::Refuse("Only an HTTP address takes a POST: " + query.url);
  return LocalRequest::Start(
      [path = isFileUrl ? PathOfFileUrl(query.url) : query.url] { return files::Read(path); });
}

void CurlTransport::Add(CurlRequest& request) {
  curl_multi_add_handle(_multi, request.Handle());
  _running.push_back(&request);
  // Connecting and sending now lets a quick peer's answer arrive during this frame, ready for the next one.
  Perform();
  AdvanceEachFrame();
}

void CurlTransport::Remove(CurlRequest& request) {
  if (std::erase(_running, &request) != 0) curl_multi_remove_handle(_multi, request.Handle());
}

void CurlTransport::AdvanceEachFrame() {
  if (_running.empty() || std::exchange(_scheduled, true)) return;
  WorkQueue::Post([this] {
    _scheduled = false;
    Advance(0);
    AdvanceEachFrame();
  });
}

void CurlTransport::Perform() {
  // One pass takes one step of each transfer; a few more save frames whenever the peer is quick.
  constexpr int kMostPasses = 8;
  int count = 0;
  for (int pass = 0, ready = 1; pass < kMostPasses && ready > 0; ++pass) {
    curl_multi_perform(_multi, &count);
    curl_multi_wait(_multi, nullptr, 0, 0, &ready);
  }
}

void CurlTransport::Advance(int waitMilliseconds) {
  if (waitMilliseconds > 0) curl_multi_poll(_multi, nullptr, 0, waitMilliseconds, nullptr);
  Perform();

  int count = 0;
  while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
    CurlRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    request->End(message->data.result);
  }
  for (CurlRequest* request : std::vector(_running)) {
    request->Review();
    if (request->IsDone()) Remove(*request);
  }
}

}  // namespace

WebTransport& WebTransport::System() {
  [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  return Immortal<CurlTransport>();
}

}  // namespace vexa
