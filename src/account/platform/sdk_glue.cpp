#include "account/platform/sdk_glue.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene_object.h"

namespace kq {

Ref<CommonSDKInterface> CommonSDKInterface::inst() {
  KQ_PATCHABLE(Ref<CommonSDKInterface>);
  if (!_inst) _inst = CreatePersistent<CommonSDKInterface>("CommonSDKInterface");
  return _inst;
}

void CommonSDKInterface::Listen(const std::string& flag, KQCallBackString callback) {
  KQ_PATCHABLE(void, this, flag, callback);
  _callbacks.Set(flag, std::move(callback));
}

void CommonSDKInterface::OnReceiveMessage(const std::string& paramStr) {
  KQ_PATCHABLE(void, this, paramStr);
  Log::Info("CommonSDKInterface Receive Msg: {}", paramStr);
  Dispatch(paramStr);
}

void CommonSDKInterface::OnSdkMsgCallback(const std::string& paramStr) {
  KQ_PATCHABLE(void, this, paramStr);
  Log::Info("OnSdkMsgCallback Receive Msg: {}", paramStr);
  Dispatch(paramStr);
}

void CommonSDKInterface::Dispatch(const std::string& message) {
  KQ_PATCHABLE(void, this, message);
  // A copy, since a listener may call Listen.
  for (const auto& [flag, callback] : OrderedMap(_callbacks)) callback(message);
}

KQ_DESCRIBE(CommonSDKInterface) {
  type.Base<Component>();
  type.Property("inst", &CommonSDKInterface::inst);
  type.Method("Listen", &CommonSDKInterface::Listen, {"flag", "callback"});
  type.Method("OnReceiveMessage", &CommonSDKInterface::OnReceiveMessage, {"paramStr"});
  type.Method("OnSdkMsgCallback", &CommonSDKInterface::OnSdkMsgCallback, {"paramStr"});
}

Ref<OpenURLHelper> OpenURLHelper::Instance() {
  KQ_PATCHABLE(Ref<OpenURLHelper>);
  if (!_instance) _instance = CreatePersistent<OpenURLHelper>("OpenURLHelper");
  return _instance;
}

void OpenURLHelper::SendOpenURL(const std::string& url) {
  KQ_PATCHABLE(void, this, url);
  UrlOpener::Open(url);
}

KQ_DESCRIBE(OpenURLHelper) {
  type.Base<Component>();
  type.Property("Instance", &OpenURLHelper::Instance);
  type.Method("SendOpenURL", &OpenURLHelper::SendOpenURL, {"url"});
}

Ref<AppsFlyerManager> AppsFlyerManager::Instance() {
  KQ_PATCHABLE(Ref<AppsFlyerManager>);
  return _instance;
}

void AppsFlyerManager::OnWake() {
  KQ_PATCHABLE(void, this);
  _instance = this;
  Object().KeepAcrossLoads();
}

KQ_DESCRIBE(AppsFlyerManager) {
  type.Base<Component>();
  type.Property("Instance", &AppsFlyerManager::Instance);
}

Ref<BDASignalHelper> BDASignalHelper::Instance() {
  KQ_PATCHABLE(Ref<BDASignalHelper>);
  if (!_instance) {
    _instance = CreatePersistent<BDASignalHelper>("BDASignalHelper");
    _instance->Init();
  }
  return _instance;
}

void BDASignalHelper::Init() {
  KQ_PATCHABLE(void, this);
}

void BDASignalHelper::SendEnableSendEvents() {
  KQ_PATCHABLE(void, this);
}

void BDASignalHelper::SendPlayerRegister(const std::string& uid) {
  KQ_PATCHABLE(void, this, uid);
}

void BDASignalHelper::SendOpenAppStore(const std::string& appid) {
  KQ_PATCHABLE(void, this, appid);
}

KQ_DESCRIBE(BDASignalHelper) {
  type.Base<Component>();
  type.Property("Instance", &BDASignalHelper::Instance);
  type.Method("Init", &BDASignalHelper::Init);
  type.Method("SendEnableSendEvents", &BDASignalHelper::SendEnableSendEvents);
  type.Method("SendPlayerRegister", &BDASignalHelper::SendPlayerRegister, {"uid"});
  type.Method("SendOpenAppStore", &BDASignalHelper::SendOpenAppStore, {"appid"});
}

}  // namespace kq
