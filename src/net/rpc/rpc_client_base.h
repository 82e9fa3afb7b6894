#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "engine/scene/component.h"

namespace kq {

/// What the RPC clients of both transports have: the user, the wait indicator and the test delay.
class RpcClientBase : public Component {
 public:
  /// Names one showing of the wait indicator.
  using WaitId = std::optional<std::string>;

  bool IsInitSuccuss() const;
  void SetIsInitSuccuss(bool value);
  /// Written into every request.
  std::string Language() const;
  void SetLanguage(std::string value);
  void ClearUid();

  /// The client draws nothing itself: these call what its owner has set up. A hook may be given a null id.
  WaitId SafeCallShowInfo(const std::string& info);
  void SafeCallHideInfo(const WaitId& alertUUID);

  /// Ends a request's indicator, if it has one, and calls `cbError`. What either throws is logged.
  void ProcessResult(const std::string& rpcCmd, const WaitId& internelWaitUUID,
                     const KQCallBackString& cbError, const std::string& cbErrorMsg);

  /// Holds answers back by that many seconds, to try a game on a slow line.
  float TestDelay() const;
  void SetTestDelay(float seconds);
  /// Calls `cb` now, or queues it when there is a test delay.
  void judgeTestDelay(KQCallBackVoid cb);
  void DelayCallback(KQCallBackVoid callback);
  /// Calls what has waited long enough.
  void UpdateIgnoreTimeScale();

 protected:
  /// `delayedFailure` begins the log line for a delayed callback that throws.
  explicit RpcClientBase(const char* delayedFailure) : _delayedFailure(delayedFailure) {}

  void OnStart() override;

  /// Forgets the initialisation, the language and the user.
  void ResetIdentity();

  bool _isInitSuccuss = false;
  std::string _language;
  std::string _uid;
  std::string _token;
  Func<WaitId, const std::string&> _onShowInfo;
  Action<const WaitId&> _onHideInfo;

 private:
  struct Delayed {
    int beginTick;
    KQCallBackVoid callback;
  };

  Routine DrainDelayed();

  const char* _delayedFailure;
  float _testDelay = 0;
  std::vector<Delayed> _delayed;
};

}  // namespace kq
