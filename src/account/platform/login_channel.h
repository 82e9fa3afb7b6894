#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/kq.h"

namespace kq {

/// The client's side of the publisher's login channel, an SDK that lives in an Android class.
class LoginTavrineNoHot {
 public:
  static std::shared_ptr<LoginTavrineNoHot> inst();

  /// The channel's region, set by hot code: "2" and "3" are overseas.
  static inline std::string Oversea = "0";
  /// The advertising id, once the channel has reported it.
  static inline std::string cAID;
  static inline bool needRetryReqCAID = false;

  static std::string MainJavaClass();
  static void SetMainJavaClass(const std::string& value);
  static std::string PushToken();
  static void SetPushToken(const std::string& value);

  static std::string ProjectId();
  /// What the event log calls the project.
  static std::string ReturnID();

  /// Static calls on MainJavaClass. What the bridge throws is passed on. Games call both by these names.
  // NOLINTNEXTLINE(bugprone-reserved-identifier): a name games call
  static void _CallSdkApi(const std::string& apiName, const std::vector<Any>& args = {});
  // NOLINTNEXTLINE(bugprone-reserved-identifier): a name games call
  static Any _CallSdkApiWithReturn(const std::string& apiName, const std::vector<Any>& args = {});
  static void InitWebView();
  static void ShowReview();

  /// Asks for the id if there is none yet, without waiting for it.
  static std::string CAID();
  /// This edition's channel has no such request, and reports the id unasked.
  static void GetCAID(bool needRetry);

  /// The channel's replies. One that is malformed is logged and changes nothing.
  static void OnExtendFuncCall(const std::string& jsonStr);
  static void OnGetCAID(int code, const std::string& message, const std::string& caid);
  static void OnGetPushToken(const ValueMap& dataDic);

  // This edition's channel has no answer to these.
  static std::string GetOAID();
  static std::string GetTransId();
  static std::string GetImei();
  static bool GetNetWork();

  static bool CheckIsEmulator();
  /// Maker or name, model, processor, cores, megahertz and graphics device, with "#" between them.
  static std::string GetDeviceInfo();
  /// Ends the process at once, saving nothing.
  static void ForceExit();

 private:
  static inline std::string _pushToken;
};

}  // namespace kq
