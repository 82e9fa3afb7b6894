/*
 * Sends web requests and reports their outcome through callbacks, without blocking the caller. The
 * public methods build a request and hand it to the WaitForRequest routine, which looks at it once
 * per frame until it is done or its time is up, and then calls one of the two callbacks. The
 * waiting variants differ only in a flag that makes the routine show the indicator before the wait
 * and hide it after the callback. The indicator itself comes from outside, through
 * SetupRpcHttpWaitUI, which has to be called before a waiting variant can show one.
 */
#include "core/http/kq_http_client.h"

#include "core/text/encoding.h"
#include "core/text/text_form.h"
#include "core/utils/kq_utils.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "engine/platform/web_request.h"

namespace kq {
namespace {

constexpr int kTimeoutSeconds = 12;
constexpr int kFormTimeoutSeconds = 10;

// The body alone picks the verb, so an empty JSON text passed to wwwPostJson also becomes a GET.
std::shared_ptr<WebRequest> GetOrPost(const std::string& url, const std::string& body) {
  return body.empty() ? WebRequest::Get(url)
                      : WebRequest::Post(url, utf16::Sanitize(body), "application/json");
}

}  // namespace

Ref<KQHttpClient> KQHttpClient::GetInstance() {
  KQ_PATCHABLE(Ref<KQHttpClient>);
  auto& instance = Immortal<Ref<KQHttpClient>>();
  // The holder outlives every call, so the component is created on the first call and again only
  // if the stored reference tests as empty.
  if (!instance) instance = CreatePersistent<KQHttpClient>("EDHttpClient");
  return instance;
}

// The callbacks are read when they are used, not when a request starts. If the pair is replaced
// while a request waits, the new hide callback receives the token that the old show callback gave.
void KQHttpClient::SetupRpcHttpWaitUI(CallBackShowUI onShowInfo, CallBackHideUI onHideInfo) {
  KQ_PATCHABLE(void, this, onShowInfo, onHideInfo);
  _onShowInfo = std::move(onShowInfo);
  _onHideInfo = std::move(onHideInfo);
}

void KQHttpClient::wwwPost(const std::string& url, const std::string& msg,
                           OnFinishedDownloadText onFinishedDownload, OnFinishedDownloadTextError onError) {
  KQ_PATCHABLE(void, this, url, msg, onFinishedDownload, onError);
  StartRoutine(WaitForRequest(url, GetOrPost(url, msg), kTimeoutSeconds, false, onFinishedDownload, onError));
}

void KQHttpClient::wwwPostJson(const std::string& url, const std::string& json,
                               OnFinishedDownloadText onFinishedDownload,
                               OnFinishedDownloadTextError onError) {
  KQ_PATCHABLE(void, this, url, json, onFinishedDownload, onError);
  wwwPost(url, json, onFinishedDownload, onError);
}

void KQHttpClient::wwwPostWait(const std::string& url, const std::string& msg,
                               OnFinishedDownloadText onFinishedDownload,
                               OnFinishedDownloadTextError onError) {
  KQ_PATCHABLE(void, this, url, msg, onFinishedDownload, onError);
  StartRoutine(WaitForRequest(url, GetOrPost(url, msg), kTimeoutSeconds, true, onFinishedDownload, onError));
}

void KQHttpClient::wwwPostJsonWait(const std::string& url, const std::string& json,
                                   OnFinishedDownloadText onFinishedDownload,
                                   OnFinishedDownloadTextError onError) {
  KQ_PATCHABLE(void, this, url, json, onFinishedDownload, onError);
  wwwPostWait(url, json, onFinishedDownload, onError);
}

void KQHttpClient::wwwPostForm(const std::string& url, const ValueMap& dic,
                               OnFinishedDownloadText onFinishedDownload,
                               OnFinishedDownloadTextError onError) {
  KQ_PATCHABLE(void, this, url, dic, onFinishedDownload, onError);
  WebFields fields;
  for (const auto& [name, value] : dic) {
    // Thrown before the request is created, so the caller gets the exception and neither callback
    // runs.
    if (value.IsNull()) throw ArgumentError(fmt::format("the form field \"{}\" is null", name));
    fields.emplace_back(utf16::Sanitize(name), utf16::Sanitize(TextOf(value)));
  }
  StartRoutine(WaitForRequest(url, WebRequest::PostForm(url, fields), kFormTimeoutSeconds, false,
                              onFinishedDownload, onError));
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when references to the caller's strings could dangle.
Routine KQHttpClient::WaitForRequest(std::string url, std::shared_ptr<WebRequest> request, int timeoutSeconds,
                                     bool wait, OnFinishedDownloadText onFinishedDownload,
                                     OnFinishedDownloadTextError onError) {
  KQ_PATCHABLE_ROUTINE(this, url, request, timeoutSeconds, wait, onFinishedDownload, onError);
  // Widened before the addition, so that a tick near the top of int does not overflow. A tick of
  // 5000 and 12 s give 17000, and the first frame later than that times out.
  const std::int64_t deadline = std::int64_t{KQUtils::Tick()} + timeoutSeconds * 1000;
  // A broken indicator is logged and must not keep the request from ending.
  std::string token;
  if (wait) Guarded([&] { token = SafeCallShowInfo(""); });
  bool timedOut = false;
  while (!(timedOut = KQUtils::Tick() > deadline) && !request->IsDone()) co_await NextFrame{};

  // The time is checked before IsDone, so a request found complete only after the deadline still
  // counts as timed out. The guard keeps an exception from a callback from skipping the hiding of
  // the indicator below.
  Guarded([&] {
    if (timedOut) {
      onError("HTTP TIMEOUT");
    } else if (request->ErrorText().empty()) {
      // The size is that of the raw body, not of the decoded text.
      onFinishedDownload(DecodeText(request->Body()), static_cast<int>(request->Body().size()));
    } else {
      Log::Error("WWW请求失败！{}, error: {}", url, request->ErrorText());
      onError("HTTP ERROR: " + request->ErrorText());
    }
  });
  // Comes after the callback, so the indicator stays up while the result is handled. If showing it
  // failed, the token is still empty here.
  if (wait) SafeCallHideInfo(token);
}

// Does not catch anything itself. WaitForRequest wraps the call in Guarded.
std::string KQHttpClient::SafeCallShowInfo(const std::string& text) {
  KQ_PATCHABLE(std::string, this, text);
  return _onShowInfo(text);
}

void KQHttpClient::SafeCallHideInfo(const std::string& token) {
  KQ_PATCHABLE(void, this, token);
  _onHideInfo(token);
}

KQ_DESCRIBE(KQHttpClient) {
  type.Base<Component>();
  type.Method("GetInstance", &KQHttpClient::GetInstance);
  type.Method("SetupRpcHttpWaitUI", &KQHttpClient::SetupRpcHttpWaitUI, {"onShowInfo", "onHideInfo"});
  type.Method("wwwPost", &KQHttpClient::wwwPost, {"url", "msg", "onFinishedDownload", "onError"});
  type.Method("wwwPostJson", &KQHttpClient::wwwPostJson, {"url", "json", "onFinishedDownload", "onError"});
  type.Method("wwwPostWait", &KQHttpClient::wwwPostWait, {"url", "msg", "onFinishedDownload", "onError"});
  type.Method("wwwPostJsonWait", &KQHttpClient::wwwPostJsonWait,
              {"url", "json", "onFinishedDownload", "onError"});
  type.Method("wwwPostForm", &KQHttpClient::wwwPostForm, {"url", "dic", "onFinishedDownload", "onError"});
}

}  // namespace kq
