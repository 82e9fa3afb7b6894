/*
 * Delivers what the server sends unasked. A broadcast passes from HandleBroadcast through the test
 * delay to DispatchBroadcast, which gives its data to the observers of that command. A server
 * request skips the delay: HandleServerRequest calls DispatchServerRequest at once, which finds
 * the one handler and gives it a function for the reply. On and RemoveOn change observers that a
 * running delivery may share, so they work through the shared Observer objects.
 */
#include <algorithm>

#include "core/json/kq_json.h"
#include "core/platform/kq_util_platform.h"
#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/base/registry/foreign_object.h"
#include "net/rpc/rpc_client.h"

namespace kq {
namespace {

void LogRemoved(const std::string& cmd) {
  if (KQUtilPlatform::IsEditor()) Log::Info("广播命令（{}）监听移除成功", cmd);
}

// A frame without data gives a null value, which the callers turn away with their IsMap check.
// Malformed JSON throws a FormatError instead.
Value Parse(const TcpReadData& frame) {
  return frame.data ? KQJson::Deserialize(*frame.data) : Value();
}

/// Objects are the same by identity, unless hot code says otherwise, and plain values by content.
bool IsSameOwner(const Any& a, const Any& b) {
  // `a` must hold a value, since its type is dereferenced below. It is the stored owner, and On
  // refuses an empty one. `b` may be empty, as RemoveOn does not check it, and then matches
  // nothing.
  if (const auto hot = ForeignObject::In(a))
    return ForeignObject::In(b) && hot->Equals(*ForeignObject::In(b));
  if (!b.HasValue() || ForeignObject::In(b)) return false;
  const Type& type = *a.GetType();
  const Type& other = *b.GetType();
  // With equal kinds, the checks of `type.kind` below hold for both sides.
  if (type.kind != other.kind) return false;
  if (type.kind == TypeKind::Object) return Type::GetObject(a.Data()) == Type::GetObject(b.Data());
  if (type.kind == TypeKind::Shared) return type.shared->get(a.Data()) == other.shared->get(b.Data());
  // Plain values need the same type as well as the same text: the integer 5 matches another
  // integer 5, but not the string "5".
  return &type == &other && TextOfAny(a) == TextOfAny(b);
}

// `cmd` must not be null, while `data` only has to be present: {"cmd":"x","data":null} passes and
// {"cmd":"x"} does not.
bool HasCommandAndData(const Value& record) {
  return !record.Get("cmd").IsNull() && record.Find("data");
}

}  // namespace

/// Shared with the broadcasts that are being delivered, so that they see it removed or replaced.
struct RpcClient::Observer {
  Any owner;
  KQCallBackobject callback;
};

void RpcClient::On(const std::string& cmd, KQCallBackobject cbReadBroadCast, const Any& obj) {
  KQ_PATCHABLE(void, this, cmd, cbReadBroadCast, obj);
  // A null callback does not unsubscribe: an observer registered earlier stays as it is.
  if (!cbReadBroadCast) return Log::Error("监听命令失败:{}，未监听！", cmd);
  if (!obj.HasValue()) throw ArgumentError(fmt::format("the observer of '{}' needs an owner", cmd));
  if (const std::shared_ptr<Observer> known = FindObserver(cmd, obj)) {
    // Replaced in place, so the owner keeps its position in the order of delivery.
    known->callback = std::move(cbReadBroadCast);
  } else {
    _dicBroadcastListener[cmd].push_back(
        std::make_shared<Observer>(Observer{obj, std::move(cbReadBroadCast)}));
  }
  if (KQUtilPlatform::IsEditor()) Log::Info("广播命令（{}）开始监听...", cmd);
}

void RpcClient::RemoveOn(const std::string& cmd, const Any& obj) {
  KQ_PATCHABLE(void, this, cmd, obj);
  if (const std::shared_ptr<Observer> known = FindObserver(cmd, obj)) {
    // Erasing alone would not reach the copied list that a running delivery walks. Clearing the
    // callback in the shared object does.
    known->callback = nullptr;
    // FindObserver found the entry under this command, so the lookup cannot add an empty list
    // here.
    std::erase(_dicBroadcastListener[cmd], known);
  }
  LogRemoved(cmd);
}

std::vector<std::shared_ptr<RpcClient::Observer>> RpcClient::ObserversOf(const std::string& cmd) {
  const auto found = _dicBroadcastListener.find(cmd);
  if (found == _dicBroadcastListener.end()) return {};
  // Those of destroyed objects and of unloaded code.
  std::erase_if(found->second, [](const auto& observer) { return !observer->callback; });
  // Returned as a copy, so a callback may call On or RemoveOn during a delivery without disturbing
  // the loop that called it.
  return found->second;
}

std::shared_ptr<RpcClient::Observer> RpcClient::FindObserver(const std::string& cmd, const Any& owner) {
  // ObserversOf prunes observers whose callback has gone, so an owner in that state is not found
  // and On adds it anew at the end.
  for (const std::shared_ptr<Observer>& observer : ObserversOf(cmd)) {
    if (IsSameOwner(observer->owner, owner)) return observer;
  }
  return nullptr;
}

void RpcClient::OnServerRequest(const std::string& cmd,
                                RpcCommon::CallbackObjectAndCallBackCommon cbReadBroadCast) {
  KQ_PATCHABLE(void, this, cmd, cbReadBroadCast);
  if (!cbReadBroadCast) return Log::Error("监听命令失败{}，未监听", cmd);
  // A later handler for the same command replaces the earlier one.
  _dicServerRequestListener[cmd] = std::move(cbReadBroadCast);
}

void RpcClient::RemoveOnServerRequest(const std::string& cmd) {
  KQ_PATCHABLE(void, this, cmd);
  _dicServerRequestListener.erase(cmd);
  LogRemoved(cmd);
}

void RpcClient::HandleBroadcast(const TcpReadData& readData) {
  KQ_PATCHABLE(void, this, readData);
  // The frame is captured by value, because with a test delay the dispatch runs after this
  // reference may have ended.
  judgeTestDelay({this, [this, readData] { DispatchBroadcast(readData); }});
}

void RpcClient::DispatchBroadcast(const TcpReadData& readData) {
  KQ_PATCHABLE(void, this, readData);
  const std::string text = readData.data.value_or("");
  Value record;
  try {
    record = Parse(readData);
  } catch (const FormatError& error) {
    Log::Error("error！ JSON解析失败: {}", error.what());
    return Log::Error("解析失败的消息:{}", text);
  }
  if (!record.IsMap()) return Log::Error("ERROR! dic==null!，解析失败的消息:{}", text);
  if (!HasCommandAndData(record)) return Log::Error("没有找到data或者cmd字段，解析失败的消息:{}", text);

  const std::string name = TextOf(record.Get("cmd"));
  const Value& data = record.Get("data");
  if (KQUtilPlatform::IsEditor())
    Log::Info("收到广播消息，命令码：【{}】，数据内容：{}", name, KQJson::Serialize(data));
  const std::vector<std::shared_ptr<Observer>> observers = ObserversOf(name);
  // Checked before the event is raised, so a command without observers does not reach
  // OnRpcBackWithObjData either.
  if (observers.empty()) return Log::Error("error! 收到未监听的命令：{}", name);
  try {
    OnRpcBackWithObjData.Raise(data, name);
    for (const std::shared_ptr<Observer>& observer : observers) observer->callback(data);
  } catch (const std::exception& error) {
    Log::Error("error！ 广播逻辑处理失败: {}", error.what());
  }
}

// DispatchServerRequest reports a malformed message by throwing, and whatever it or the handler
// throws is logged here. Such a message gets no reply from this path.
void RpcClient::HandleServerRequest(const TcpReadData& readData) {
  KQ_PATCHABLE(void, this, readData);
  try {
    DispatchServerRequest(readData);
  } catch (const std::exception& error) {
    Log::Error("error！ 服务器主动请求逻辑处理失败: {}", error.what());
  }
}

void RpcClient::DispatchServerRequest(const TcpReadData& readData) {
  KQ_PATCHABLE(void, this, readData);
  const std::string text = readData.data.value_or("");
  Value record;
  try {
    record = Parse(readData);
  } catch (const FormatError& error) {
    throw FormatError(fmt::format("error！ JSON解析失败: {}\n解析失败的消息:{}", error.what(), text));
  }
  if (!record.IsMap()) throw FormatError("ERROR! dic==null!，解析失败的消息:" + text);
  // Required because the reply carries this id back to the server.
  if (record.Get("sendId").IsNull())
    throw FormatError("服务器的主动请求中没有找到sendId字段，解析失败的请求消息:" + text);
  if (!HasCommandAndData(record)) throw FormatError("没有找到data或者cmd字段，解析失败的请求消息:" + text);

  const std::string cmd = TextOf(record.Get("cmd"));
  const Value& data = record.Get("data");
  if (KQUtilPlatform::IsEditor())
    Log::Info("收到服务器主动请求消息，命令码：【{}】，数据内容：{}", cmd, KQJson::Serialize(data));

  // The id is copied into the function, so a handler can keep it and reply after `record` is gone.
  const auto send = [this, id = TextOf(record.Get("sendId"))](const std::optional<std::string>& err,
                                                              const Value& result) {
    // The reply is itself a command that expects no answer. Without an error, `errMsg` is sent as
    // null rather than left out.
    RpcWithoutBack(RpcCommon::RPC_REQUEST_CLIENT_RESPONSE,
                   ValueMap{{"sendId", id}, {"errMsg", err ? Value(*err) : Value()}, {"data", result}});
  };
  const auto handler = _dicServerRequestListener.find(cmd);
  // A registered handler that now tests false is treated like a missing one.
  if (handler != _dicServerRequestListener.end() && handler->second)
    return handler->second(data, {this, send});
  Log::Error("error! 收到未监听的请求：{}", cmd);
  // An unknown command is still answered, with the error text and an empty map, so that the server
  // is told of the failure.
  send("error! 收到未监听的请求" + cmd, ValueMap());
}

}  // namespace kq
