#include "account/platform/native_host.h"

#include <cstring>
#include <mutex>

#include "account/platform/action_helper.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/native_library.h"
#include "engine/platform/work_queue.h"
#include "engine/scene/scene_object.h"

namespace kq {
namespace {

constexpr char kNoEntryPoint[] = "Not found native entry point of 'InitForV3D'";

// What the client asks of the host.
constexpr int kStartLogin = 1;
constexpr int kCheckReputation = 4;
constexpr int kShowReputation = 5;

using MessageOp = char* (*)(std::int32_t messageID, const char* message);

struct Receiver {
  std::mutex lock;
  InterOp::MessageOpData OnReceivedMessage;
};

InterOp::Message FromNative(const char* text) {
  return text ? InterOp::Message(text) : std::nullopt;
}

/// No exception may cross into the library.
char* CalledByNative(std::int32_t messageID, const char* message) {
  InterOp::Message answer;
  Guarded([&] { answer = InterOp::Fun_CallBack(messageID, FromNative(message)); });
  return answer ? strdup(answer->c_str()) : nullptr;
}

MessageOp Link() {
  const auto initialize =
      reinterpret_cast<MessageOp (*)(MessageOp)>(FindNativeFunction("InterOp", "InitForV3D"));
  const MessageOp toNative = initialize ? initialize(CalledByNative) : nullptr;
  if (!toNative) Log::Warning(kNoEntryPoint);
  return toNative;
}

MessageOp NativeDelegate() {
  static const MessageOp linked = Link();
  return linked;
}

KQCallBackString HandlerOf(InterOpCommand command) {
  switch (command) {
    case InterOpCommand::LoginCallBack:
      return {UWPHelper::Instance().Get(), &UWPHelper::LoginUWPCallBack};
    case InterOpCommand::CheckReputationCallBack:
      return {UWPHelper::Instance().Get(), &UWPHelper::CheckReputationCallBack};
    case InterOpCommand::ReputationCallBack:
      return {UWPHelper::Instance().Get(), &UWPHelper::ReputationCallBack};
    default:
      return nullptr;
  }
}

}  // namespace

void InterOp::Init(MessageOpData onReceivedMessage) {
  KQ_PATCHABLE(void, onReceivedMessage);
  NativeDelegate();
  Receiver& receiver = Immortal<Receiver>();
  const std::lock_guard hold(receiver.lock);
  receiver.OnReceivedMessage = std::move(onReceivedMessage);
}

InterOp::Message InterOp::Fun_CallBack(int messageID, const Message& message) {
  KQ_PATCHABLE(Message, messageID, message);
  Receiver& receiver = Immortal<Receiver>();
  std::unique_lock hold(receiver.lock);
  const MessageOpData handler = receiver.OnReceivedMessage;
  hold.unlock();
  return handler(messageID, message);
}

InterOp::Message InterOp::SendMessageToNative(int messageID, const Message& message) {
  KQ_PATCHABLE(Message, messageID, message);
  const MessageOp send = NativeDelegate();
  if (!send) {
    Log::Warning(kNoEntryPoint);
    return std::nullopt;
  }
  const std::unique_ptr<char, decltype(&std::free)> answer(
      send(messageID, message ? message->c_str() : nullptr), std::free);
  return FromNative(answer.get());
}

KQ_DESCRIBE(InterOp) {
  type.Method("SendMessageToNative", &InterOp::SendMessageToNative, {"messageID", "message"});
}

void V_Main::OnStart() {
  KQ_PATCHABLE(void, this);
  if (Instance) return;
  Instance = this;
  InterOp::Init(&V_Main::Fun_OnReceiveNativeMessage);
}

InterOp::Message V_Main::Fun_OnReceiveNativeMessage(int messageID, const InterOp::Message& message) {
  KQ_PATCHABLE(InterOp::Message, messageID, message);
  WorkQueue::Post([messageID, text = message.value_or("")] { Receive(messageID, text); });
  return std::nullopt;
}

void V_Main::Receive(int messageID, const std::string& message) {
  KQ_PATCHABLE(void, messageID, message);
  const auto command = static_cast<InterOpCommand>(static_cast<std::uint8_t>(messageID));
  const bool isCredential = command == InterOpCommand::LoginCallBack && !message.empty();
  Log::Error("messageID:{};message:{}", messageID, isCredential ? "***" : message);
  if (const KQCallBackString handler = HandlerOf(command)) F_ReceiveFromNative(message, handler);
}

std::string V_Main::F_ReceiveFromNative(const std::string& message, KQCallBackString callBackVoid) {
  KQ_PATCHABLE(std::string, message, callBackVoid);
  ActionHelper::Instance->QueueOnV3DThread([=](const Any&) { callBackVoid(message); }, nullptr);
  return {};
}

void V_Main::F_GetAppVersion() {
  KQ_PATCHABLE(void, this);
}

void V_Main::F_GetAppVersion_TestOtherThread() {
  KQ_PATCHABLE(void, this);
}

void V_Main::F_CallNative() {
  KQ_PATCHABLE(void, this);
}

KQ_DESCRIBE(V_Main) {
  type.Base<Component>();
  type.Property("Instance", &V_Main::Instance);
  type.Method("Fun_OnReceiveNativeMessage", &V_Main::Fun_OnReceiveNativeMessage, {"messageID", "message"})
      .AnyThread();
  type.Method("F_ReceiveFromNative", &V_Main::F_ReceiveFromNative, {"message", "callBackVoid"});
  type.Method("F_GetAppVersion", &V_Main::F_GetAppVersion);
  type.Method("F_GetAppVersion_TestOtherThread", &V_Main::F_GetAppVersion_TestOtherThread);
  type.Method("F_CallNative", &V_Main::F_CallNative);
}

Ref<UWPHelper> UWPHelper::Instance() {
  KQ_PATCHABLE(Ref<UWPHelper>);
  if (!_instance) {
    _instance = CreatePersistent<UWPHelper>("UWPHelper");
    _instance->Object().AddComponent<V_Main>();
    _instance->Object().AddComponent<ActionHelper>();
    _instance->Init();
  }
  return _instance;
}

void UWPHelper::Init() {
  KQ_PATCHABLE(void, this);
}

void UWPHelper::LoginUWP(KQCallBackString logon3RdSuccess, KQCallBackString fLoginFailed) {
  KQ_PATCHABLE(void, this, logon3RdSuccess, fLoginFailed);
  _logon3RdSuccess = std::move(logon3RdSuccess);
  _fLoginFailed = std::move(fLoginFailed);
  InterOp::SendMessageToNative(kStartLogin, std::nullopt);
}

void UWPHelper::LoginUWPCallBack(const std::string& message) {
  KQ_PATCHABLE(void, this, message);
  (message.empty() ? _fLoginFailed : _logon3RdSuccess)(message);
}

void UWPHelper::LoginUWPSuccess() {
  KQ_PATCHABLE(void, this);
}

void UWPHelper::LoginUWPFailed() {
  KQ_PATCHABLE(void, this);
}

void UWPHelper::CheckReputation() {
  KQ_PATCHABLE(void, this);
  InterOp::SendMessageToNative(kCheckReputation, std::nullopt);
}

void UWPHelper::CheckReputationCallBack(const std::string& message) {
  KQ_PATCHABLE(void, this, message);
}

void UWPHelper::Reputation() {
  KQ_PATCHABLE(void, this);
  InterOp::SendMessageToNative(kShowReputation, std::nullopt);
}

void UWPHelper::ReputationCallBack(const std::string& message) {
  KQ_PATCHABLE(void, this, message);
}

KQ_DESCRIBE(UWPHelper) {
  type.Base<Component>();
  type.Property("Instance", &UWPHelper::Instance);
  type.Method("Init", &UWPHelper::Init);
  type.Method("LoginUWP", &UWPHelper::LoginUWP, {"logon3RdSuccess", "fLoginFailed"});
  type.Method("LoginUWPCallBack", &UWPHelper::LoginUWPCallBack, {"message"});
  type.Method("LoginUWPSuccess", &UWPHelper::LoginUWPSuccess);
  type.Method("LoginUWPFailed", &UWPHelper::LoginUWPFailed);
  type.Method("CheckReputation", &UWPHelper::CheckReputation);
  type.Method("CheckReputationCallBack", &UWPHelper::CheckReputationCallBack, {"message"});
  type.Method("Reputation", &UWPHelper::Reputation);
  type.Method("ReputationCallBack", &UWPHelper::ReputationCallBack, {"message"});
}

}  // namespace kq
