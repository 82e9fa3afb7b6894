// The components of the scenes in which the SDK and the web panel can be tried by hand.

#include "account/kq_sdk.h"
#include "account/web_panel.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/ui/web/web_view.h"

namespace kq {
namespace {

// Builds a login callback that writes the outcome to the error log, success included. With code 0
// and uid "bob" the first label gives "LOGIN UID:bob"; any other code gives the second label and
// the reason, or the bare label if the reason is none. The lambda keeps the two pointers, not
// copies of the text, and may run after this returns, so pass string literals.
KQSDK::LogonCompletedDelegate LogOutcome(const char* success, const char* failure) {
  return [=](int code, const KQSDK::Text& why, const std::string& uid) {
    Log::Error(code == 0 ? success + uid : failure + why.value_or(""));
  };
}

}  // namespace

class KQSDKDemo final : public Component {
 public:
  void OnClickLogin();
  void OnClickLogout();
  void OnClickSwitch();
  void OnClickInitPush();

 private:
  void OnStart() override;
};

// The SDK must be initialised before a login button can work, since a login without an app id is
// refused.
void KQSDKDemo::OnStart() {
  KQ_PATCHABLE(void, this);
  KQSDK::Init("kqsdk_demo", "cn");
}

void KQSDKDemo::OnClickLogin() {
  KQ_PATCHABLE(void, this);
  KQSDK::Logon(false, LogOutcome("LOGIN UID:", "LOGON ERROR:"), nullptr);
}

void KQSDKDemo::OnClickLogout() {
  KQ_PATCHABLE(void, this);
  KQSDK::Logout();
}

void KQSDKDemo::OnClickSwitch() {
  KQ_PATCHABLE(void, this);
  KQSDK::Logon(true, LogOutcome("SWITCH TO UID:", "SWITCH ERROR:"), nullptr);
}

void KQSDKDemo::OnClickInitPush() {
  KQ_PATCHABLE(void, this);
}

KQ_DESCRIBE(KQSDKDemo) {
  type.Base<Component>();
  type.Method("OnClickLogin", &KQSDKDemo::OnClickLogin);
  type.Method("OnClickLogout", &KQSDKDemo::OnClickLogout);
  type.Method("OnClickSwitch", &KQSDKDemo::OnClickSwitch);
  type.Method("OnClickInitPush", &KQSDKDemo::OnClickInitPush);
}

class KQWebViewDemo final : public Component {
 public:
  // Nothing here sets it, so it stays empty unless it is filled in from outside.
  std::string pageToOpen;

 private:
  void OnStart() override;
};

void KQWebViewDemo::OnStart() {
  KQ_PATCHABLE(void, this);
  const Ref<KQWebViewInterface> panel = KQWebViewInterface::inst()->Open(pageToOpen, 300, 170);
  panel->OnKQWebViewPageStarted([panel](const std::string& url) {
    // Matches the marker anywhere in the address, so a query after it makes no difference.
    if (text::Contains(url, "/kqsdk.index.onClose")) panel->Close();
  });
}

KQ_DESCRIBE(KQWebViewDemo) {
  type.Base<Component>();
  type.Field("pageToOpen", &KQWebViewDemo::pageToOpen);
}

class KQInAppBrowserDemo final : public Component {
 public:
  void OnClickOpen();

  std::string pageToOpen;

 private:
  void OnStart() override;
};

// Subscribes once, at the start. Doing it in OnClickOpen would add one more handler with each
// click.
void KQInAppBrowserDemo::OnStart() {
  KQ_PATCHABLE(void, this);
  InAppBrowser::Current().onPageStarted.Add(this, [](const std::string& url) {
    Log::Error("CALL OnBrowserStartedLoading: {}", url);
    if (text::Contains(url, "/kqsdk.index.close")) InAppBrowser::Current().Close();
  });
}

void KQInAppBrowserDemo::OnClickOpen() {
  KQ_PATCHABLE(void, this);
  InAppBrowser::Current().Open(pageToOpen);
}

KQ_DESCRIBE(KQInAppBrowserDemo) {
  type.Base<Component>();
  type.Field("pageToOpen", &KQInAppBrowserDemo::pageToOpen);
  type.Method("OnClickOpen", &KQInAppBrowserDemo::OnClickOpen);
}

}  // namespace kq
