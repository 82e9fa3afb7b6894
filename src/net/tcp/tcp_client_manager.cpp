/*
 * Keeps a game connection alive for its owner and delivers its events from the frame loop. The
 * callbacks of EDTcpClient, which may run on the I/O thread, just record in the Inbox; Pump calls
 * UpdateIgnoreTimeScale each frame, which handles a connect, a failure, a loss and then the
 * frames, in that order. HandleLoss starts WaitAndReconnect, which leads back to
 * BeginConnectWithTimeout. One recursive lock guards the inboxes, and the connection id separates
 * current reports from stale ones. DestroyThis ends the cycle by dropping the owner.
 */
#include "net/tcp/tcp_client_manager.h"

#include "core/platform/kq_util_platform.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_object.h"

namespace kq {
namespace {

constexpr int kConnectTimeoutSeconds = 5;
constexpr float kReconnectSeconds = 1;

/// Guards every inbox. The pump holds it while the owner's callbacks run, and they may call the manager.
std::lock_guard<std::recursive_mutex> LockMessages() {
  struct Messages {
    std::recursive_mutex lock;
  };
  // The guard is built directly in the caller's variable, as it cannot be moved. The caller must
  // give it a name, or it unlocks at the end of the statement.
  return std::lock_guard(Immortal<Messages>().lock);
}

// An exception from one step is logged under its number, and the remaining steps of the frame
// still run.
template <class F>
void RunStep(int number, F step) {
  try {
    step();
  } catch (const std::exception& error) {
    Log::Error("{}error！ 逻辑处理失败: {}", number, error.what());
  }
}

}  // namespace

/// What has been reported since the last frame.
struct EDTcpClientManager::Inbox {
  void OnConnectRst(const std::string& id, bool succuss) {
    const auto hold = LockMessages();
    if (!IsCurrent(id, LogLevel::Error)) return;
    // The first outcome of an attempt wins. If the timer reports a failure after 5 seconds and the
    // connection succeeds after 6, the success is ignored.
    if (std::exchange(hasOutcome, true))
      return Log::Error("已经处理过连接失败的回调！可能是已经连接超时，超时后才连接成功，忽略！");
    (succuss ? connected : failed) = true;
  }

  void OnDisConnected(const std::string& id) {
    const auto hold = LockMessages();
    if (IsCurrent(id, LogLevel::Warning)) lost = true;
  }

  void OnRead(const std::string& id, TcpReadData frame) {
    const auto hold = LockMessages();
    if (IsCurrent(id, LogLevel::Error)) frames.push_back(std::move(frame));
  }

  bool IsCurrent(const std::string& id, LogLevel complaint) const {
    if (id == connectionId) return true;
    Log::Write(complaint, "收到网络回调，但不是属于当前连接，忽略！");
    return false;
  }

  void Clear() {
    const auto hold = LockMessages();
    // The id and `hasOutcome` are left alone, so reports of the same connection are still accepted
    // after a Clear.
    connected = failed = lost = false;
    frames.clear();
  }

