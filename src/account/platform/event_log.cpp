/*
 * Reports start-up milestones to a log service as JSON. Each public Send method passes its type,
 * time key and title to SendEvent, which takes the shared device and client record, adds the
 * event's own fields, and hands the text to logSdkSender for posting. The boot has to set
 * `release` before the first event, since building the shared record calls it.
 */
#include "account/platform/event_log.h"

#include "account/platform/edition.h"
#include "account/platform/login_channel.h"
#include "core/http/kq_http_client.h"
#include "core/json/kq_json.h"
#include "core/settings/build_settings.h"
#include "core/time/kq_util_time.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace kq {
namespace {

/// Null where there is no activity. None, with an error logged, when the call fails.
std::optional<Value> AskActivity(const std::string& method) {
  std::optional<Value> answer;
  Guarded([&] {
    const auto text = KQUtils::AndroidCall<std::optional<std::string>>(method);
    answer = text ? Value(*text) : Value();
  });
  return answer;
}

// A failed call leaves its key out of the record. A missing or empty channel is sent as "-1",
// while a missing id is sent as null, so the three cases stay distinguishable.
void AddActivityFacts(ValueMap& record) {
  if (const auto channel = AskActivity("GetJuliangChannel"))
    record.Set("juliang_channel", channel->IsNull() || channel->AsText().empty() ? "-1" : *channel);
  if (const auto id = AskActivity("GetOAID")) record.Set("oaid", *id);
  if (const auto id = AskActivity("GetAndroidId")) record.Set("android_id", *id);
}

void SendEvent(const char* type, const char* timeKey, const char* title, const ValueMap& details = {}) {
  // Covers collecting, serialising and handing over, so no failure in these steps reaches the code
  // that reports the event.
  Guarded([&] {
    ValueMap record = LoginSendMessageNoHot::initSendDeviceInfo();
    record.Set("project", LoginTavrineNoHot::ReturnID());
    record.Set("type", type);
    // The key for the time differs by event: active_time, get_time or time. The value is sent as
    // text.
    record.Set(timeKey, std::to_string(KQUtilTime::TimeUnix()));
    for (const auto& [key, value] : details) record.Set(key, value);

    const std::string json = KQJson::Serialize(record);
    LoginSendMessageNoHot::logSdkSender(json);
    // Written once the record is handed over; it does not show that the service received it.
    Log::Info("___________________{}__________________{}", title, json);
  });
}

}  // namespace

void LoginSendMessageNoHot::SendActivationMessage() {
  KQ_PATCHABLE(void);
  SendEvent("Activation", "active_time", "发送激活日志");
}

// The cost goes out as a number: 350 adds cost_time 350 next to the time in get_time.
void LoginSendMessageNoHot::sendGetGateMessage(std::int64_t costTime) {
  KQ_PATCHABLE(void, costTime);
  SendEvent("GetGatejson", "get_time", "发送下载到入口文件日志", {{"cost_time", costTime}});
}

void LoginSendMessageNoHot::SendClickStartMessage() {
  KQ_PATCHABLE(void);
  SendEvent("ClickStart", "time", "发送点击Start日志");
}

// Collects the fields afresh for each event. `ip` is always empty and `op_system` always null, but
// both keys are present. The emulator flag goes by the processor type without regard to case:
// "x86_64" gives 1 and "ARM64" gives 0.
ValueMap LoginSendMessageNoHot::initSendDeviceInfo() {
  KQ_PATCHABLE(ValueMap);
  const DeviceInfo& device = KQUtils::DeviceInfo();
  const ClientRelease client = release();
  ValueMap record{{"device_id", device.deviceId},
                  {"device_model", device.deviceModel},
                  {"ip", ""},
                  {"os_name", device.deviceSystem},
                  {"network", device.netWork},
                  {"device_type", device.deviceType},
                  {"gMemory_size", device.graphicsMemorySize},
                  {"memory_size", device.memorySize},
                  {"op_system", nullptr},
                  {"proce_type", device.processorType},
                  {"is_emulator", text::Lower(device.processorType).starts_with("x86") ? 1 : 0},
                  {"app_channel", "KQSDK"},
                  {"product", client.productId}};
  AddActivityFacts(record);
  // Until the content versions are known the record has no app_ver at all. Afterwards, version
  // 1.2.0 with bundle 5, dll 3 and static library 1 gives "1.2.0r5-3-1".
  if (const auto& content = client.content) {
    record.Set("app_ver", fmt::format("{}r{}-{}-{}", client.version, content->bundleVer, content->dllVersion,
                                      content->staticLibVersion));
  }
  return record;
}

void LoginSendMessageNoHot::logSdkSender(const std::string& sendObject) {
  KQ_PATCHABLE(void, sendObject);
  const BuildSettings& settings = BuildSettings::Current();
  // Only "0" selects the domestic service; any other value, empty text included, goes overseas.
  // The path added below starts with a slash, so the base address should end without one.
  const std::string& base =
      LoginHelper::Oversea() == "0" ? settings.logServiceUrl : settings.overseasLogServiceUrl;
  KQHttpClient::GetInstance()->wwwPost(
      base + "/rpc/logic_client_log.write_log", sendObject, nullptr,
      [](const std::string& failure) { Log::Error("发送日志出现错误：{}", failure); });
}

KQ_DESCRIBE(LoginSendMessageNoHot) {
  type.Method("SendActivationMessage", &LoginSendMessageNoHot::SendActivationMessage);
  type.Method("sendGetGateMessage", &LoginSendMessageNoHot::sendGetGateMessage, {"costTime"});
  type.Method("SendClickStartMessage", &LoginSendMessageNoHot::SendClickStartMessage);
  type.Method("initSendDeviceInfo", &LoginSendMessageNoHot::initSendDeviceInfo);
  type.Method("logSdkSender", &LoginSendMessageNoHot::logSdkSender, {"sendObject"});
}

}  // namespace kq
