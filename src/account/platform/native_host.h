#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/callbacks.h"
#include "engine/scene/component.h"

namespace kq {

/// What the native host sends. Only the low 8 bits of a message's number count.
enum class InterOpCommand : std::uint8_t {
  InitCallBack = 0,
  LoginCallBack = 1,
  CheckReputationCallBack = 3,
  ReputationCallBack = 4,
  Failed = 255,
};

/// Exchanges numbered texts with the store's native host, the shared library "InterOp". The link is made on
/// first use and stays. The library exports
///
///     typedef char* (*MessageOp)(int32_t messageID, const char* message);
///     MessageOp InitForV3D(MessageOp toClient);
///
/// Texts are UTF-8 or null. An answer comes from malloc, and its receiver frees it.
class InterOp {
 public:
  using Message = std::optional<std::string>;
  using MessageOpData = Callback<"InterOp.MessageOpData", Message(int, const Message&), "messageID, message">;

  /// The handler is called on the library's threads.
  static void Init(MessageOpData onReceivedMessage);
  static Message Fun_CallBack(int messageID, const Message& message);
  /// Without a library this warns and gives none.
  static Message SendMessageToNative(int messageID, const Message& message);
};

/// Carries the native host's messages to the main thread and on to the UWPHelper.
class V_Main final : public Component {
 public:
  /// The first that started.
  static inline Ref<V_Main> Instance;

  /// For any thread.
  static InterOp::Message Fun_OnReceiveNativeMessage(int messageID, const InterOp::Message& message);
  static std::string F_ReceiveFromNative(const std::string& message, KQCallBackString callBackVoid);

  void F_GetAppVersion();
  void F_GetAppVersion_TestOtherThread();
  void F_CallNative();

 private:
  void OnStart() override;
  static void Receive(int messageID, const std::string& message);
};

/// The store's login and rating prompt. Answers are heard from the frame after the first use of Instance.
class UWPHelper final : public Component {
 public:
  static Ref<UWPHelper> Instance();
  void Init();

  /// The callbacks replace those of an earlier login.
  void LoginUWP(KQCallBackString logon3RdSuccess, KQCallBackString fLoginFailed);
  /// An empty text means failure; any other is the player's credential.
  void LoginUWPCallBack(const std::string& message);
  void LoginUWPSuccess();
  void LoginUWPFailed();

  void CheckReputation();
  void CheckReputationCallBack(const std::string& message);
  void Reputation();
  void ReputationCallBack(const std::string& message);

 private:
  static inline Ref<UWPHelper> _instance;
  KQCallBackString _logon3RdSuccess;
  KQCallBackString _fLoginFailed;
};

}  // namespace kq
