/*
 * Connects the client to the Java class of its channel and answers questions about the device.
 * Calls go out through the two _CallSdkApi methods, which look up the class name in the build
 * settings each time. Replies come in as JSON through OnExtendFuncCall, which checks them and
 * passes them to OnGetCAID, or as a map through OnGetPushToken. What they bring is cached for the
 * getters to return.
 */
#include "account/platform/login_channel.h"

#include <csignal>

#include "core/json/kq_json.h"
#include "core/platform/kq_util_platform.h"
#include "core/text/text_form.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"

namespace kq {
namespace {

bool IsIos() {
  return KQUtilPlatform::OSPlatform() == KQOSPlatform::IOS;
}

}  // namespace

std::shared_ptr<LoginTavrineNoHot> LoginTavrineNoHot::inst() {
  KQ_PATCHABLE(std::shared_ptr<LoginTavrineNoHot>);
  // Created on the first call and kept until the program ends; callers share the one object.
  static const auto instance = std::make_shared<LoginTavrineNoHot>();
  return instance;
}

std::string LoginTavrineNoHot::MainJavaClass() {
  KQ_PATCHABLE(std::string);
  return BuildSettings::Current().channelJavaClass;
}

void LoginTavrineNoHot::SetMainJavaClass(const std::string& value) {
  KQ_PATCHABLE(void, value);
  BuildSettings::Current().channelJavaClass = value;
}

std::string LoginTavrineNoHot::PushToken() {
  KQ_PATCHABLE(std::string);
  return _pushToken;
}

void LoginTavrineNoHot::SetPushToken(const std::string& value) {
  KQ_PATCHABLE(void, value);
  _pushToken = value;
}

// Editions "2" and "3" have project ids of their own; any other value falls back to the general
// one.
std::string LoginTavrineNoHot::ProjectId() {
  KQ_PATCHABLE(std::string);
  const BuildSettings& settings = BuildSettings::Current();
  if (Oversea == "2") return settings.channelProjectIdOversea2;
  if (Oversea == "3") return settings.channelProjectIdOversea3;
  return settings.channelProjectId;
}

// A separate setting from ProjectId. The event log sends it as the project of each record.
std::string LoginTavrineNoHot::ReturnID() {
  KQ_PATCHABLE(std::string);
  return BuildSettings::Current().channelProjectLabel;
}

void LoginTavrineNoHot::_CallSdkApi(const std::string& apiName, const std::vector<Any>& args) {
  KQ_PATCHABLE(void, apiName, args);
  KQUtils::AndroidCallStatic(MainJavaClass(), apiName, args);
}

// Unlike _CallSdkApi, this opens the class through the bridge itself and hands back what the Java
// method returns.
Any LoginTavrineNoHot::_CallSdkApiWithReturn(const std::string& apiName, const std::vector<Any>& args) {
  KQ_PATCHABLE(Any, apiName, args);
  return AndroidBridge::Current().OpenClass(MainJavaClass())->Call(apiName, args);
}

void LoginTavrineNoHot::InitWebView() {
  KQ_PATCHABLE(void);
  _CallSdkApi("initWebView");
}

void LoginTavrineNoHot::ShowReview() {
  KQ_PATCHABLE(void);
  _CallSdkApi("showReview");
}

// Returns whatever is cached at this moment, which may be empty. OnGetCAID stores the value when a
// successful reply arrives.
std::string LoginTavrineNoHot::CAID() {
  KQ_PATCHABLE(std::string);
  if (cAID.empty()) GetCAID(false);
  return cAID;
}

void LoginTavrineNoHot::GetCAID(bool needRetry) {
  KQ_PATCHABLE(void, needRetry);
}

// Accepts only replies whose methodId is getDeviceCAID. Text that is not JSON and replies to other
// methods end here without changing anything.
void LoginTavrineNoHot::OnExtendFuncCall(const std::string& jsonStr) {
  KQ_PATCHABLE(void, jsonStr);
  Value reply;
  if (!Guarded([&] { reply = KQJson::Deserialize(jsonStr); })) return;
  if (reply.Get("methodId") != Value("getDeviceCAID")) return;

  const Value& code = reply.Get("errorCode");
  // The range is tested before the cast below because narrowing could turn an error into success:
  // 4294967296 cut to 32 bits is 0, the code for success. Here it is logged as a bad reply
  // instead.
  if (!code.IsInteger() || !std::in_range<int>(code.AsInteger()) || !reply.Find("message") ||
      !reply.Find("caid"))
    return Log::Error("getDeviceCAID: the reply needs an integer errorCode, a message and a caid");
  OnGetCAID(static_cast<int>(code.AsInteger()), TextOf(reply.Get("message")), TextOf(reply.Get("caid")));
}

// Code 0 stores the value. Any other code is logged and leaves the cached one untouched.
void LoginTavrineNoHot::OnGetCAID(int code, const std::string& message, const std::string& caid) {
  KQ_PATCHABLE(void, code, message, caid);
  if (code == 0) {
    cAID = caid;
    return;
  }
  Log::Error("getDeviceCAID error, code: {},message: {}", code, message);
  // The flag is cleared as it is read, so setting it once allows one further request and repeated
  // failures cannot loop.
  if (std::exchange(needRetryReqCAID, false)) GetCAID(false);
}

void LoginTavrineNoHot::OnGetPushToken(const ValueMap& dataDic) {
  KQ_PATCHABLE(void, dataDic);
  const Value* token = dataDic.Find("token");
  // A reply without a token keeps the earlier token.
  if (!token) return Log::Error("OnGetPushToken: the reply has no token");
  SetPushToken(TextOf(*token));
}

// A fixed answer, the same on every device. The oaid in the event log comes from the Android
// activity and not from here.
std::string LoginTavrineNoHot::GetOAID() {
  KQ_PATCHABLE(std::string);
  return {};
}

std::string LoginTavrineNoHot::GetTransId() {
  KQ_PATCHABLE(std::string);
  return {};
}

std::string LoginTavrineNoHot::GetImei() {
  KQ_PATCHABLE(std::string);
  return {};
}

bool LoginTavrineNoHot::GetNetWork() {
  KQ_PATCHABLE(bool);
  return false;
}

// The iOS simulator reports the processor architecture of its host as the model, which is what the
// two names match. Other platforms always get false; the event log's is_emulator uses a test of
// its own.
bool LoginTavrineNoHot::CheckIsEmulator() {
  KQ_PATCHABLE(bool);
  const std::string& model = Device::Current().model;
  return IsIos() && (model == "i386" || model == "x86_64");
}

// Joins six parts with '#' in a fixed order: name, model, processor, core count, megahertz and
// graphics. On iOS the name is always "Apple". The parts are not escaped, so a '#' inside one
// would shift the rest for a reader that splits the text.
std::string LoginTavrineNoHot::GetDeviceInfo() {
  KQ_PATCHABLE(std::string);
  const Device& device = Device::Current();
  return fmt::format("{}#{}#{}#{}#{}#{}", IsIos() ? "Apple" : device.name, device.model, device.processor,
                     device.processorCount, device.processorMegahertz, device.graphicsName);
}

void LoginTavrineNoHot::ForceExit() {
  KQ_PATCHABLE(void);
  // SIGKILL cannot be caught, so the process ends here without destructors or exit handlers;
  // whatever must survive has to be saved before the call. The lines below run only when the
  // signal could not be raised, and then ask for an ordinary quit.
  if (std::raise(SIGKILL) == 0) return;
  Log::Warning(KQUtils::GetStackTrace());
  Application::Quit();
}

// The string names are what callers by name use, so they have to stay in step with the signatures.
// Properties given a second function can also be set through it.
KQ_DESCRIBE(LoginTavrineNoHot) {
  using Channel = LoginTavrineNoHot;
  type.Property("inst", &Channel::inst);
  type.Property("Oversea", &Channel::Oversea);
  type.Property("cAID", &Channel::cAID);
  type.Property("needRetryReqCAID", &Channel::needRetryReqCAID);
  type.Property("MainJavaClass", &Channel::MainJavaClass, &Channel::SetMainJavaClass);
  type.Property("PushToken", &Channel::PushToken, &Channel::SetPushToken);
  type.Property("ProjectId", &Channel::ProjectId);
  type.Property("CAID", &Channel::CAID);
  type.Method("ReturnID", &Channel::ReturnID);
  type.Method("_CallSdkApi", &Channel::_CallSdkApi, {"apiName", "args"}).Variadic();
  type.Method("_CallSdkApiWithReturn", &Channel::_CallSdkApiWithReturn, {"apiName", "args"}).Variadic();
  type.Method("InitWebView", &Channel::InitWebView);
  type.Method("ShowReview", &Channel::ShowReview);
  type.Method("GetCAID", &Channel::GetCAID, {"needRetry"});
  type.Method("OnExtendFuncCall", &Channel::OnExtendFuncCall, {"jsonStr"});
  type.Method("OnGetCAID", &Channel::OnGetCAID, {"code", "message", "caid"});
  type.Method("OnGetPushToken", &Channel::OnGetPushToken, {"dataDic"});
  type.Method("GetOAID", &Channel::GetOAID);
  type.Method("GetTransId", &Channel::GetTransId);
  type.Method("GetImei", &Channel::GetImei);
  type.Method("GetNetWork", &Channel::GetNetWork);
  type.Method("CheckIsEmulator", &Channel::CheckIsEmulator);
  type.Method("GetDeviceInfo", &Channel::GetDeviceInfo);
  type.Method("ForceExit", &Channel::ForceExit);
}

}  // namespace kq
