#pragma once

#include <optional>
#include <string>

#include "core/callbacks.h"
#include "engine/scene/component.h"

// The places where other editions join a provider's sign-in. No provider is part of this one, so they never
// fail and never call back; hot code that is shared between editions finds its calls all the same.

namespace kq {

class KQSDK_Apple final : public Component {
 public:
  static void Init();
  static void DoLogin(KQCallBackStrStrStr callback);
  static bool IsEnable();

  static inline std::optional<std::string> lastLoginUserId;

 private:
  void OnWake() override;

  static inline Ref<KQSDK_Apple> _inst;
  static inline KQCallBackStrStrStr _callback;
};

class KQSDK_Facebook {
 public:
  static void InitFacebook(KQCallBackVoid callback);
  static void OnFBInitComplete();
  static void Login(KQCallBackStrStrStr fSuccess, KQCallBackString fFailed);
  static void LogOut();

  static inline std::optional<std::string> lastLoginUserId;

 private:
  static inline KQCallBackVoid _callbackInitFB;
};

class LoginGoogleHelper final : public Component {
 public:
  void Init(const std::string& webClientId);
  void OnSignIn(KQCallBackStrStrStr fSuccess, KQCallBackString fFailed, KQCallBackVoid fCancel);
  void OnSignOut();
  void OnDisconnect();
  void OnSignInSilently();
  void OnGamesSignIn();

  static inline Ref<LoginGoogleHelper> Inst;

 private:
  KQCallBackStrStrStr _fSuccess;
  KQCallBackString _fFailed;
  KQCallBackVoid _fCancel;
};

}  // namespace kq
