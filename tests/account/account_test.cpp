/*
 * The fixture drives the account scene by clicks and keys while a real account service runs in the
 * same process. Requests of the SDK pass through Start, which records them and either forwards
 * them to the system transport or answers from `fakes`. Helpers that push something end in Rest,
 * so a test can check the result on the next line. Verify codes come from the service's console
 * output, which a lock guards between the callback and LastCode.
 */
#include "account/account_test.h"

#include "account/protocol.h"
#include "account/ui_manager.h"
#include "core/json/kq_json.h"
#include "engine/base/text.h"
#include "engine/platform/work_queue.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/text.h"
#include "support/clr/hot_code.h"
#include "ui/alerts/alert_manager.h"

namespace kq {

void UseCredentialFile(const std::string& path) {
  // The dead bus address keeps the process away from the user's own keyring. With an empty path
  // the "service" backend is chosen, which then has no bus to reach.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("SECRET_BACKEND", path.empty() ? "service" : "file", 1);
  setenv("SECRET_FILE_TEST_PATH", path.c_str(), 1);
  setenv("SECRET_FILE_TEST_PASSWORD", "only for tests", 1);
}

AccountTest::AccountTest(const char* language, bool realNameRules)
    : backend({.accounts = {Path("accounts.db"), realNameRules},
               .console =
                   [this](const std::string& line) {
                     const std::lock_guard hold(_consoleLock);
                     _consoleLine = line;
                   }}),
      url(backend.http.Url()) {
  UseCredentialFile(Path("keyring"));
  WebTransport::Install(this);
  AlertManager::SetDefaultCanvas(DefaultCanvas());
  KQSDK::Init(url, kApp, language);
}

std::shared_ptr<WebRequest> AccountTest::Start(const WebQuery& query) {
  // The service prefix is cut off, so "login.ajaxLogin" is both the recorded name and the key in
  // `fakes`. An address outside the service keeps its full form and can be faked under that.
  const std::string method = text::ReplaceAll(query.url, url + "/rpc/kqsdk.logic_", "");
  sent.emplace_back(method, query.body.value_or(""));
  const auto fake = fakes.find(method);
  auto request = fake == fakes.end() ? System().Start(query) : std::make_shared<WebRequest>();
  // The answer is posted and not given here, so the caller holds its request before it finishes.
  // The body is copied, so a test may change `fakes` in the meantime.
  if (fake != fakes.end())
    WorkQueue::Post([request, body = fake->second] { request->Finish(200, ToBytes(body)); });
  _requests.push_back(request);
  return request;
}

void AccountTest::Rest() {
  // The first pass runs in any case, because SIZE_MAX matches no size. Another follows if requests
  // were sent during the last one: with 2 sent before a pass and 3 after it, the loop goes round
  // again, and it stops once the count stays at 3.
  for (std::size_t count = SIZE_MAX; std::exchange(count, sent.size()) != sent.size();) {
    ASSERT_TRUE(RunUntil([&] {
      // Testing expired() first matters, as lock() gives null for a request that nobody holds any
      // more.
      std::erase_if(_requests, [](const auto& each) { return each.expired() || each.lock()->IsDone(); });
      return _requests.empty();
    }));
    RunFor(0.4);
  }
}

void AccountTest::Logon(bool isSwitch) {
  const auto note = [this](int code, const KQSDK::Text& message, const std::string& uid) {
    outcomes.push_back(fmt::format("{}|{}|{}", code, message.value_or("null"), uid));
  };
  KQSDK::Logon(isSwitch, note, [this] { ++logouts; });
  Rest();
}

void AccountTest::Register(const std::string& name, const std::string& password) {
  Logon();
  Push("Links/Register");
  Fill("User", name);
  SubmitRegistration(password);
}

void AccountTest::RegisterByAddress(const std::string& address, const std::string& password) {
  Logon();
  Push("Links/Register");
  Push("Switch");
  Fill("User", address);
  // Push returns after the request for the code has been answered, so LastCode can be read right
  // away.
  Push("Code/GetCode");
  Fill("Code", LastCode());
  SubmitRegistration(password);
}

void AccountTest::SubmitRegistration(const std::string& password) {
  Fill("Password", password);
  Fill("Repeat", password);
  Push("Terms/Service/Toggle");
  Push("Terms/Privacy/Toggle");
  Push("Buttons/Confirm");
}

Value AccountTest::Ask(const std::string& method, ValueMap request) {
  request.Set("appId", kApp);
  // Going to System() skips Start, so these requests are neither recorded in `sent` nor answered
  // from `fakes`. The call blocks until the answer is there and follows `url` if a test changes
  // it.
  const auto post = System().Start({url + "/rpc/kqsdk.logic_" + method,
                                    KQJson::Serialize(request),
                                    {{"Content-Type", "application/json"}}});
  post->Wait();
  return KQJson::Deserialize(post->Text());
}

std::string AccountTest::View() {
  const Ref<KQSDKUIManager> manager = KQSDKUIManager::inst();
  return manager && manager->curContent() ? manager->curContent()->Name() : "";
}

SceneObject& AccountTest::At(std::string_view path) {
  const Ref<Transform> found = KQSDKUIManager::inst()->curContent()->GetTransform().Find(path);
  if (!found) throw Error(fmt::format("{} has no {}", View(), path));
  return found->Object();
}

void AccountTest::Push(std::string_view path) {
  Click(At(path));
  Rest();
}

void AccountTest::Fill(const std::string& row, const std::string& text) {
  Click(At(row + "/Input"));
  // Selecting everything and deleting it first means that an empty text clears the field.
  PressKey(Key::A, Key::Control);
  PressKey(Key::Backspace);
  if (!text.empty()) Type(text);
}

std::string AccountTest::Typed(const std::string& row) {
  return At(row + "/Input").GetComponent<InputField>()->GetText();
}

std::string AccountTest::Tips() {
  return At("Tips").GetComponent<Text>()->GetText();
}

bool AccountTest::Shows(std::string_view part) {
  const auto labels = Scenes::FindComponents<Text>();
  return std::any_of(labels.begin(), labels.end(),
                     [&](const Ref<Text>& each) { return text::Contains(each->GetText(), part); });
}

void AccountTest::PushLabel(std::string_view label) {
  const auto labels = Scenes::FindComponents<Text>();
  const auto found = std::find_if(labels.rbegin(), labels.rend(),
                                  [&](const Ref<Text>& each) { return each->GetText() == label; });
  if (found == labels.rend()) throw Error(fmt::format("nothing says \"{}\"", label));
  Click(*found);
  Rest();
}

void AccountTest::ConfirmDialog() {
  Click("Buttons/Ok");
  Rest();
}

void AccountTest::DismissDialog() {
  Click({5, 5});
  Rest();
}

void AccountTest::CloseNotice() {
  Click("AlertAntiAddictionBox/Panel/Close");
  Rest();
}

void AccountTest::OfferOtherGames() {
  LoadPatches(R"([Patch("KQSDK", "needOtherGames")] static bool Yes() => true;)");
}

std::string AccountTest::LastCode() {
  const std::lock_guard hold(_consoleLock);
  // The code is what follows the last space. In a line without one, rfind gives npos, npos + 1
  // wraps to 0, and the whole line is returned.
  return _consoleLine.substr(_consoleLine.rfind(' ') + 1);
}

std::string AccountTest::LastSent(const std::string& method) const {
  // The search runs from the newest request back. An empty result means that the method was not
  // called or that its body was empty.
  const auto found =
      std::find_if(sent.rbegin(), sent.rend(), [&](const auto& each) { return each.first == method; });
  return found == sent.rend() ? "" : found->second;
}

}  // namespace kq
