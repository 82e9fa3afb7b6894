#pragma once

#include <unordered_map>

#include "engine/base/event.h"
#include "net/rpc/rpc_client_base.h"
#include "net/rpc/rpc_common.h"
#include "net/rpc/rpc_request.h"
#include "net/tcp/tcp_client_manager.h"

namespace kq {

/// JSON RPC over the game connection: requests, broadcasts and the server's own requests.
///
/// A request ends in exactly one of three ways: its success callback, its error callback, or silently, by
/// Reset. A refusal calls the error callback before the call returns, and gives null.
class RpcClient : public RpcClientBase {
 public:
  using CallBackShowUI = Callback<"RpcClient.CallBackShowUI", WaitId(const std::string&), "sValue">;
  using CallBackHideUI = Callback<"RpcClient.CallBackHideUI", void(const WaitId&), "uiUUID">;
  /// A dotted path, the target server first. An absent one is refused.
  using Command = std::optional<std::string>;
  using Request = std::shared_ptr<RpcRequest>;

  /// The error texts that raise OnSpecialError, besides "TAVRINE_SAME_ID".
  static inline std::string SESSION_EXPIRED = "SESSION_EXPIRED";
  static inline std::string SIGN_ERROR = "SIGN_ERROR";

  static Ref<RpcClient> inst();

  RpcClient() : RpcClientBase("UpdateIgnoreTimeScale: ") {}

  /// Each failed attempt and each loss, with the host and the port.
  EventOf<KQCallBackCommon> OnDisconnected;
  EventOf<KQCallBackVoid> OnReconnected;
  EventOf<RpcCommon::CallBackSpecialError> OnSpecialError;
  /// The data of each successful response and each observed broadcast, before its own callbacks get it.
  EventOf<RpcCommon::KQCallBackCheckData> OnRpcBackWithObjData;

  // The connection (rpc_client.cpp).

  /// Resets the client and connects, for as long as it takes. So `cbError` is never called: listen to
  /// OnDisconnected. `cbSuccess` gets the host and the port that were reached.
  void CreateTcpClient(std::string ip, int port, const std::string& lang, KQCallBackCommon cbSuccess,
                       KQCallBackString cbError = nullptr, const std::string& optIp = {}, int optPort = 0);
  /// Every `checkInterval` seconds, the requests older than `checkTimeout` seconds fail.
  void SetupUid(const std::string& uid, const std::string& token, int checkInterval = 1, int checkTimeout = 8,
                int timeZoneOffset = 0);
  void SetupWaitUI(CallBackShowUI onShowUI, CallBackHideUI onHideUI, Action<> onPauseUI = nullptr,
                   Action<> onContinueUI = nullptr);
  /// Drops the connection, the user and the pending requests. Observers, handlers and hooks stay.
  void Reset();
  /// As if the connection had been lost; a reconnect follows.
  void Disconnect();
  void PauseReconnect();
  void ContinueReconnect();

  bool isConnected() const;
  bool IsVerified() const;
  std::shared_ptr<ConnData> CData() const;
  void SetCData(std::shared_ptr<ConnData> value);
  int TimeZoneOffset() const;
  /// The server's clock; 0 before the first heartbeat.
  std::int64_t ServerTimeMS() const;
  std::int64_t ServerTime() const;

  // Requests (rpc_client_requests.cpp).

  Request Rpc(const Command& rpcCmd, Value data, KQCallBackobject cbSuccuss,
              KQCallBackString cbError = nullptr);
  /// With the wait indicator.
  Request RpcWait(const Command& rpcCmd, Value data, KQCallBackobject cbSuccuss,
                  KQCallBackString cbError = nullptr);
  Request RpcWithTimeout(const Command& rpcCmd, Value data, bool isWait, int timeoutMS,
                         KQCallBackobject cbSuccuss, KQCallBackString cbError = nullptr);
  Request RpcWithoutBack(const Command& rpcCmd, Value data);
  Request RpcTcp(const Command& rpcCmd, Value data, bool needBack, bool needWait,
                 std::optional<ValueMap> options, KQCallBackobject cbSuccuss, KQCallBackString cbError);

  /// For data that may not fit one frame, which then goes in pieces. In that case a command of fewer than
  /// three segments throws an ArgumentError.
  void RpcShard(const Command& rpcCmd, Value data, bool needBack, KQCallBackobject cbSuccuss,
                KQCallBackString cbError);
  void RpcShard(const Command& rpcCmd, Value data, KQCallBackobject cbSuccuss, KQCallBackString cbError);
  void RpcShardWithoutBack(const Command& rpcCmd, Value data);

  /// How many requests are waiting for a response.
  int GetIsRuningRequest() const;
  void ProcessSpecialError(const std::string& errmsg);
  /// The sweep that fails overdue requests, and all of them while the connection is down.
  Routine BeginManageRequest();
  void HandleResponse(const TcpReadData& readData);

  // What the server sends by itself (rpc_client_listeners.cpp).

  /// An owner has one callback for a broadcast. It may be any object but null.
  void On(const std::string& cmd, KQCallBackobject cbReadBroadCast, const Any& obj);
  void RemoveOn(const std::string& cmd, const Any& obj);
  /// A command has one handler, which may reply at any later time.
  void OnServerRequest(const std::string& cmd, RpcCommon::CallbackObjectAndCallBackCommon cbReadBroadCast);
  void RemoveOnServerRequest(const std::string& cmd);
  void HandleBroadcast(const TcpReadData& readData);
  void HandleServerRequest(const TcpReadData& readData);

 protected:
  void OnDestroy() override;

 private:
  struct Pending {
    Request request;
    /// Keeps the order of sending, which a hash table forgets.
    std::uint64_t number;
  };
  struct Observer;

  void HandleConnected(const std::string& realIp, const Value& realPortObj);
  void HandleDisconnected(const std::string& ip, const Value& portObj);
  void HandleReconnected();
  void HideConnectionIndicator();

  bool FitsOneFrame(const std::string& rpcCmd, const Value& data) const;
  /// The data of each shard.
  std::vector<Value> CutIntoShards(const std::string& shardCmd, const std::string& rpcCmd,
                                   std::string_view json) const;
  void DispatchResponse(const TcpReadData& readData);
  /// The pending requests, oldest first.
  std::vector<Request> PendingRequests() const;
  void FailOverdueRequests();
  void FailRequestsWhileDown();

  std::vector<std::shared_ptr<Observer>> ObserversOf(const std::string& cmd);
  std::shared_ptr<Observer> FindObserver(const std::string& cmd, const Any& owner);
  void DispatchBroadcast(const TcpReadData& readData);
  void DispatchServerRequest(const TcpReadData& readData);

  Ref<EDTcpClientManager> _tcpM;
  /// The sweep of the current connection, which ends with it.
  RoutineHandle _manageRequests;
  std::shared_ptr<ConnData> _connData;
  bool _isDisconnected = false;
  WaitId _uuidForWaitConn;
  Action<> _onPauseUI;
  Action<> _onContinueUI;
  int _checkInterval = 1;
  int _checkTimeout = 8;
  int _timeZoneOffset = 0;

  std::unordered_map<std::string, Pending> _dicRequest;
  std::uint64_t _requestsSent = 0;
  std::unordered_map<std::string, std::vector<std::shared_ptr<Observer>>> _dicBroadcastListener;
  std::unordered_map<std::string, RpcCommon::CallbackObjectAndCallBackCommon> _dicServerRequestListener;
};

}  // namespace kq
