/*
 * Passes the push host, port, device id and logon command to the current Android activity as one
 * string.
 */
#include "net/push_manager.h"

#include "core/platform/device_info.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/android_bridge.h"

namespace kq {

void PushManager::RestartService(const std::string& pushHost, int pushPort, const std::string& rpcCmdLogon) {
  KQ_PATCHABLE(void, pushHost, pushPort, rpcCmdLogon);
  // For host "push", port 9000, device "d1" and command "logon" this gives
  // "ip:push,port:9000,deviceId:d1,rpcCmdLogon:logon".
  const std::string parameters = fmt::format("ip:{},port:{},deviceId:{},rpcCmdLogon:{}", pushHost, pushPort,
                                             KQUtils::DeviceInfo().deviceId, rpcCmdLogon);
  Guarded([&] {
    Log::Info("call RestartService");
    const std::shared_ptr<AndroidObject> activity = AndroidBridge::Current().CurrentActivity();
    // Without this check the next line would dereference a null pointer; the error ends in Guarded
    // instead.
    if (!activity) throw Error("RestartService needs an Android activity, and there is none");
    activity->Call("RestartService", {parameters});
  });
}

KQ_DESCRIBE(PushManager) {
  type.Method("RestartService", &PushManager::RestartService, {"pushHost", "pushPort", "rpcCmdLogon"});
}

}  // namespace kq
