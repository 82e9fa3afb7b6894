#pragma once

#include "core/callbacks.h"
#include "engine/scene/component.h"
#include "net/tcp/tcp_client.h"

namespace kq {

/// Keeps one game connection alive, and brings what happens on the I/O thread to the main thread.
///
/// It reconnects after every failure or loss until DestroyThis. Once a frame it tells its owner of, in this
/// order: a connect, a failed connect, a loss, and the frames received.
class EDTcpClientManager : public Component {
 public:
  using CallBackTcpReadData =
      Callback<"EDTcpClientManager.CallBackTcpReadData", void(const TcpReadData&), "sValue">;

  /// One switch for all managers.
  static inline bool CanReconnct = true;

  /// Uses the manager of `goParent`, or of a new persistent object, and starts connecting. With an `optIp`,
  /// the first attempt goes there and decides which address is used for good. `onConnectedSuccuss` (the first
  /// success) and `onDisconnected` (each failure or loss) get the host and the port.
  static Ref<EDTcpClientManager> CreateTcpClient(
      Ref<SceneObject> goParent, const std::string& id, const std::string& ip, int port,
      KQCallBackCommon onConnectedSuccuss, KQCallBackCommon onDisconnected, KQCallBackVoid onReconnected,
      CallBackTcpReadData onRead, CallBackTcpReadData onBroadcastRead, CallBackTcpReadData onRequestClent,
      const std::string& optIp = {}, int optPort = 0);

  EDTcpClientManager();

  /// A frame is never kept for a later connection.
  bool Send(std::uint16_t mainCmd, std::uint16_t subCmd, const Value& msg);

  /// As if the connection had been lost: the owner hears of it at once, and a reconnect follows.
  void Disconnect();
  /// Holds the next reconnect, unless its interval has begun.
  void PauseReconnecting();
  void ContinueReconnect();
  /// Drops the connection, the callbacks and what is queued. The component can be used again.
  void DestroyThis();

  bool IsConnected() const;
  std::int64_t ServerTime() const;

  /// The pump.
  void UpdateIgnoreTimeScale();

 protected:
  void OnStart() override;

 private:
  struct Inbox;

  struct Address {
    std::string ip;
    int port = 0;
  };

  struct Owner {
    KQCallBackCommon onConnectedSuccuss;
    KQCallBackCommon onDisconnected;
    KQCallBackVoid onReconnected;
    CallBackTcpReadData onRead;
    CallBackTcpReadData onBroadcastRead;
    CallBackTcpReadData onRequestClent;
  };

  void BeginConnectWithTimeout();
  void DestroyTcpClient();
  Routine Pump();
  Routine TimeConnect(std::string connectionId);
  Routine WaitAndReconnect();

  void HandleConnected();
  void HandleLoss(bool whileConnecting);
  void HandleFrame(const TcpReadData& frame);

  std::shared_ptr<EDTcpClient> _tcp;
  /// Shared with the I/O thread, which may report after this component is gone.
  std::shared_ptr<Inbox> _inbox;
  /// Null while idle.
  std::shared_ptr<const Owner> _owner;
  Address _address;
  /// The main address, while the optional one is on trial.
  std::optional<Address> _fallback;
  bool _isFirstConnected = true;
  RoutineHandle _connectTimer;
  RoutineHandle _reconnectWait;
};

}  // namespace kq
