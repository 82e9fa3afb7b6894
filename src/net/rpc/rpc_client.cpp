/*
 * Runs the connection side of the RPC client. CreateTcpClient resets the client and hands the TCP
 * manager a set of callbacks; connects, losses and reconnects then come back through
 * HandleConnected, HandleDisconnected and HandleReconnected, which keep the connected flag, the
 * wait indicator and the request sweep in step. Reset undoes this and also forgets the user, so
 * SetupUid has to follow CreateTcpClient, while the hooks from SetupWaitUI survive. The
 * description at the end registers the members by name.
 */
#include "net/rpc/rpc_client.h"

#include "core/utils/kq_utils.h"
#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/scene_object.h"

namespace kq {

// The reference is kept between calls, so callers share one persistent object. Another is created
// only when that reference tests false.
Ref<RpcClient> RpcClient::inst() {
  KQ_PATCHABLE(Ref<RpcClient>);
  Ref<RpcClient>& instance = Immortal<Ref<RpcClient>>();
  if (!instance) instance = CreatePersistent<RpcClient>("RpcClient");
  return instance;
}

// Only the manager is destroyed here. Reset is not called, so pending requests are not ended by
// this step.
void RpcClient::OnDestroy() {
  KQ_PATCHABLE(void, this);
  if (_tcpM) _tcpM->DestroyThis();
}

void RpcClient::CreateTcpClient(std::string ip, int port, const std::string& lang, KQCallBackCommon cbSuccess,
                                KQCallBackString cbError, const std::string& optIp, int optPort) {
  KQ_PATCHABLE(void, this, ip, port, lang, cbSuccess, cbError, optIp, optPort);
  KQUtils::Assert(port != 0, "error port 0");
  // Must come before the assignments below, because it clears the connection data and the language
  // as well as the uid and token.
  Reset();
  _connData = std::make_shared<ConnData>(ConnData{ip, port});
  _language = lang;
  // Reset leaves the connection indicator alone, so one still showing for the previous connection
  // is closed here.
  HideConnectionIndicator();

  // The client's own state is updated first, so `cbSuccess` already finds the reached address in
  // CData and the sweep started.
  const auto connected = [this, cbSuccess](const std::string& realIp, const Value& realPortObj) {
    HandleConnected(realIp, realPortObj);
    cbSuccess(realIp, realPortObj);
  };
  _tcpM = EDTcpClientManager::CreateTcpClient(
      Object(), "RPC_CLIENT", ip, port, {this, connected}, {this, &RpcClient::HandleDisconnected},
      {this, &RpcClient::HandleReconnected}, {this, &RpcClient::HandleResponse},
      {this, &RpcClient::HandleBroadcast}, {this, &RpcClient::HandleServerRequest}, optIp, optPort);
}

void RpcClient::HandleConnected(const std::string& realIp, const Value& realPortObj) {
  KQ_PATCHABLE(void, this, realIp, realPortObj);
  _isDisconnected = false;
  // Written through the shared pointer, so whoever already holds the object from CData sees the
  // change: a holder that read port 7000 reads 7001 once that is the port reached. After SetCData
  // with null there is nothing to update.
  if (_connData) *_connData = {realIp, static_cast<int>(realPortObj.AsInteger())};
  HideConnectionIndicator();
  // The old sweep is stopped before its handle is overwritten; otherwise two sweeps could run over
  // the same requests. HandleReconnected starts none, so this one carries on across a loss.
  _manageRequests.Stop();
  _manageRequests = StartRoutine(BeginManageRequest());
  // Stays true when the connection is lost later; ResetIdentity or the setter clears it.
  _isInitSuccuss = true;
}

void RpcClient::HandleDisconnected(const std::string& ip, const Value& portObj) {
  KQ_PATCHABLE(void, this, ip, portObj);
  // Set before the event is raised, so its listeners already see isConnected return false.
  _isDisconnected = true;
  // This runs for each failed attempt, but the show hook is called only while no usable id is
  // held. If it returns "a1" on the first of three failures, it is called once; if it returns a
  // null or empty id, it is called again on the next failure.
  if (!_uuidForWaitConn || _uuidForWaitConn->empty()) _uuidForWaitConn = SafeCallShowInfo("");
  OnDisconnected.Raise(ip, portObj);
}

void RpcClient::HandleReconnected() {
  KQ_PATCHABLE(void, this);
  _isDisconnected = false;
  HideConnectionIndicator();
  OnReconnected.Raise();
}

void RpcClient::HideConnectionIndicator() {
  KQ_PATCHABLE(void, this);
  // The id is taken out before the hook runs, so a hook that throws cannot leave an old id behind,
  // which would keep HandleDisconnected from showing the indicator again. With no indicator
  // showing, the hook gets a null id.
  Guarded([this] { SafeCallHideInfo(std::exchange(_uuidForWaitConn, std::nullopt)); });
}

// Only stores the values and sends nothing. A non-empty token is enough to make IsVerified true.
void RpcClient::SetupUid(const std::string& uid, const std::string& token, int checkInterval,
                         int checkTimeout, int timeZoneOffset) {
  KQ_PATCHABLE(void, this, uid, token, checkInterval, checkTimeout, timeZoneOffset);
  _uid = uid;
  _token = token;
  _checkInterval = checkInterval;
  _checkTimeout = checkTimeout;
  _timeZoneOffset = timeZoneOffset;
}

// Replaces all four hooks at once, so leaving out `onPauseUI` or `onContinueUI` clears one that
// was set earlier.
void RpcClient::SetupWaitUI(CallBackShowUI onShowUI, CallBackHideUI onHideUI, Action<> onPauseUI,
                            Action<> onContinueUI) {
  KQ_PATCHABLE(void, this, onShowUI, onHideUI, onPauseUI, onContinueUI);
  _onShowInfo = onShowUI;
  _onHideInfo = onHideUI;
  _onPauseUI = std::move(onPauseUI);
  _onContinueUI = std::move(onContinueUI);
}

void RpcClient::Reset() {
  KQ_PATCHABLE(void, this);
  ResetIdentity();
  _connData = nullptr;
  _manageRequests.Stop();
  // The member is given up before the manager is destroyed, and before the hooks of the dropped
  // requests run below.
  if (const Ref<EDTcpClientManager> manager = std::move(_tcpM)) manager->DestroyThis();

  // The requests are copied and the table emptied before any hook runs. A hide hook that sends a
  // new request therefore does not lose it to the clear.
  const std::vector<Request> dropped = PendingRequests();
  _dicRequest.clear();
  // Passing no error callback is what makes these requests end silently; only their wait
  // indicators are closed.
  for (const Request& request : dropped) ProcessResult(request->rpcCmd, request->waitUUID, nullptr, "");
}

void RpcClient::Disconnect() {
  KQ_PATCHABLE(void, this);
  if (_tcpM) _tcpM->Disconnect();
}

void RpcClient::PauseReconnect() {
  KQ_PATCHABLE(void, this);
  // Called even when there is no manager, so the UI hook does not depend on a connection having
  // been created.
  _onPauseUI();
  if (_tcpM) _tcpM->PauseReconnecting();
}

void RpcClient::ContinueReconnect() {
  KQ_PATCHABLE(void, this);
  _onContinueUI();
  if (_tcpM) _tcpM->ContinueReconnect();
}

// Both the manager and the client's own flag must agree. Reset leaves `_isDisconnected` as it was,
// but the missing manager already makes this false, and the next HandleConnected clears the flag.
bool RpcClient::isConnected() const {
  KQ_PATCHABLE(bool, this);
  return _tcpM && _tcpM->IsConnected() && !_isDisconnected;
}

bool RpcClient::IsVerified() const {
  KQ_PATCHABLE(bool, this);
  return !_token.empty();
}

// Gives the live object, not a copy, so changes made through it are seen by the client. It is null
// between Reset and the next CreateTcpClient, unless SetCData fills it.
std::shared_ptr<ConnData> RpcClient::CData() const {
  KQ_PATCHABLE(std::shared_ptr<ConnData>, this);
  return _connData;
}

void RpcClient::SetCData(std::shared_ptr<ConnData> value) {
  KQ_PATCHABLE(void, this, value);
  _connData = std::move(value);
}

int RpcClient::TimeZoneOffset() const {
  KQ_PATCHABLE(int, this);
  return _timeZoneOffset;
}

std::int64_t RpcClient::ServerTimeMS() const {
  KQ_PATCHABLE(std::int64_t, this);
  // Without a manager, as after Reset, the clock reads 0 too.
  return _tcpM ? _tcpM->ServerTime() : 0;
}

std::int64_t RpcClient::ServerTime() const {
  KQ_PATCHABLE(std::int64_t, this);
  // Integer division drops the fraction: 1999 ms gives 1 s.
  return ServerTimeMS() / 1000;
}

// The default arguments are written out again here, apart from those in the header. A changed
// default, such as the `checkTimeout` of 8, has to be changed in both places.
KQ_DESCRIBE(RpcClient) {
  using C = RpcClient;
  type.Base<RpcClientBase>();
  type.Property("inst", &C::inst);
  type.Property("SESSION_EXPIRED", &C::SESSION_EXPIRED);
  type.Property("SIGN_ERROR", &C::SIGN_ERROR);
  type.Property("isConnected", &C::isConnected);
  type.Property("IsVerified", &C::IsVerified);
  type.Property("CData", &C::CData, &C::SetCData);
  type.Property("TimeZoneOffset", &C::TimeZoneOffset);
  type.Property("ServerTimeMS", &C::ServerTimeMS);
  type.Property("ServerTime", &C::ServerTime);
  type.Event("OnDisconnected", &C::OnDisconnected);
  type.Event("OnReconnected", &C::OnReconnected);
  type.Event("OnSpecialError", &C::OnSpecialError);
  type.Event("OnRpcBackWithObjData", &C::OnRpcBackWithObjData);

  const Parameter cbError{"cbError", nullptr};
  type.Method("CreateTcpClient", &C::CreateTcpClient,
              {"ip", "port", "lang", "cbSuccess", cbError, {"optIp", ""}, {"optPort", 0}});
  type.Method("SetupUid", &C::SetupUid,
              {"uid", "token", {"checkInterval", 1}, {"checkTimeout", 8}, {"timeZoneOffset", 0}});
  type.Method("SetupWaitUI", &C::SetupWaitUI,
              {"onShowUI", "onHideUI", {"onPauseUI", nullptr}, {"onContinueUI", nullptr}});
  type.Method("Reset", &C::Reset);
  type.Method("Disconnect", &C::Disconnect);
  type.Method("PauseReconnect", &C::PauseReconnect);
  type.Method("ContinueReconnect", &C::ContinueReconnect);

  type.Method("Rpc", &C::Rpc, {"rpcCmd", "data", "cbSuccuss", cbError});
  type.Method("RpcWait", &C::RpcWait, {"rpcCmd", "data", "cbSuccuss", cbError});
  type.Method("RpcWithTimeout", &C::RpcWithTimeout,
              {"rpcCmd", "data", "isWait", "timeoutMS", "cbSuccuss", cbError});
  type.Method("RpcWithoutBack", &C::RpcWithoutBack, {"rpcCmd", "data"});
  type.Method("RpcTcp", &C::RpcTcp,
              {"rpcCmd", "data", "needBack", "needWait", "options", "cbSuccuss", "cbError"});
  // RpcShard has two signatures, so each has to be picked by its parameter types; its plain
  // address would be ambiguous. As in the header, only the one without `needBack` may omit
  // `cbError`.
  type.Method("RpcShard",
              Overload<const C::Command&, Value, KQCallBackobject, KQCallBackString>(&C::RpcShard),
              {"rpcCmd", "data", "cbSuccuss", cbError});
  type.Method("RpcShard",
              Overload<const C::Command&, Value, bool, KQCallBackobject, KQCallBackString>(&C::RpcShard),
              {"rpcCmd", "data", "needBack", "cbSuccuss", "cbError"});
  type.Method("RpcShardWithoutBack", &C::RpcShardWithoutBack, {"rpcCmd", "data"});
  type.Method("GetIsRuningRequest", &C::GetIsRuningRequest);
  type.Method("ProcessSpecialError", &C::ProcessSpecialError, {"errmsg"});
  type.Method("BeginManageRequest", &C::BeginManageRequest);
  type.Method("HandleResponse", &C::HandleResponse, {"readData"});

  type.Method("On", &C::On, {"cmd", "cbReadBroadCast", "obj"});
  type.Method("RemoveOn", &C::RemoveOn, {"cmd", "obj"});
  type.Method("OnServerRequest", &C::OnServerRequest, {"cmd", "cbReadBroadCast"});
  type.Method("RemoveOnServerRequest", &C::RemoveOnServerRequest, {"cmd"});
  type.Method("HandleBroadcast", &C::HandleBroadcast, {"readData"});
  type.Method("HandleServerRequest", &C::HandleServerRequest, {"readData"});
}

}  // namespace kq
