#include "account/platform/login_providers.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

void KQSDK_Apple::OnWake() {
  KQ_PATCHABLE(void, this);
  _inst = this;
}

void KQSDK_Apple::Init() {
  KQ_PATCHABLE(void);
}

void KQSDK_Apple::DoLogin(KQCallBackStrStrStr callback) {
  KQ_PATCHABLE(void, callback);
  _callback = std::move(callback);
}

bool KQSDK_Apple::IsEnable() {
  KQ_PATCHABLE(bool);
  return false;
}

KQ_DESCRIBE(KQSDK_Apple) {
  type.Base<Component>();
  type.Property("lastLoginUserId", &KQSDK_Apple::lastLoginUserId);
  type.Method("Init", &KQSDK_Apple::Init);
  type.Method("DoLogin", &KQSDK_Apple::DoLogin, {"callback"});
  type.Method("IsEnable", &KQSDK_Apple::IsEnable);
}

void KQSDK_Facebook::InitFacebook(KQCallBackVoid callback) {
  KQ_PATCHABLE(void, callback);
  _callbackInitFB = std::move(callback);
}

void KQSDK_Facebook::OnFBInitComplete() {
  KQ_PATCHABLE(void);
}

void KQSDK_Facebook::Login(KQCallBackStrStrStr fSuccess, KQCallBackString fFailed) {
  KQ_PATCHABLE(void, fSuccess, fFailed);
}

void KQSDK_Facebook::LogOut() {
  KQ_PATCHABLE(void);
}

KQ_DESCRIBE(KQSDK_Facebook) {
  type.Property("lastLoginUserId", &KQSDK_Facebook::lastLoginUserId);
  type.Method("InitFacebook", &KQSDK_Facebook::InitFacebook, {"callback"});
  type.Method("OnFBInitComplete", &KQSDK_Facebook::OnFBInitComplete);
  type.Method("Login", &KQSDK_Facebook::Login, {"fSuccess", "fFailed"});
  type.Method("LogOut", &KQSDK_Facebook::LogOut);
}

void LoginGoogleHelper::Init(const std::string& webClientId) {
  KQ_PATCHABLE(void, this, webClientId);
}

void LoginGoogleHelper::OnSignIn(KQCallBackStrStrStr fSuccess, KQCallBackString fFailed,
                                 KQCallBackVoid fCancel) {
  KQ_PATCHABLE(void, this, fSuccess, fFailed, fCancel);
  _fSuccess = std::move(fSuccess);
  _fFailed = std::move(fFailed);
  _fCancel = std::move(fCancel);
  Log::Info("Calling SignIn");
}

void LoginGoogleHelper::OnSignOut() {
  KQ_PATCHABLE(void, this);
  Log::Info("Calling SignOut");
}

void LoginGoogleHelper::OnDisconnect() {
  KQ_PATCHABLE(void, this);
  Log::Info("Calling Disconnect");
}

void LoginGoogleHelper::OnSignInSilently() {
  KQ_PATCHABLE(void, this);
  Log::Error("Calling SignIn Silently");
}

void LoginGoogleHelper::OnGamesSignIn() {
  KQ_PATCHABLE(void, this);
  Log::Error("Calling Games SignIn");
}

KQ_DESCRIBE(LoginGoogleHelper) {
  type.Base<Component>();
  type.Property("Inst", &LoginGoogleHelper::Inst);
  type.Method("Init", &LoginGoogleHelper::Init, {"webClientId"});
  type.Method("OnSignIn", &LoginGoogleHelper::OnSignIn, {"fSuccess", "fFailed", "fCancel"});
  type.Method("OnSignOut", &LoginGoogleHelper::OnSignOut);
  type.Method("OnDisconnect", &LoginGoogleHelper::OnDisconnect);
  type.Method("OnSignInSilently", &LoginGoogleHelper::OnSignInSilently);
  type.Method("OnGamesSignIn", &LoginGoogleHelper::OnGamesSignIn);
}

}  // namespace kq
