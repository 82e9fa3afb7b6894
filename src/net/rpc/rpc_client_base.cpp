/*
 * Keeps the user's identity, calls the wait indicator hooks and holds callbacks back for the test
 * delay. A delayed callback goes from judgeTestDelay into `_delayed`, and the routine that OnStart
 * begins calls UpdateIgnoreTimeScale once a frame to run those that are due. Until the component
 * has started, queued callbacks wait unless UpdateIgnoreTimeScale is called directly.
 */
#include "net/rpc/rpc_client_base.h"

#include "core/platform/kq_util_platform.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

bool RpcClientBase::IsInitSuccuss() const {
  KQ_PATCHABLE(bool, this);
  return _isInitSuccuss;
}

void RpcClientBase::SetIsInitSuccuss(bool value) {
  KQ_PATCHABLE(void, this, value);
  _isInitSuccuss = value;
}

std::string RpcClientBase::Language() const {
  KQ_PATCHABLE(std::string, this);
  return _language;
}

void RpcClientBase::SetLanguage(std::string value) {
  KQ_PATCHABLE(void, this, value);
  _language = std::move(value);
}

void RpcClientBase::ClearUid() {
  KQ_PATCHABLE(void, this);
  _uid.clear();
  _token.clear();
}

// Goes further than ClearUid, which keeps the language and the initialised flag.
void RpcClientBase::ResetIdentity() {
  KQ_PATCHABLE(void, this);
  _isInitSuccuss = false;
  _language.clear();
  ClearUid();
}

RpcClientBase::WaitId RpcClientBase::SafeCallShowInfo(const std::string& info) {
  KQ_PATCHABLE(WaitId, this, info);
  if (!_onShowInfo && KQUtilPlatform::IsEditor()) Log::Info("网络提示信息：{}", info);
  // The id the hook returns is what the caller must later give to SafeCallHideInfo to end this
  // showing.
  return _onShowInfo(info);
}

void RpcClientBase::SafeCallHideInfo(const WaitId& alertUUID) {
  KQ_PATCHABLE(void, this, alertUUID);
  if (!_onHideInfo && KQUtilPlatform::IsEditor())
    Log::Info("隐藏提示信息，alertUUID：{}", alertUUID.value_or(""));
  _onHideInfo(alertUUID);
}

void RpcClientBase::ProcessResult(const std::string& rpcCmd, const WaitId& internelWaitUUID,
                                  const KQCallBackString& cbError, const std::string& cbErrorMsg) {
  KQ_PATCHABLE(void, this, rpcCmd, internelWaitUUID, cbError, cbErrorMsg);
  // A broken indicator must not cost a request its callback.
  if (internelWaitUUID) Guarded([&] { SafeCallHideInfo(internelWaitUUID); });
  // Caught here so that a caller ending several requests in a loop, as RpcClient::Reset does, goes
  // on to the next one.
  try {
    cbError(cbErrorMsg);
  } catch (const std::exception& error) {
    Log::Error("【ERROR】请检查此命令的失败逻辑处理：{}，失败回调的逻辑处理出错：{}", rpcCmd, error.what());
  }
}

float RpcClientBase::TestDelay() const {
  KQ_PATCHABLE(float, this);
  return _testDelay;
}

void RpcClientBase::SetTestDelay(float seconds) {
  KQ_PATCHABLE(void, this, seconds);
  _testDelay = seconds;
}

void RpcClientBase::judgeTestDelay(KQCallBackVoid cb) {
  KQ_PATCHABLE(void, this, cb);
  // With a delay of zero or less `cb` runs inside this call and its exceptions reach the caller;
  // those of a queued one are logged instead.
  if (_testDelay > 0) return DelayCallback(std::move(cb));
  cb();
}

void RpcClientBase::DelayCallback(KQCallBackVoid callback) {
  KQ_PATCHABLE(void, this, callback);
  // Stores when the wait began, not when it ends, so a change of the delay also applies to entries
  // already queued.
  _delayed.push_back({KQUtils::Tick(), std::move(callback)});
}

void RpcClientBase::UpdateIgnoreTimeScale() {
  KQ_PATCHABLE(void, this);
  if (_delayed.empty()) return;
  // Ticks are milliseconds. With a delay of 0.5 s at tick 10000 the limit is 9500: an entry begun
  // at 9500 runs now, one begun at 9501 waits. Setting the delay to 0 releases everything at the
  // next pass.
  const double latestDue = KQUtils::Tick() - double{_testDelay * 1000};
  // Taken out first, since a callback may queue another.
  std::vector<KQCallBackVoid> due;
  // The loop walks the old list while entries still waiting go back into the emptied `_delayed`,
  // in their old order.
  for (Delayed& entry : std::exchange(_delayed, {})) {
    if (entry.beginTick <= latestDue) {
      due.push_back(std::move(entry.callback));
    } else {
      _delayed.push_back(std::move(entry));
    }
  }
  for (const KQCallBackVoid& callback : due) {
    // Each callback has its own try, because the rest have already left the queue and would be
    // lost if one exception ended the loop.
    try {
      callback();
    } catch (const std::exception& error) {
      Log::Error("{}{}", _delayedFailure, error.what());
    }
  }
}

void RpcClientBase::OnStart() {
  KQ_PATCHABLE(void, this);
  StartRoutine(DrainDelayed());
}

Routine RpcClientBase::DrainDelayed() {
  KQ_PATCHABLE_ROUTINE(this);
  for (;;) {
    UpdateIgnoreTimeScale();
    // Gives control back until the next frame; without it the endless loop would never return.
    co_await NextFrame{};
  }
}

KQ_DESCRIBE(RpcClientBase) {
  using Base = RpcClientBase;
  type.Base<Component>();
  type.Property("IsInitSuccuss", &Base::IsInitSuccuss, &Base::SetIsInitSuccuss);
  type.Property("Language", &Base::Language, &Base::SetLanguage);
  type.Property("TestDelay", &Base::TestDelay, &Base::SetTestDelay);
  type.Method("ClearUid", &Base::ClearUid);
  type.Method("SafeCallShowInfo", &Base::SafeCallShowInfo, {"info"});
  type.Method("SafeCallHideInfo", &Base::SafeCallHideInfo, {"alertUUID"});
  type.Method("ProcessResult", &Base::ProcessResult, {"rpcCmd", "internelWaitUUID", "cbError", "cbErrorMsg"});
  type.Method("judgeTestDelay", &Base::judgeTestDelay, {"cb"});
  type.Method("DelayCallback", &Base::DelayCallback, {"callback"});
  type.Method("UpdateIgnoreTimeScale", &Base::UpdateIgnoreTimeScale);
}

}  // namespace kq
