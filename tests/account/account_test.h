#pragma once

#include <gmock/gmock.h>

#include "account/kq_sdk.h"
#include "engine/platform/web_request.h"
#include "services/backend.h"
#include "support/ui/ui_test.h"

namespace kq {

/// Gives the process a credential store in that file, or none if the path is empty. It never has the user's.
void UseCredentialFile(const std::string& path);

/// The shipped account scene against the real account service. Paths name objects of the view that is shown.
class AccountTest : public UiTest, private WebTransport {
 protected:
  static constexpr char kApp[] = "game";

  explicit AccountTest(const char* language = "en", bool realNameRules = false);

  /// Runs frames until no request is under way and the account scene is at rest.
  void Rest();
  /// Asks for a login. Its end is noted in `outcomes` as "code|message|account".
  void Logon(bool isSwitch = true);
  /// Registers through the views, and so logs in.
  void Register(const std::string& name, const std::string& password);
  void RegisterByAddress(const std::string& address, const std::string& password);
  /// Calls the service behind the SDK's back, and gives its whole answer.
  Value Ask(const std::string& method, ValueMap request);

  /// The name of the content that is shown, or "" while the scene is closed.
  static std::string View();
  static SceneObject& At(std::string_view path);
  void Push(std::string_view path);
  /// Replaces what is in the input field of that row.
  void Fill(const std::string& row, const std::string& text);
  static std::string Typed(const std::string& row);
  static std::string Tips();

  /// Whether some active label contains the text.
  static bool Shows(std::string_view part);
  /// Clicks the last active label that says exactly this.
  void PushLabel(std::string_view label);
  void ConfirmDialog();
  /// A plain message has no buttons, and goes with a click beside it.
  void DismissDialog();
  void CloseNotice();
  /// Only a method patch can switch the list of other games on.
  static void OfferOtherGames();

  /// The verify code that the service printed last.
  std::string LastCode();
  /// The body of the last request to the method, such as "login.ajaxLogin".
  std::string LastSent(const std::string& method) const;

  services::Backend backend;
  std::string url;
  std::vector<std::string> outcomes;
  int logouts = 0;
  /// Bodies that answer in the service's place, by method.
  std::map<std::string, std::string> fakes;
  /// Each request's method and body.
  std::vector<std::pair<std::string, std::string>> sent;

 private:
  std::shared_ptr<WebRequest> Start(const WebQuery& query) override;
  void SubmitRegistration(const std::string& password);

  std::vector<std::weak_ptr<WebRequest>> _requests;
  std::mutex _consoleLock;
  std::string _consoleLine;
};

}  // namespace kq