  std::string connectionId;
  bool hasOutcome = false;
  bool connected = false;
  bool failed = false;
  bool lost = false;
  std::vector<TcpReadData> frames;
};

EDTcpClientManager::EDTcpClientManager() : _inbox(std::make_shared<Inbox>()) {}

Ref<EDTcpClientManager> EDTcpClientManager::CreateTcpClient(
    Ref<SceneObject> goParent, const std::string& id, const std::string& ip, int port,
    KQCallBackCommon onConnectedSuccuss, KQCallBackCommon onDisconnected, KQCallBackVoid onReconnected,
    CallBackTcpReadData onRead, CallBackTcpReadData onBroadcastRead, CallBackTcpReadData onRequestClent,
    const std::string& optIp, int optPort) {
  KQ_PATCHABLE(Ref<EDTcpClientManager>, goParent, id, ip, port, onConnectedSuccuss, onDisconnected,
               onReconnected, onRead, onBroadcastRead, onRequestClent, optIp, optPort);
  Ref<EDTcpClientManager> manager = goParent
                                        ? goParent->GetOrAddComponent<EDTcpClientManager>()
                                        : CreatePersistent<EDTcpClientManager>("EDTcpClientManager:" + id);
  // Shared by all managers: creating a client also lifts a pause that was set through another one.
  CanReconnct = true;
  manager->_address = {ip, port};
  manager->_fallback.reset();
  // The optional address is tried first and the regular one becomes the fallback. With ip "a" and
  // optIp "b", `_address` is b and `_fallback` is a.
  if (!optIp.empty()) manager->_fallback = std::exchange(manager->_address, {optIp, optPort});

  const auto hold = LockMessages();
  // A report that came after DestroyThis is not about the new connection.
  if (!manager->_owner) manager->_inbox->Clear();
  // A new object for each call, even with equal callbacks, because HandleLoss tells owners apart
  // by their pointer.
  manager->_owner = std::make_shared<Owner>(
      Owner{onConnectedSuccuss, onDisconnected, onReconnected, onRead, onBroadcastRead, onRequestClent});
  manager->BeginConnectWithTimeout();
  return manager;
}

void EDTcpClientManager::OnStart() {
  KQ_PATCHABLE(void, this);
  StartRoutine(Pump());
}

Routine EDTcpClientManager::Pump() {
  KQ_PATCHABLE_ROUTINE(this);
  for (;;) {
    UpdateIgnoreTimeScale();
    co_await NextFrame{};
  }
}

void EDTcpClientManager::BeginConnectWithTimeout() {
  KQ_PATCHABLE(void, this);
  // A reconnect uses the same client again, so the server's clock runs on. After DestroyTcpClient
  // there is none, and the new one starts at 0.
  if (!_tcp) _tcp = std::make_shared<EDTcpClient>();
  // Held until the id is stored, or a quick server's answer would be taken for a stale one.
  const auto hold = LockMessages();
  _inbox->hasOutcome = false;
  // The handlers hold the inbox and not the manager, so a late one on the I/O thread does not
  // touch a manager that is gone.
  _inbox->connectionId = _tcp->EDBeginConnect(
      _address.ip, _address.port,
      [inbox = _inbox](const std::string& id, bool succuss) { inbox->OnConnectRst(id, succuss); },
      [inbox = _inbox](const std::string& id, TcpReadData frame) { inbox->OnRead(id, std::move(frame)); },
      [inbox = _inbox](const std::string& id, const std::string&) { inbox->OnDisConnected(id); });
  // The old timer looks at the shared `hasOutcome` and would otherwise cut the new attempt short.
  _connectTimer.Stop();
  _connectTimer = StartRoutine(TimeConnect(_inbox->connectionId));
}

Routine EDTcpClientManager::TimeConnect(std::string connectionId) {
  KQ_PATCHABLE_ROUTINE(this, connectionId);
  co_await Seconds{kConnectTimeoutSeconds};
  const auto hold = LockMessages();
  if (!_inbox->hasOutcome) {
    Log::Error("EDTcpClientManager: 连接超时，大于{}秒", kConnectTimeoutSeconds);
    // Takes the same way as a real failure, so the pump treats both alike. The attempt itself is
    // closed by the Reset in the next EDBeginConnect.
    _inbox->OnConnectRst(connectionId, false);
  } else if (KQUtilPlatform::IsEditor()) {
    Log::Info("连接已经响应，删除连接超时计时器，连接ID：{}", connectionId);
  }
}

Routine EDTcpClientManager::WaitAndReconnect() {
  KQ_PATCHABLE_ROUTINE(this);
  Log::Warning("{}秒后重新连接...", kReconnectSeconds);
  while (!CanReconnct) co_await Seconds{0.1f};
  // This second begins after a pause has ended; it does not run during the pause.
  co_await Seconds{kReconnectSeconds};
  BeginConnectWithTimeout();
}

void EDTcpClientManager::UpdateIgnoreTimeScale() {
  KQ_PATCHABLE(void, this);
  // Cut to whole milliseconds: a frame of 0.0167 seconds adds 16. The next heartbeat sets the
  // clock anew.
  if (_tcp) _tcp->RunTime(static_cast<int>(Time::UnscaledDelta() * 1000));

  const auto hold = LockMessages();
  Inbox& inbox = *_inbox;
  // Without an owner there is nobody to tell, and the handlers below need one.
  if (!_owner) return inbox.Clear();
  // Each flag is cleared before its step, so a step that throws is not repeated in the next frame.
  // A callback that calls DestroyThis clears the later flags too, which keeps the following steps
  // from running without an owner.
  if (std::exchange(inbox.connected, false)) RunStep(1, [this] { HandleConnected(); });
  if (std::exchange(inbox.failed, false)) RunStep(2, [this] { HandleLoss(true); });
  if (std::exchange(inbox.lost, false)) RunStep(3, [this] { HandleLoss(false); });
  // By index and from a copy: a callback that calls DestroyThis empties the list, and so ends the walk.
  for (std::size_t i = 0; i < inbox.frames.size(); ++i) {
    const TcpReadData frame = std::move(inbox.frames[i]);
    RunStep(4, [&] { HandleFrame(frame); });
  }
  // The lock has been held since before the walk, so the I/O thread has added no frame that this
  // would lose.
  inbox.frames.clear();
}

void EDTcpClientManager::HandleConnected() {
  KQ_PATCHABLE(void, this);
  // This address works, so later losses go on trying it and do not switch.
  _fallback.reset();
  if (std::exchange(_isFirstConnected, false)) {
    // Copied because the callback may call DestroyThis, which empties `_address`.
    const Address address = _address;
    _owner->onConnectedSuccuss(address.ip, address.port);
  } else {
    _owner->onReconnected();
  }
}

void EDTcpClientManager::HandleLoss(bool whileConnecting) {
  KQ_PATCHABLE(void, this, whileConnecting);
  // Taken before the switch below, so the callback gets the address that failed and not the one to
  // be tried next.
  const Address address = _address;
  // The switch happens once. If b fails to connect, a takes its place, and further failures keep
  // trying a. Losing an established connection does not switch.
  if (whileConnecting && _fallback) _address = *std::exchange(_fallback, std::nullopt);
  // Also when the callback throws, but not when it has ended this connection or begun another.
  const std::shared_ptr<const Owner> owner = _owner;
  const ScopeExit reconnect([&] {
    if (_owner != owner || IsDying()) return;
    // A second loss during the wait starts the wait again and does not lead to two reconnects.
    _reconnectWait.Stop();
    _reconnectWait = StartRoutine(WaitAndReconnect());
  });
  // Called through the local copy, which keeps the callbacks alive if one of them calls
  // DestroyThis.
  owner->onDisconnected(address.ip, address.port);
}

void EDTcpClientManager::HandleFrame(const TcpReadData& frame) {
  KQ_PATCHABLE(void, this, frame);
  const bool isControl = frame.mainCmd == TcpDefine::TCP_MAIN_CMD_KN;
  if (isControl && frame.subCmd == TcpDefine::TCP_BROAD_CAST) return _owner->onBroadcastRead(frame);
  if (isControl && frame.subCmd == TcpDefine::TCP_REQUEST_CLIENT) return _owner->onRequestClent(frame);
  // Control frames with another sub-command come here as well. Heartbeats do not, as EDTcpClient
  // has answered them already.
  _owner->onRead(frame);
}

bool EDTcpClientManager::Send(std::uint16_t mainCmd, std::uint16_t subCmd, const Value& msg) {
  KQ_PATCHABLE(bool, this, mainCmd, subCmd, msg);
  // Checked first because EDBeginSend would end a connection that is still being set up.
  if (IsConnected()) return _tcp->EDBeginSend(mainCmd, subCmd, msg);
  Log::Error("SendString： 未连接");
  return false;
}

void EDTcpClientManager::DestroyTcpClient() {
  KQ_PATCHABLE(void, this);
  Log::Info("call DestroyTcpClient");
  // Moving empties `_tcp` before the client is shut down. From then on IsConnected is false and
  // ServerTime is 0, until BeginConnectWithTimeout makes a new client.
  if (const std::shared_ptr<EDTcpClient> tcp = std::move(_tcp)) tcp->DestroyThis();
}

void EDTcpClientManager::Disconnect() {
  KQ_PATCHABLE(void, this);
  DestroyTcpClient();
  // Closing the client makes no report, so the loss is told from here. A reconnect follows as
  // after any other loss; DestroyThis is the call that ends for good.
  if (_owner) HandleLoss(false);
}

void EDTcpClientManager::PauseReconnecting() {
  KQ_PATCHABLE(void, this);
  // Holds back just the waiting loop in WaitAndReconnect. A connection that is up stays up, and a
  // reconnect that is already in its final second still takes place.
  CanReconnct = false;
}

void EDTcpClientManager::ContinueReconnect() {
  KQ_PATCHABLE(void, this);
  CanReconnct = true;
}

void EDTcpClientManager::DestroyThis() {
  KQ_PATCHABLE(void, this);
  Log::Warning("销毁已有的TCP客户端管理器");
  _address = {};
  // The next successful connect is then reported as a first one, through onConnectedSuccuss and
  // not onReconnected.
  _isFirstConnected = true;
  _owner = nullptr;
  _inbox->Clear();
  DestroyTcpClient();
  // A wait left running would open a connection again, though the owner is gone.
  _reconnectWait.Stop();
}

bool EDTcpClientManager::IsConnected() const {
  KQ_PATCHABLE(bool, this);
  return _tcp && _tcp->isConnected();
}

std::int64_t EDTcpClientManager::ServerTime() const {
  KQ_PATCHABLE(std::int64_t, this);
  // No client gives the same 0 as a client that has had no heartbeat yet.
  return _tcp ? _tcp->ServerTime() : 0;
}

KQ_DESCRIBE(EDTcpClientManager) {
  using Manager = EDTcpClientManager;
  type.Base<Component>();
  type.Property("CanReconnct", &Manager::CanReconnct);
  type.Property("IsConnected", &Manager::IsConnected);
  type.Property("ServerTime", &Manager::ServerTime);
  type.Method("CreateTcpClient", &Manager::CreateTcpClient,
              {"goParent",
               "id",
               "ip",
               "port",
               "onConnectedSuccuss",
               "onDisconnected",
               "onReconnected",
               "onRead",
               "onBroadcastRead",
               "onRequestClent",
               {"optIp", ""},
               {"optPort", 0}});
  type.Method("Send", &Manager::Send, {"mainCmd", "subCmd", "msg"});
  type.Method("Disconnect", &Manager::Disconnect);
  type.Method("PauseReconnecting", &Manager::PauseReconnecting);
  type.Method("ContinueReconnect", &Manager::ContinueReconnect);
  type.Method("DestroyThis", &Manager::DestroyThis);
}

}  // namespace kq
