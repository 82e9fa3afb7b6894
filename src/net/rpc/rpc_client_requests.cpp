/*
 * Sends RPC commands over the TCP connection and settles them through success or error callbacks.
 * Rpc, its variants and RpcShard all go through RpcTcp, which sends the record and, if an answer
 * is wanted, files the request in _dicRequest under its sendId. HandleResponse takes it out when
 * the answer comes, while the BeginManageRequest loop takes out requests that are overdue or
 * pending while the connection is down. Whoever removes the entry settles the request, so removal
 * comes before the callbacks.
 */
#include <algorithm>

#include "core/json/kq_json.h"
#include "core/platform/kq_util_platform.h"
#include "core/text/text_form.h"
#include "core/utils/kq_utils.h"
#include "data/language/kq_language_builtin.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "net/rpc/rpc_client.h"

namespace kq {
namespace {

constexpr std::size_t kShardSize = TcpDefine::TCP_PACKAGE_SIZE;

bool IsCommandPath(std::string_view rpcCmd) {
  return text::Split(rpcCmd, '.').size() >= 3;
}

// Rounds the count up: 2500 bytes cut every 1000 give (2500 + 999) / 1000 = 3 shards, the last of
// 500 bytes. The text must not be empty, since front() needs at least one shard.
std::vector<Value> CutEvery(std::size_t size, const std::string& rpcCmd, std::string_view json) {
  const std::string dataId = KQUtils::UUID();
  const std::size_t count = (json.size() + size - 1) / size;
  std::vector<Value> shards;
  for (std::size_t i = 0; i < count; ++i)
    shards.emplace_back(ValueMap{{"dataId", dataId}, {"index", i}, {"shard", json.substr(i * size, size)}});
  // Only shard 0 carries the total and the real command; the others are tied to it by dataId and
  // placed by index.
  shards.front().AsMap().Set("count", count);
  shards.front().AsMap().Set("realRpcCmd", rpcCmd);
  return shards;
}

/// None, with the reason logged, unless the text is a whole response record.
std::optional<Value> ParseResponse(const std::optional<std::string>& payload) {
  const std::string_view text = payload ? *payload : std::string_view();
  Value record;
  try {
    if (payload) record = KQJson::Deserialize(text);
  } catch (const FormatError& error) {
    Log::Error("error！ JSON解析失败: {}, JSON内容：{}", error.what(), text);
    return std::nullopt;
  }
  if (!record.IsMap()) {
    Log::Error("ERROR! dic==null!，解析失败的消息:{}", text);
    return std::nullopt;
  }
  // A null data passes as long as its key is there, whereas sendId and errmsg must hold a value.
  // An empty errmsg is one: it marks success.
  if (record.Get("sendId").IsNull() || record.Get("errmsg").IsNull() || !record.Find("data")) {
    Log::Error("没有找到sendId、errmsg或者data字段，解析失败的消息:{}", text);
    return std::nullopt;
  }
  return record;
}

/// What `first` throws reaches the caller only once `last` has run.
template <class First, class Last>
void RunThenFinally(First first, Last last) {
  try {
    first();
  } catch (...) {
    Guarded(last);
    throw;
  }
  // Outside the try, so an exception of `last` itself does not make it run a second time.
  last();
}

void LogFailed(std::string_view heading, const std::vector<RpcClient::Request>& requests) {
  std::string report;
  for (const auto& request : requests) report += fmt::format("\n{} : {};", request->rpcCmd, request->sendId);
  Log::Error("{}（数量：{}）：{}\n\n", heading, requests.size(), report);
}

}  // namespace

RpcClient::Request RpcClient::Rpc(const Command& rpcCmd, Value data, KQCallBackobject cbSuccuss,
                                  KQCallBackString cbError) {
  KQ_PATCHABLE(Request, this, rpcCmd, data, cbSuccuss, cbError);
  return RpcTcp(rpcCmd, std::move(data), true, false, std::nullopt, std::move(cbSuccuss), std::move(cbError));
}

RpcClient::Request RpcClient::RpcWait(const Command& rpcCmd, Value data, KQCallBackobject cbSuccuss,
                                      KQCallBackString cbError) {
  KQ_PATCHABLE(Request, this, rpcCmd, data, cbSuccuss, cbError);
  return RpcTcp(rpcCmd, std::move(data), true, true, std::nullopt, std::move(cbSuccuss), std::move(cbError));
}

// The limit travels in the options, where FailOverdueRequests looks it up; the server receives it
// too, as part of the record.
RpcClient::Request RpcClient::RpcWithTimeout(const Command& rpcCmd, Value data, bool isWait, int timeoutMS,
                                             KQCallBackobject cbSuccuss, KQCallBackString cbError) {
  KQ_PATCHABLE(Request, this, rpcCmd, data, isWait, timeoutMS, cbSuccuss, cbError);
  return RpcTcp(rpcCmd, std::move(data), true, isWait, ValueMap{{"timeoutMS", timeoutMS}},
                std::move(cbSuccuss), std::move(cbError));
}

RpcClient::Request RpcClient::RpcWithoutBack(const Command& rpcCmd, Value data) {
  KQ_PATCHABLE(Request, this, rpcCmd, data);
  return RpcTcp(rpcCmd, std::move(data), false, false, std::nullopt, nullptr, nullptr);
}

RpcClient::Request RpcClient::RpcTcp(const Command& rpcCmd, Value data, bool needBack, bool needWait,
                                     std::optional<ValueMap> options, KQCallBackobject cbSuccuss,
                                     KQCallBackString cbError) {
  KQ_PATCHABLE(Request, this, rpcCmd, data, needBack, needWait, options, cbSuccuss, cbError);
  if (!rpcCmd) {
    cbError("rpcCmd == null！");
    return nullptr;
  }
  if (!_isInitSuccuss) {
    Log::Error("还没有初始化完成，不能发起请求！请求命令：{}", *rpcCmd);
    cbError("ERROR: HAVE NOT INIT");
    return nullptr;
  }

  // Asked for before the connection test, so a refusal from here on must hand waitId to
  // ProcessResult, as refuse does.
  const WaitId waitId = needWait ? SafeCallShowInfo("") : std::nullopt;
  const auto refuse = [&](std::string_view logged, const char* told) {
    Log::Error(logged);
    ProcessResult(*rpcCmd, waitId, cbError, told);
    return nullptr;
  };
  if (!_tcpM || !_tcpM->IsConnected()) return refuse("ERROR！还没有连接成功！", "ERROR: NOT CONNECTED");

  auto request = std::make_shared<RpcRequest>(_language, _uid, _token, needBack, *rpcCmd, std::move(data));
  request->options = std::move(options);
  request->waitUUID = waitId;
  request->sendTime = KQUtils::Tick();
  request->cbSuccuss = std::move(cbSuccuss);
  // Copied and not moved, because refuse still needs the parameter if sending fails or the sendId
  // is taken.
  request->cbError = cbError;

  const Value record = request->serialize();
  if (KQUtilPlatform::IsEditor()) {
    Log::Info("---->发送Rpc(Tcp)消息，tick:{}，命令码：【{}】，请求ID:【{}】，请求内容:【{}】",
              request->sendTime, *rpcCmd, request->sendId, KQJson::Serialize(record));
  }
  if (!_tcpM->Send(TCP_CLIENT_RPC_CMD::MAIN_CMD, TCP_CLIENT_RPC_CMD::SUB_COMMON_CMD, record))
    return refuse("TCP模块发送失败！", "ERROR: SEND ERROR");

  // Without an answer to wait for, the success callback runs at once: it means that the TCP module
  // took the record, not that the server handled it. Otherwise the request is filed with a rising
  // number, by which PendingRequests sorts.
  if (!needBack) {
    ProcessResult(*rpcCmd, waitId, nullptr, "");
    request->cbSuccuss("");
  } else if (!_dicRequest.try_emplace(request->sendId, Pending{request, ++_requestsSent}).second) {
    return refuse("此sendId正在请求中，sendId: " + request->sendId, "ERROR: REPEAT SENDID");
  }
  return request;
}

// Sends a short payload whole and cuts a long one, or one whose record overflows the frame. A null
// command goes to RpcTcp to be refused. For a command of two parts, such as "hall.on_x", a short
// payload is sent whole and a long one throws.
void RpcClient::RpcShard(const Command& rpcCmd, Value data, bool needBack, KQCallBackobject cbSuccuss,
                         KQCallBackString cbError) {
  KQ_PATCHABLE(void, this, rpcCmd, data, needBack, cbSuccuss, cbError);
  const std::string json = KQJson::Serialize(data);
  // A payload that is short enough never raises: if it cannot go in shards, it takes its chance whole.
  if (!rpcCmd || (json.size() <= kShardSize && (!IsCommandPath(*rpcCmd) || FitsOneFrame(*rpcCmd, data)))) {
    RpcTcp(rpcCmd, std::move(data), needBack, false, std::nullopt, cbSuccuss, cbError);
    return;
  }

  if (!IsCommandPath(*rpcCmd))
    throw ArgumentError(
        fmt::format("'{}' cannot be sent in shards: it is not server.module.method", *rpcCmd));
  const std::string shardCmd =
      rpcCmd->substr(0, rpcCmd->find('.')) + ".public_logic_common.on_processShardData";
  std::vector<Value> shards = CutIntoShards(shardCmd, *rpcCmd, json);
  for (Value& shard : shards) {
    // A shard that asks for no answer calls the error callback only if it is refused.
    const bool isLast = &shard == &shards.back();
    // Only the last shard brings the success callback, so it runs once for the whole payload. A
    // null result means that RpcTcp has already reported the refusal; going on could report an
    // error again.
    if (!RpcTcp(shardCmd, std::move(shard), isLast && needBack, false, std::nullopt,
                isLast ? cbSuccuss : nullptr, cbError))
      return;
  }
}

void RpcClient::RpcShard(const Command& rpcCmd, Value data, KQCallBackobject cbSuccuss,
                         KQCallBackString cbError) {
  KQ_PATCHABLE(void, this, rpcCmd, data, cbSuccuss, cbError);
  RpcShard(rpcCmd, std::move(data), true, std::move(cbSuccuss), std::move(cbError));
}

void RpcClient::RpcShardWithoutBack(const Command& rpcCmd, Value data) {
  KQ_PATCHABLE(void, this, rpcCmd, data);
  RpcShard(rpcCmd, std::move(data), false, nullptr, nullptr);
}

// Measures a throwaway record, first plain and then as a compressed frame with some slack. Were
// the package 1000 bytes, a frame of 872 would just pass the second test and one of 873 would not.
bool RpcClient::FitsOneFrame(const std::string& rpcCmd, const Value& data) const {
  KQ_PATCHABLE(bool, this, rpcCmd, data);
  // The record that is sent will have another id and signature, which compress a little differently.
  constexpr std::size_t kSlack = 128;
  std::string record = KQJson::Serialize(RpcRecord(_language, _uid, _token, true, rpcCmd, data).serialize());
  // The size must be read before the record is moved into Payload, which the left-to-right order
  // of || ensures.
  return TcpDefine::TCP_HEADSIZE + record.size() <= TcpDefine::TCP_PACKAGE_SIZE ||
         Payload(std::move(record)).FrameLength() + kSlack <= TcpDefine::TCP_PACKAGE_SIZE;
}

// Prefers few shards: were kShardSize 1000, a text of 2500 bytes would be tried as 3 shards, then
// as 5, and end as 10. One shard that does not fit rejects the whole attempt.
std::vector<Value> RpcClient::CutIntoShards(const std::string& shardCmd, const std::string& rpcCmd,
                                            std::string_view json) const {
  KQ_PATCHABLE(std::vector<Value>, this, shardCmd, rpcCmd, json);
  // A full piece fits a frame only if it compresses. A quarter fits even with every character escaped.
  const auto fits = [&](const Value& shard) { return FitsOneFrame(shardCmd, shard); };
  for (const std::size_t size : {kShardSize, kShardSize / 2}) {
    std::vector<Value> shards = CutEvery(size, rpcCmd, json);
    if (std::all_of(shards.begin(), shards.end(), fits)) return shards;
  }
  return CutEvery(kShardSize / 4, rpcCmd, json);
}

int RpcClient::GetIsRuningRequest() const {
  KQ_PATCHABLE(int, this);
  return static_cast<int>(_dicRequest.size());
}

void RpcClient::HandleResponse(const TcpReadData& readData) {
  KQ_PATCHABLE(void, this, readData);
  if (TestDelay() <= 0) return DispatchResponse(readData);
  judgeTestDelay({this, [this, readData] { DispatchResponse(readData); }});
}

void RpcClient::DispatchResponse(const TcpReadData& readData) {
  KQ_PATCHABLE(void, this, readData);
  const std::optional<Value> record = ParseResponse(readData.data);
  if (!record) return;
  const std::string& text = *readData.data;
  // Taken out before the callbacks, so neither a second answer nor the overdue check can settle
  // the request again. The extracted node keeps `request` valid until this method returns, even if
  // a callback changes the table.
  const auto taken = _dicRequest.extract(TextOf(record->Get("sendId")));
  if (!taken)
    return Log::Error("【超时接收】收到服务器返回消息，但是请求容器中已经没有此请求ID了！ 收到的消息: {}",
                      text);

  RpcRequest& request = *taken.mapped().request;
  request.recvTime = readData.recvTick;
  ProcessResult(request.rpcCmd, request.waitUUID, nullptr, "");
  if (KQUtilPlatform::IsEditor()) {
    Log::Info(
        "<----收到Rpc(Tcp)络返回消息，tick:{}，命令码：【{}】，请求ID:【{}】，此次耗时：【{}ms】，数据内容：{"
        "}",
        KQUtils::Tick(), request.rpcCmd, taken.key(), std::int64_t{request.recvTime} - request.sendTime,
        text);
  }

  // The request has left the table, so a subscriber that throws must not keep it from its callback.
  if (const std::string error = TextOf(record->Get("errmsg")); error.empty()) {
    const Value& data = record->Get("data");
    RunThenFinally([&] { OnRpcBackWithObjData.Raise(data, request.rpcCmd); },
                   [&] { request.cbSuccuss(data); });
  } else {
    RunThenFinally([&] { ProcessSpecialError(error); }, [&] { request.cbError(error); });
  }
}

// Handles only three codes; any other returns silently here and is left to the request's own
// cbError. An expired session and a bad signature share one text.
void RpcClient::ProcessSpecialError(const std::string& errmsg) {
  KQ_PATCHABLE(void, this, errmsg);
  const bool isLoginLost = errmsg == SESSION_EXPIRED || errmsg == SIGN_ERROR;
  if (!isLoginLost && errmsg != "TAVRINE_SAME_ID") return;
  Log::Error("ProcessSpecialError: {}", errmsg);
  if (OnSpecialError.Empty()) return;
  OnSpecialError.Raise(
      errmsg, KQLanguageBuiltin::GetLoadedString(isLoginLost ? KQLanguageBuiltin::loginFailOrElsewhereLogin
                                                             : KQLanguageBuiltin::tavrineSameId));
}

// Overdue requests are looked for once an interval, so with an interval of 1 s a limit of 3000 ms
// is noticed after some 3 to 4 s. The first check for a lost connection precedes the first wait.
Routine RpcClient::BeginManageRequest() {
  KQ_PATCHABLE_ROUTINE(this);
  for (;;) {
    FailRequestsWhileDown();
    co_await Seconds{static_cast<float>(_checkInterval)};
    FailOverdueRequests();
  }
}

// A snapshot in the order of sending. It shares ownership of the requests, so the table may change
// while a caller walks the list.
std::vector<RpcClient::Request> RpcClient::PendingRequests() const {
  KQ_PATCHABLE(std::vector<Request>, this);
  std::vector<const Pending*> entries;
  entries.reserve(_dicRequest.size());
  for (const auto& [sendId, pending] : _dicRequest) entries.push_back(&pending);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->number < b->number; });
  std::vector<Request> requests;
  requests.reserve(entries.size());
  for (const Pending* pending : entries) requests.push_back(pending->request);
  return requests;
}

