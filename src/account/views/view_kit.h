#pragma once

#include "account/protocol.h"
#include "account/ui_manager.h"
#include "account/ui_parts.h"

// What the views of the account scene have in common. A view lives exactly as long as the scene's manager,
// whose answers end with it, so its handlers may hold `this`.
namespace kq::views {

KQSDKUIManager& Manager();

/// Shows one of the manager's contents, and gives the view on it.
template <class View>
View& Present(const Ref<SceneObject>& content, bool needCloseBtn = true) {
  Manager().Show(content, needCloseBtn);
  return *content->GetComponent<View>();
}

std::string Trimmed(const Ref<InputField>& input);
void ShowTip(const std::string& tip);

/// "appId" and "deviceId", followed by `more`.
ValueMap FromThisDevice(const ValueMap& more);
void Send(const std::string& method, ValueMap request, AnswerHandler onData,
          KQCallBackString onFailure = ShowTip);
/// Whatever the service answers goes to the tips line.
void RequestCode(const std::string& address, const std::string& username, const std::string& verifyType);

}  // namespace kq::views
