/*
 * Posts RPC commands as JSON over HTTP and turns the reply into one success or error callback. A
 * call passes through Http, which refuses what cannot be sent, HttpDealUI, which wraps the
 * callbacks so that they end the wait indicator, and HttpBase, which does the transfer. Init must
 * come first, since Http refuses calls without it. A failed transfer either goes to the caller's
 * onPostError or is repeated by HttpBase through DelayCall, with the address and identity the
 * client has by then.
 */
#include "net/rpc/rpc_http_client.h"

#include "core/http/kq_http_client.h"
#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/host_lookup.h"
#include "engine/scene/scene_object.h"
#include "net/rpc/rpc_request.h"

namespace kq {
namespace {

constexpr float kRetrySeconds = 2;
constexpr char kNotInitialised[] = "ERROR: HAVE NOT INIT";

std::string UrlOf(const ConnHttpData& server) {
  const std::string& host = server.connHost;
  return fmt::format("{}://{}:{}", server.isHttps ? "https" : "http",
                     IsIpv6(host) && !host.starts_with('[') ? "[" + host + "]" : host, server.connHttpPort);
}

// Each path ends in exactly one of the two callbacks. Text that cannot be read gives code 1, a
// reply without errmsg gives code 2.
void HandleReply(const std::string& url, const std::string& body, const KQCallBackobject& onSuccess,
                 const KQCallBackString& onError) {
  Value reply;
  try {
    reply = KQJson::Deserialize(body);
    // The reader is lenient, and makes null of a proxy's HTML page.
    if (reply.IsNull() && text::Trim(body) != "null") throw FormatError("this is not JSON");
  } catch (const FormatError& error) {
    Log::Error("error！ JSON解析失败: {}url:{}, JSON内容：{}", error.what(), url, body);
    return onError("Decode Error! code:1");
  }
  if (reply.Get("errmsg").IsNull()) return onError("Decode Error! code:2");
  const std::string error = TextOf(reply.Get("errmsg"));
  // A text in errmsg is the server's own error and goes to the caller unchanged; an empty one
  // marks success. The data is handed on unchecked.
  if (!error.empty()) return onError(error);
  onSuccess(reply.Get("data"));
}

// Takes the callback by value, so that the routine owns it while it waits; a reference could
// dangle by then.
Routine CallAfter(float seconds, KQCallBackVoid callback) {
  co_await Seconds{seconds};
  callback();
}

}  // namespace

Ref<RpcHttpClient> RpcHttpClient::inst() {
  KQ_PATCHABLE(Ref<RpcHttpClient>);
  Ref<RpcHttpClient>& instance = Immortal<Ref<RpcHttpClient>>();
  if (!instance) instance = CreatePersistent<RpcHttpClient>("RpcHttpClient");
  return instance;
}

RpcHttpClient::RpcHttpClient() : RpcClientBase("UpdateIgnoreTimeScale error: ") {
  _language = "cn";
}

// Reset has to run before the address is stored, because it sets _httpCData to null.
void RpcHttpClient::Init(std::shared_ptr<ConnHttpData> httpCData, std::string language) {
  KQ_PATCHABLE(void, this, httpCData, language);
  Reset();
  _httpCData = std::move(httpCData);
  _language = std::move(language);
  _isInitSuccuss = true;
}

// Dropping the address also ends pending repetitions: the next HttpBase finds none and reports an
// error.
void RpcHttpClient::Reset() {
  KQ_PATCHABLE(void, this);
  ResetIdentity();
  _httpCData = nullptr;
}

void RpcHttpClient::SetupUid(const std::string& uid, const std::string& token, const std::string& language) {
  KQ_PATCHABLE(void, this, uid, token, language);
  _language = language;
  _uid = uid;
  _token = token;
}

void RpcHttpClient::SetupRpcHttpWaitUI(CallBackShowUI onShowInfo, CallBackHideUI onHideInfo) {
  KQ_PATCHABLE(void, this, onShowInfo, onHideInfo);
  _onShowInfo = onShowInfo;
  _onHideInfo = onHideInfo;
}

std::shared_ptr<ConnHttpData> RpcHttpClient::HttpCData() const {
  KQ_PATCHABLE(std::shared_ptr<ConnHttpData>, this);
  return _httpCData;
}

// Replaces the address alone. It does not mark the client as initialised, so Http still refuses
// calls until Init has run.
void RpcHttpClient::SetHttpCData(std::shared_ptr<ConnHttpData> value) {
  KQ_PATCHABLE(void, this, value);
  _httpCData = std::move(value);
}

std::string RpcHttpClient::Uid() const {
  KQ_PATCHABLE(std::string, this);
  return _uid;
}

void RpcHttpClient::SetUid(std::string value) {
  KQ_PATCHABLE(void, this, value);
  _uid = std::move(value);
}

std::string RpcHttpClient::Token() const {
  KQ_PATCHABLE(std::string, this);
  return _token;
}

void RpcHttpClient::SetToken(std::string value) {
  KQ_PATCHABLE(void, this, value);
  _token = std::move(value);
}

void RpcHttpClient::RpcHttp(const std::string& rpcCmd, const Value& data, KQCallBackobject cbSuccuss,
                            KQCallBackString cbError) {
  KQ_PATCHABLE(void, this, rpcCmd, data, cbSuccuss, cbError);
  Http(rpcCmd, data, false, true, std::move(cbSuccuss), std::move(cbError), nullptr);
}

void RpcHttpClient::RpcHttpWait(const std::string& rpcCmd, const Value& data, KQCallBackobject cbSuccuss,
                                KQCallBackString cbError, KQCallBackVoid onPostError) {
  KQ_PATCHABLE(void, this, rpcCmd, data, cbSuccuss, cbError, onPostError);
  Http(rpcCmd, data, true, true, std::move(cbSuccuss), std::move(cbError), std::move(onPostError));
}

void RpcHttpClient::RpcHttpWithoutBack(const std::string& rpcCmd, const Value& data) {
  KQ_PATCHABLE(void, this, rpcCmd, data);
  Http(rpcCmd, data, false, false, nullptr, nullptr, nullptr);
}

// Refuses before the wait indicator is asked for, so these paths have none to hide and call
// cbError directly. They do not call onPostError, which is kept for failed transfers.
void RpcHttpClient::Http(const std::string& rpcCmd, const Value& data, bool needWait, bool needBack,
                         KQCallBackobject cbSuccuss, KQCallBackString cbError, KQCallBackVoid onPostError) {
  KQ_PATCHABLE(void, this, rpcCmd, data, needWait, needBack, cbSuccuss, cbError, onPostError);
  if (!_isInitSuccuss) {
    Log::Error("还没有初始化完成，不能发起请求！请求命令：{}请求参数:{}", rpcCmd, KQJson::Serialize(data));
    return cbError(kNotInitialised);
  }
  if (!_httpCData || _httpCData->connHttpPort == 0) {
    Log::Error("没有配置HTTP端口，不能进行HTTP访问！");
    return cbError("ERROR: NOT CONFIG HTTP PORT");
  }
  if (_httpCData->connHost.empty()) {
    Log::Error("没有配置HTTP IP，不能进行HTTP访问！");
    return cbError("ERROR: NOT CONFIG HTTP IP");
  }
  // Captures cbError by value, since the reply comes after this method has returned.
  const auto logged = [cbError](const std::string& error) {
    Log::Error("HttpDealUI error: {}", error);
    cbError(error);
  };
  HttpDealUI(rpcCmd, data, needBack, needWait, std::move(cbSuccuss), logged, std::move(onPostError));
}

void RpcHttpClient::HttpDealUI(const std::string& rpcCmd, const Value& data, bool needBack, bool needWait,
                               KQCallBackobject cbSuccuss, KQCallBackString cbError,
                               KQCallBackVoid onPostError) {
  KQ_PATCHABLE(void, this, rpcCmd, data, needBack, needWait, cbSuccuss, cbError, onPostError);
  const WaitId waitId = needWait ? SafeCallShowInfo("") : std::nullopt;
  // Only a success goes through the test delay; a refusal is reported at once. The wait ends
  // before cbSuccuss runs, so the callback does not find its own indicator still open.
  const auto succeeded = [=, this](const Value& result) {
    judgeTestDelay([=, this] {
      ProcessResult(rpcCmd, waitId, nullptr, "");
      cbSuccuss(result);
    });
  };
  const auto refused = [=, this](const std::string& error) { ProcessResult(rpcCmd, waitId, cbError, error); };
  // Hiding is guarded so that a failure in the interface code does not keep onPostError from
  // running.
  const auto unreachable = [=, this] {
    Guarded([&] { SafeCallHideInfo(waitId); });
    onPostError();
  };
  // The wrapper is passed only if the caller gave an onPostError: HttpBase takes a callback here
  // as the sign not to repeat, so wrapping a null one would end the repetitions.
  HttpBase(needBack, rpcCmd, data, {this, succeeded}, {this, refused},
           onPostError ? KQCallBackVoid(this, unreachable) : nullptr);
}

void RpcHttpClient::HttpBase(bool needBack, const std::string& rpcCmd, const Value& data,
                             KQCallBackobject cbSuccuss, KQCallBackString cbError,
                             KQCallBackVoid onPostError) {
  KQ_PATCHABLE(void, this, needBack, rpcCmd, data, cbSuccuss, cbError, onPostError);
  // Http has tested this already, but a repetition comes straight here and may find the client
  // reset.
  if (!_httpCData) return cbError(kNotInitialised);
  // Built anew for each attempt, so a repetition has a fresh sendId and signature and uses the
  // language, uid and token set by then.
  ValueMap record = RpcHttpRequest(_language, _uid, _token, needBack, rpcCmd, data).serialize();
  record.Set("_post_version", "2.0");

  const std::string url = UrlOf(*_httpCData);
  const auto received = [=](const std::string& body, int) { HandleReply(url, body, cbSuccuss, cbError); };
  // Runs when the transfer fails, not when the server answers with an error. The repetition passes
  // null for onPostError because that is what it was on this path, so the next failure repeats
  // again.
  const auto failed = [=, this](const std::string&) {
    if (onPostError) return onPostError();
    DelayCall(kRetrySeconds, [=, this] { HttpBase(needBack, rpcCmd, data, cbSuccuss, cbError, nullptr); });
  };
  KQHttpClient::GetInstance()->wwwPostJson(url, KQJson::Serialize(record), received, {this, failed});
}

void RpcHttpClient::DelayCall(float delaySeconds, KQCallBackVoid cb) {
  KQ_PATCHABLE(void, this, delaySeconds, cb);
  StartRoutine(CallAfter(delaySeconds, std::move(cb)));
}

// The null defaults of cbError and onPostError are repeated here because a pointer to a method
// does not carry its default arguments. They must be kept in step with the declarations.
KQ_DESCRIBE(RpcHttpClient) {
  using C = RpcHttpClient;
  type.Base<RpcClientBase>();
  type.Property("inst", &C::inst);
  type.Property("HttpCData", &C::HttpCData, &C::SetHttpCData);
  type.Property("Uid", &C::Uid, &C::SetUid);
  type.Property("Token", &C::Token, &C::SetToken);
  type.Method("Init", &C::Init, {"httpCData", "language"});
  type.Method("Reset", &C::Reset);
  type.Method("SetupUid", &C::SetupUid, {"uid", "token", "language"});
  type.Method("SetupRpcHttpWaitUI", &C::SetupRpcHttpWaitUI, {"onShowInfo", "onHideInfo"});
  type.Method("RpcHttp", &C::RpcHttp, {"rpcCmd", "data", "cbSuccuss", {"cbError", nullptr}});
  type.Method("RpcHttpWait", &C::RpcHttpWait,
              {"rpcCmd", "data", "cbSuccuss", {"cbError", nullptr}, {"onPostError", nullptr}});
  type.Method("RpcHttpWithoutBack", &C::RpcHttpWithoutBack, {"rpcCmd", "data"});
  type.Method("Http", &C::Http,
              {"rpcCmd", "data", "needWait", "needBack", "cbSuccuss", "cbError", "onPostError"});
  type.Method("HttpDealUI", &C::HttpDealUI,
              {"rpcCmd", "data", "needBack", "needWait", "cbSuccuss", "cbError", "onPostError"});
  type.Method("HttpBase", &C::HttpBase,
              {"needBack", "rpcCmd", "data", "cbSuccuss", "cbError", "onPostError"});
  type.Method("DelayCall", &C::DelayCall, {"delaySeconds", "cb"});
}

}  // namespace kq