void RpcClient::FailOverdueRequests() {
  KQ_PATCHABLE(void, this);
  const std::int64_t now = KQUtils::Tick();
  std::vector<Request> overdue = PendingRequests();
  // Leaves only what is past its limit: with timeoutMS 3000, a request is spared at 3000 ms and
  // fails at 3001. A missing or non-numeric limit falls back to _checkTimeout, which is in
  // seconds.
  std::erase_if(overdue, [&](const Request& request) {
    const Value* own = request->options ? request->options->Find("timeoutMS") : nullptr;
    return now - request->sendTime <= (own && own->IsNumber() ? own->AsReal() : _checkTimeout * 1000.0);
  });
  if (overdue.empty()) return;

  // All entries go before the first callback, so the table no longer holds them when callbacks
  // run. An answer that comes later is only logged.
  for (const Request& request : overdue) _dicRequest.erase(request->sendId);
  LogFailed("【超时删除】此次删除的所有过期请求", overdue);
  const std::string error = KQLanguageBuiltin::GetLoadedString(KQLanguageBuiltin::clientTimeOut);
  for (const Request& request : overdue)
    ProcessResult(request->rpcCmd, request->waitUUID, request->cbError, error);
}

// Walks a snapshot and takes out one request at a time, so a callback may change the table
// meanwhile. A request that a callback sends is not in the snapshot and waits for the next round.
void RpcClient::FailRequestsWhileDown() {
  KQ_PATCHABLE(void, this);
  if (!_isDisconnected || _dicRequest.empty()) return;
  std::vector<Request> failed;
  for (const Request& request : PendingRequests()) {
    // Gone if an earlier callback has reset the client.
    if (_dicRequest.erase(request->sendId) == 0) continue;
    failed.push_back(request);
    ProcessResult(request->rpcCmd, request->waitUUID, request->cbError, "");
  }
  LogFailed("【断开连接删除】此次删除的所有请求", failed);
}

}  // namespace kq
