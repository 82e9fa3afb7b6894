#pragma once

#include "net/rpc/rpc_client_base.h"
#include "net/rpc/rpc_common.h"

namespace kq {

/// JSON RPC as one HTTP POST a call, for when there is no game connection.
///
/// A transfer that fails is repeated every two seconds for as long as it takes, unless the caller has given
/// an `onPostError`. A repetition that finds the client reset fails with "ERROR: HAVE NOT INIT".
class RpcHttpClient : public RpcClientBase {
 public:
  using CallBackShowUI = Callback<"RpcHttpClient.CallBackShowUI", WaitId(const std::string&), "sValue">;
  using CallBackHideUI = Callback<"RpcHttpClient.CallBackHideUI", void(const WaitId&), "uiUUID">;

  static Ref<RpcHttpClient> inst();

  RpcHttpClient();

  /// Begins with a Reset, so SetupUid comes after it.
  void Init(std::shared_ptr<ConnHttpData> httpCData, std::string language);
  void Reset();
  void SetupUid(const std::string& uid, const std::string& token, const std::string& language);
  void SetupRpcHttpWaitUI(CallBackShowUI onShowInfo, CallBackHideUI onHideInfo);

  std::shared_ptr<ConnHttpData> HttpCData() const;
  void SetHttpCData(std::shared_ptr<ConnHttpData> value);
  std::string Uid() const;
  void SetUid(std::string value);
  std::string Token() const;
  void SetToken(std::string value);

  void RpcHttp(const std::string& rpcCmd, const Value& data, KQCallBackobject cbSuccuss,
               KQCallBackString cbError = nullptr);
  /// With the wait indicator.
  void RpcHttpWait(const std::string& rpcCmd, const Value& data, KQCallBackobject cbSuccuss,
                   KQCallBackString cbError = nullptr, KQCallBackVoid onPostError = nullptr);
  void RpcHttpWithoutBack(const std::string& rpcCmd, const Value& data);

  /// The three steps of every call: refusing, the indicator, the transfer. Mind the order of the flags.
  void Http(const std::string& rpcCmd, const Value& data, bool needWait, bool needBack,
            KQCallBackobject cbSuccuss, KQCallBackString cbError, KQCallBackVoid onPostError);
  void HttpDealUI(const std::string& rpcCmd, const Value& data, bool needBack, bool needWait,
                  KQCallBackobject cbSuccuss, KQCallBackString cbError, KQCallBackVoid onPostError);
  void HttpBase(bool needBack, const std::string& rpcCmd, const Value& data, KQCallBackobject cbSuccuss,
                KQCallBackString cbError, KQCallBackVoid onPostError);

  /// In game time.
  void DelayCall(float delaySeconds, KQCallBackVoid cb);

 private:
  std::shared_ptr<ConnHttpData> _httpCData;
};

}  // namespace kq
