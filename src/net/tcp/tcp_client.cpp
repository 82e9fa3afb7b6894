/*
 * Keeps one current game connection and translates between its byte stream and messages.
 * EDBeginConnect retires the old connection, makes a new one and opens it; ConnectCallback marks
 * it as up, and TCPReadCallBack then cuts what arrives into frames, answers heartbeats itself and
 * hands on the rest. Failures from connecting, reading and sending meet in Retire, which decides
 * under the lock whether the connection is still the current one and so whether its owner hears of
 * it.
 */
#include "net/tcp/tcp_client.h"

#include "core/json/kq_json.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/host_lookup.h"
#include "net/tcp/socket.h"

namespace kq {

struct EDTcpClient::Connection {
  std::string id;
  OnEDTcpClientConnectRst onConnectRst;
  OnEDTcpClientRead onRead;
  OnEDTcpClientDisConnected onDisconnected;
  Socket socket;
  // Atomic because EDBeginSend and the read loop look at it without the client's lock.
  std::atomic<bool> isUp = false;
};

// The methods that take a Connection have no patch line: they run on the I/O thread, where no patch applies.

std::string EDTcpClient::EDBeginConnect(const std::string& ip, int port, OnEDTcpClientConnectRst onConnectRst,
                                        OnEDTcpClientRead onRead, OnEDTcpClientDisConnected onDisconnected) {
  KQ_PATCHABLE(std::string, this, ip, port, onConnectRst, onRead, onDisconnected);
  Reset();
  const std::shared_ptr<Connection> connection(
      new Connection{KQUtils::UUID(), std::move(onConnectRst), std::move(onRead), std::move(onDisconnected)});
  {
    // Stored before Open, since Retire and ConnectCallback compare with `_connection` and would
    // keep silent about a connection they do not find there. The lock ends with this block,
    // because a failure in Open takes it again.
    const std::lock_guard hold(_lock);
    _connection = connection;
  }
  try {
    Open(connection, ip, port);
  } catch (const std::exception& error) {
    // A failed lookup, a bad port or a bad address ends up here. The callback then runs on the
    // caller's thread, before the id has been returned.
    FailToConnect(*connection, fmt::format("EDBeginConnect:连接失败！{}", error.what()));
  }
  return connection->id;
}

void EDTcpClient::Open(const std::shared_ptr<Connection>& connection, const std::string& ip, int port) {
  const std::vector<std::string> addresses = LookUpHost(ip);
  // The family of the first address decides the log text and nothing else; all addresses are
  // handed to the socket.
  const bool isIpv6 = !addresses.empty() && IsIpv6(addresses.front());
  if (!addresses.empty()) Log::Info("地址族：{}", isIpv6 ? "InterNetworkV6" : "InterNetwork");
  Log::Info("EDTcpClient:开始tcp连接{}: {}:{}", isIpv6 ? "ipv6" : "default", ip, port);

  // Weakly, so that an open socket keeps nothing alive.
  const auto bind = [client = weak_from_this(), attempt = std::weak_ptr(connection)](auto handler) {
    // Puts the client and the connection in front of the socket's arguments, so `received(bytes)`
    // becomes TCPReadCallBack(own, bytes) on the client. Both stay locked for the length of the
    // call, and if either is gone nothing happens.
    return [=](const auto&... arguments) {
      const auto self = client.lock();
      const auto own = attempt.lock();
      if (self && own) Guarded([&] { std::invoke(handler, *self, *own, arguments...); });
    };
  };
  const auto ended = [](EDTcpClient& self, Connection& own, const std::string& error) {
    // An empty error, from a peer that has closed, gives code 3; an error text "reset" gives "4,
    // reset".
    self.safeDisconnected(own, "TCPReadCallBack err code : " + (error.empty() ? "3" : "4, " + error));
  };
  // It is the read that notices a broken connection and reports it.
  const auto writeFailed = [] { Log::Error("TCPWriteCallBack err code : 0"); };
  connection->socket.Connect(
      addresses, port,
      {bind(&EDTcpClient::ConnectCallback), bind(&EDTcpClient::TCPReadCallBack), bind(ended), writeFailed});
}

void EDTcpClient::ConnectCallback(Connection& connection, const std::string& error) {
  Log::Info("call ConnectCallback");
  if (!error.empty()) return FailToConnect(connection, "连接发生错误，错误消息:" + error);
  Log::Info("EDTcpClient:连接成功");
  Log::Info("连接成功");
  Log::Info("EDTcpClient:工作流获取成功");
  // The reader is shared by successive connections. Half a frame left from the last one would
  // otherwise be read as the start of this stream.
  _reader.Clear();
  // Set before the callback, so that the callback can already send.
  connection.isUp = true;
  if (Current().get() == &connection) connection.onConnectRst(connection.id, true);
}

void EDTcpClient::TCPReadCallBack(Connection& connection, ByteView bytes) {
  try {
    _reader.Append(bytes);
    // Frames completed by the same read share one tick.
    const int stamp = KQUtils::Tick();
    while (std::optional<Frame> frame = _reader.Next()) {
      // An onRead before this one may have reset the client. The frames still in the buffer are
      // then dropped.
      if (!connection.isUp) return Log::Info("TCPReadCallBack err code : 0");
      if (frame->Is(TcpDefine::TCP_MAIN_CMD_KN, TcpDefine::TCP_CMD_HEART)) {
        // A missing text becomes an empty one, which is no number, so AnswerHeartbeat throws and
        // the connection ends.
        AnswerHeartbeat(connection, frame->text.value_or(""));
      } else {
        connection.onRead(connection.id, {frame->mainCmd, frame->subCmd, std::move(frame->text), stamp});
      }
    }
  } catch (const FrameError& error) {
    safeDisconnected(connection, error.what());
  } catch (const std::exception& error) {
    safeDisconnected(connection, fmt::format("TCPReadCallBack err code : 4, {}", error.what()));
  }
}

void EDTcpClient::AnswerHeartbeat(Connection& connection, const std::string& clock) {
  const std::optional<std::int64_t> milliseconds = text::Parse<std::int64_t>(text::Trim(clock));
  if (!milliseconds) throw Error("the heartbeat is not a 64-bit integer");
  // Replaces the value that RunTime has been advancing, which is an estimate between heartbeats.
  _serverTime = *milliseconds;
  Log::Info("收到心跳包，发送反馈心跳包...");
  Send(connection, TcpDefine::TCP_MAIN_CMD_KN, TcpDefine::TCP_CMD_HEART, nullptr);
}

bool EDTcpClient::EDBeginSend(std::uint16_t mainCmd, std::uint16_t subCmd, const Value& msg) {
  KQ_PATCHABLE(bool, this, mainCmd, subCmd, msg);
  // The shared_ptr keeps the connection alive through Send, even if another thread resets the
  // client meanwhile.
  const std::shared_ptr<Connection> connection = Current();
  if (connection && connection->isUp) return Send(*connection, mainCmd, subCmd, msg);

  const char* const refusal = "EDBeginSend: 不满足条件：workStream != null && workStream.CanWrite";
  if (connection) {
    // A connection that is still being set up counts as not ready too: sending on it ends the
    // attempt and reports onDisconnected.
    safeDisconnected(*connection, refusal);
  } else {
    Log::Error(refusal);
  }
  return false;
}

bool EDTcpClient::Send(Connection& connection, std::uint16_t mainCmd, std::uint16_t subCmd,
                       const Value& msg) {
  try {
    const Payload payload(KQJson::Serialize(msg));
    if (payload.incompressible)
      Log::Warning("警告：压缩后比原字符串还长，使用原字符串，不压缩！原字符串：{}", payload.text);
    // Measured after compression: the text as it travels may have up to 81920 - 16 = 81904 bytes.
    if (!payload.Fits()) {
      Log::Error("error! 发送数据超长， 长度:{}", payload.FrameLength());
      return false;
    }
    connection.socket.Write(WriteFrame(mainCmd, subCmd, payload));
    return true;
  } catch (const std::exception& error) {
    // Unlike a frame that is too long, an exception while serializing or writing ends the
    // connection.
    safeDisconnected(connection, fmt::format("EDBeginSend: {}", error.what()));
    return false;
  }
}

void EDTcpClient::FailToConnect(Connection& connection, const std::string& errmsg) {
  // Retire returns true at most once for a connection. If a read error and a failed send come
  // together, the owner hears of the first alone.
  if (!Retire(connection)) return;
  Log::Error("EDTcpClient:{}", errmsg);
  connection.onConnectRst(connection.id, false);
}

void EDTcpClient::safeDisconnected(Connection& connection, const std::string& msg) {
  if (!Retire(connection)) return;
  Log::Error(msg);
  connection.onDisconnected(connection.id, msg);
}

std::shared_ptr<EDTcpClient::Connection> EDTcpClient::Current() const {
  const std::lock_guard hold(_lock);
  return _connection;
}

// The caller must hold a shared_ptr to the connection, because clearing `_connection` may drop the
// last other one.
bool EDTcpClient::Retire(Connection& connection) {
  const std::lock_guard hold(_lock);
  connection.isUp = false;
  // Fine under the lock, as Close merely sets a flag and posts the rest.
  connection.socket.Close();
  // An old connection that fails late is closed, but the newer one in `_connection` stays.
  if (_connection.get() != &connection) return false;
  _connection = nullptr;
  return true;
}

void EDTcpClient::Reset() {
  KQ_PATCHABLE(void, this);
  Log::Info("call Reset()");
  if (const std::shared_ptr<Connection> connection = Current()) Retire(*connection);
}

void EDTcpClient::DestroyThis() {
  KQ_PATCHABLE(void, this);
  Log::Info("DestroyThis!");
  Reset();
}

void EDTcpClient::RunTime(int increaseTimeMS) {
  KQ_PATCHABLE(void, this, increaseTimeMS);
  // 0 stands for "no heartbeat yet" and must stay 0 until one arrives. After that 5000 and a frame
  // of 16 ms give 5016.
  if (_serverTime != 0) _serverTime += increaseTimeMS;
}

std::int64_t EDTcpClient::ServerTime() const {
  KQ_PATCHABLE(std::int64_t, this);
  return _serverTime;
}

bool EDTcpClient::isConnected() const {
  KQ_PATCHABLE(bool, this);
  // Another thread may replace `_connection`, so the pointer is read under the lock.
  const std::lock_guard hold(_lock);
  return _connection && _connection->isUp;
}

KQ_DESCRIBE(TcpReadData) {
  type.Constructor<std::uint16_t, std::uint16_t, std::optional<std::string>, int>(
      {"mainCmd", "subCmd", "data", "recvTick"});
  type.Field("mainCmd", &TcpReadData::mainCmd);
  type.Field("subCmd", &TcpReadData::subCmd);
  type.Field("data", &TcpReadData::data);
  type.Field("recvTick", &TcpReadData::recvTick);
}

// For patches. Connecting is left out, because hot code must not be called on the I/O thread.
KQ_DESCRIBE(EDTcpClient) {
  type.Method("EDBeginSend", &EDTcpClient::EDBeginSend, {"mainCmd", "subCmd", "msg"});
  type.Method("Reset", &EDTcpClient::Reset);
  type.Method("DestroyThis", &EDTcpClient::DestroyThis);
  type.Method("RunTime", &EDTcpClient::RunTime, {"increaseTimeMS"});
  type.Property("ServerTime", &EDTcpClient::ServerTime);
  type.Property("isConnected", &EDTcpClient::isConnected);
}

}  // namespace kq
