#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/callback.h"
#include "engine/base/value.h"
#include "net/tcp/frame.h"

namespace kq {

/// One received frame.
struct TcpReadData {
  std::uint16_t mainCmd = 0;
  std::uint16_t subCmd = 0;
  /// None for a compressed payload that is no zlib stream.
  std::optional<std::string> data;
  /// KQUtils::Tick when the frame's last byte was read.
  int recvTick = 0;
};

using OnEDTcpClientConnectRst =
    Callback<"OnEDTcpClientConnectRst", void(const std::string&, bool), "connectionId, succuss">;
using OnEDTcpClientRead =
    Callback<"OnEDTcpClientRead", void(const std::string&, TcpReadData), "connectionId, readData">;
using OnEDTcpClientDisConnected =
    Callback<"OnEDTcpClientDisConnected", void(const std::string&, const std::string&),
             "connectionId, errmsg">;

/// The socket end of the game connection: it frames messages, answers heartbeats and keeps the server's
/// clock.
///
/// Make it with std::make_shared. The callbacks get the id of their own connection. They run on the I/O
/// thread, or on the caller's for a failure that is known at once, and never under the client's lock. So they
/// must have no engine object as their owner, and one may still be running when Reset returns.
class EDTcpClient : public std::enable_shared_from_this<EDTcpClient> {
 public:
  /// Drops any connection, looks the host up (which blocks) and starts connecting. Returns the new id.
  std::string EDBeginConnect(const std::string& ip, int port, OnEDTcpClientConnectRst onConnectRst,
                             OnEDTcpClientRead onRead, OnEDTcpClientDisConnected onDisconnected);

  /// True when the frame has been queued. One that is too long is refused, and the connection stays up.
  bool EDBeginSend(std::uint16_t mainCmd, std::uint16_t subCmd, const Value& msg);

  /// Closes the connection without a report. The server's clock runs on.
  void Reset();
  void DestroyThis();

  void RunTime(int increaseTimeMS);
  /// Milliseconds; 0 before the first heartbeat.
  std::int64_t ServerTime() const;
  bool isConnected() const;

 private:
  /// One attempt with all that belongs to it, so that a late completion can only ever end its own.
  struct Connection;

  std::shared_ptr<Connection> Current() const;
  /// False when it is not the current one any more, and nobody is to hear of it.
  bool Retire(Connection& connection);

  void Open(const std::shared_ptr<Connection>& connection, const std::string& ip, int port);
  bool Send(Connection& connection, std::uint16_t mainCmd, std::uint16_t subCmd, const Value& msg);
  void ConnectCallback(Connection& connection, const std::string& error);
  void TCPReadCallBack(Connection& connection, ByteView bytes);
  void AnswerHeartbeat(Connection& connection, const std::string& clock);
  void FailToConnect(Connection& connection, const std::string& errmsg);
  void safeDisconnected(Connection& connection, const std::string& msg);

  mutable std::mutex _lock;
  std::shared_ptr<Connection> _connection;
  std::atomic<std::int64_t> _serverTime = 0;
  /// Only the I/O thread touches it.
  FrameReader _reader;
};

}  // namespace kq
