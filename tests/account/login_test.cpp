/*
 * These tests take the login through its views, by keyboard, without any view and from C# scripts,
 * and check the outcomes, the request bodies and what is stored on the device. Most use the
 * account fixture, where Logon, Push and Fill act and then `outcomes`, `sent` and Tips are
 * compared. Broken answers are put into `fakes`, while a late one is held back by a mutex in the
 * service. The last tests do without that fixture, because they need an SDK that has not been set
 * up yet.
 */
#include "account/account_test.h"
#include "account/overlays/notices.h"
#include "account/protocol.h"
#include "account/text_language.h"
#include "account/ui_helper.h"
#include "account/ui_manager.h"
#include "core/settings/build_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/events/event_system.h"
#include "support/clr/hot_code.h"
#include "support/http/http_server.h"

namespace kq {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class Login : public AccountTest {
 protected:
  // The fixed id makes whole request bodies comparable. Accounts registered through Ask with
  // another deviceId count as coming from a different device.
  Login() { Device::Current().id = "dev"; }
};

TEST_F(Login, RegistersOnlyWithTheTermsAndMatchingPasswords) {
  Logon(false);
  ASSERT_EQ(View(), "ContentLogin") << "a new device has nobody to log in";
  Push("Links/Register");
  // The name is typed with a plain space before it and a wide ideographic space after it. Both
  // must be gone in the body that is sent.
  Fill("User", " alice　");
  Fill("Password", " secret-1 ");
  Fill("Repeat", "secret-2");
  // Only one of the two terms is ticked here, so confirming must stop at the terms before the
  // passwords are compared.
  Push("Terms/Service/Toggle");
  Push("Buttons/Confirm");
  EXPECT_TRUE(Shows("Please accept the terms"));

  Push("Terms/Privacy/Link");
  EXPECT_TRUE(Shows("A remembered password"));
  PushLabel("Accept");
  Push("Terms/Privacy/Toggle");
  Push("Buttons/Confirm");
  EXPECT_EQ(Tips(), "两次密码输入不一致");
  // Passwords that differ are caught in the view: the tip appears and no registration has been
  // sent.
  EXPECT_EQ(LastSent("register.ajaxRegister"), "");

  Fill("Repeat", "secret-1");
  PressKey(Key::Return);
  Rest();
  EXPECT_EQ(LastSent("register.ajaxRegister"),
            R"({"appId":"game","deviceId":"dev","username":"alice","password":"secret-1",)"
            R"("isVerifyRegister":false,"verifyCode":"","__forceLanguage":"en"})");
  EXPECT_THAT(outcomes, ElementsAre("0|null|alice"));
  EXPECT_FALSE(Scenes::Named("KQSDKUICanvas") || KQSDKUIHelper::IsBusy());
  KQSDK::Logout();
  EXPECT_EQ(logouts, 1);
}

TEST_F(Login, ByKeyboardAloneAfterAWrongPassword) {
  // The account is made behind the SDK's back and on another device, so this device has no saved
  // name and both fields start empty.
  Ask("register.ajaxRegister", {{"deviceId", "other"}, {"username", "alice"}, {"password", "secret-1"}});
  Logon();
  std::vector<std::string> order;
  // Eight controls take part, so the ninth Tab wraps round to the name field. The typing below
  // relies on that: two Tabs lead from there to the password, and two more past Guest to Confirm.
  for (int i = 0; i < 9; ++i) {
    PressKey(Key::Tab);
    order.push_back(EventSystem::Current().Selected()->Name());
  }
  EXPECT_THAT(order, ElementsAre("Input", "Recent", "Input", "Guest", "Confirm", "Register", "Forget",
                                 "Modify", "Input"));

  Type("alice");
  PressKey(Key::Tab);
  PressKey(Key::Tab);
  Type("secret-");
  PressKey(Key::Tab);
  PressKey(Key::Tab);
  PressKey(Key::Return);
  Rest();
  EXPECT_EQ(Tips(), "Wrong account name or password");
  EXPECT_FALSE(Shows("secret-")) << "the password is masked";
  // A failed login must not save the name.
  EXPECT_FALSE(Preferences::Has("kqsdk_usernames"));

  Fill("Password", "secret-1");
  PressKey(Key::Return);
  Rest();
  EXPECT_EQ(LastSent("login.ajaxLogin"),
            R"({"appId":"game","deviceId":"dev","username":"alice","password":"secret-1",)"
            R"("isDebugQuickNew":0,"__forceLanguage":"en"})");
  EXPECT_THAT(outcomes, ElementsAre("0|null|alice"));
}

TEST_F(Login, ByItselfOnlyForAGuestOrASavedAccount) {
  Register("alice", "secret-1");
  // Forgetting the registration's requests leaves just those of the automatic login, none of which
  // may contain a password.
  sent.clear();
  Logon(false);
  EXPECT_EQ(outcomes.back(), "0|null|alice");
  EXPECT_TRUE(KQSDK::lastLoginRst->isAutoLogin);
  for (const auto& [method, body] : sent) EXPECT_THAT(body, Not(HasSubstr("password")));

  // Without the saved account the login no longer runs by itself. The view opens with the name
  // filled in, but the password is empty and has to be typed.
  Preferences::Delete("kqsdk_usernames");
  Logon(false);
  ASSERT_EQ(View(), "ContentLogin");
  EXPECT_EQ(Typed("User") + "/" + Typed("Password"), "alice/");
  Push("Buttons/Guest");
  const std::string guest = outcomes.back();
  EXPECT_THAT(guest, StartsWith("0|null|guest_"));

  // Even with the local list of guests gone, the same guest is logged in again without a view.
  Preferences::Delete("kqsdk_guest_usernames");
  outcomes.clear();
  Logon(false);
  EXPECT_THAT(outcomes, ElementsAre(guest));
}

TEST_F(Login, ARecentAccountBringsItsOwnPassword) {
  Register("alice", "secret-a");
  Register("bob", "secret-b");
  Logon();
  EXPECT_EQ(Typed("User") + "/" + Typed("Password"), "bob/secret-b");

  // The edit shows what each choice does: closing the list or picking the account already shown
  // keeps it, while picking another account replaces it with that one's saved password.
  Fill("Password", "edited");
  Push("User/Recent");
  Push("KQSDKLoginLastUserDialog/Close");
  Push("User/Recent");
  PushLabel("bob");
  EXPECT_EQ(Typed("Password"), "edited");

  Push("User/Recent");
  PushLabel("alice");
  EXPECT_EQ(Typed("Password"), "secret-a");
  Push("Buttons/Confirm");
  EXPECT_EQ(outcomes.back(), "0|null|alice");
}

TEST_F(Login, TheEditorOffersATestAccount) {
  BuildSettings::Current().isEditor = true;
  Logon();
  Fill("User", "ignored");
  Push("Debug");
  // The name typed above is not sent: the test account is asked for by the flag alone, with name
  // and password empty.
  EXPECT_THAT(LastSent("login.ajaxLogin"), HasSubstr(R"("username":"","password":"","isDebugQuickNew":1)"));
  EXPECT_THAT(outcomes, ElementsAre(StartsWith("0|null|debug_")));
}

TEST_F(Login, ARegisterOnlyFlowHasNoWayToTheLoginView) {
  KQSDK::RegisterWithoutLogon(nullptr);
  Rest();
  // Three views take two switches, there and back, so the missing return button is checked on both
  // views and again after coming back.
  for (const char* view : {"ContentRegisterVerify", "ContentRegister", "ContentRegisterVerify"}) {
    EXPECT_EQ(View(), view);
    EXPECT_FALSE(At("Buttons/Return").IsActive());
    Push("Switch");
  }
}

TEST_F(Login, OneFlowAndOneRequestAtATime) {
  Logon();
  Logon();
  // This outcome belongs to the second call. The first flow is still open and reports its own
  // result at the end of the test.
  EXPECT_THAT(outcomes, ElementsAre("1002|BUSY|"));
  EXPECT_TRUE(LoggedError("不能重复打开SDK登陆界面"));
  EXPECT_TRUE(LoggedError("BUSY"));

  std::vector<std::string> failures;
  const auto note = [&](const std::string& failure, const Value&) { failures.push_back(failure); };
  KQSDKUIManager::inst()->RequestLastUsersByDevice(note);
  KQSDKUIManager::inst()->RequestLastUsersByDevice(note);
  EXPECT_TRUE(Scenes::Find("KQSDKLoginAlertLoading"));
  Rest();
  // The second request is refused at once, so its failure is noted before the first one's empty
  // string, which stands for success.
  EXPECT_THAT(failures, ElementsAre("ERROR: BUSY", ""));
  EXPECT_TRUE(LoggedError("请求中，请稍后..."));
  EXPECT_FALSE(Scenes::Find("KQSDKLoginAlertLoading"));

  Push("Buttons/Guest");
  EXPECT_THAT(outcomes.back(), StartsWith("0|null|guest_")) << "the first flow kept its callback";
}

TEST_F(Login, ASceneThatGoesAwayDropsLateAnswersAndFreesTheSdk) {
  std::mutex serviceIsBusy;
  // The handler replaces the real answer and waits for the mutex, so the test decides when the
  // answer arrives. Its errmsg would end up in `outcomes` if it were not dropped.
  backend.http.Post("/rpc/kqsdk.logic_realname.checkNeed", [&](const auto&) {
    const std::lock_guard wait(serviceIsBusy);
    return services::HttpReply{R"({"errmsg":"late"})"};
  });
  const std::function<void()> ways[] = {
      [&] {
        Click("BtnClose");
        KQSDKUIHelper::FinishWithSafeCallback(KQSDKFinishType::FinishLogin, "too late");
      },
      [] { Scenes::Open("Battle", SceneMode::Single); },
  };
  for (const auto& leave : ways) {
    Logon();
    ASSERT_EQ(View(), "ContentLogin");
    // The lock has to be held before the request goes out, or the answer could arrive while the
    // scene is still there. It is released after the scene has had half a second to go away, and
    // Rest then waits for the late answer.
    std::unique_lock busy(serviceIsBusy);
    KQSDKUIManager::inst()->DoLoginComplete("nobody", false, false);
    leave();
    RunFor(0.5);
    busy.unlock();
    Rest();
    EXPECT_FALSE(KQSDKUIHelper::IsBusy());
    EXPECT_THAT(outcomes, IsEmpty());
  }
}

TEST_F(Login, ABadAnswerFailsInTheTipsLineAndFreesTheView) {
  // The rows go from no answer through broken JSON and wrong shapes to a field of the wrong type,
  // which the tip names. In the last row the data is good, but a filled errmsg wins.
  const std::pair<const char*, const char*> cases[] = {
      {"", "NET ERROR"},
      {"<html>", "BAD ANSWER"},
      {R"({"errmsg":"","da)", "BAD ANSWER"},
      {"[]", "BAD ANSWER"},
      {R"({"errmsg":null,"data":{"username":"a"}})", "BAD ANSWER"},
      {R"({"errmsg":""})", "BAD ANSWER"},
      {R"({"errmsg":"","data":7})", "BAD ANSWER: username"},
      {R"({"errmsg":"","data":{"username":[]}})", "BAD ANSWER: username"},
      {R"({"errmsg":"closed","data":{"username":"a"}})", "closed"},
  };
  Logon();
  for (const auto& [body, tip] : cases) {
    fakes["login.ajaxLogin"] = body;
    // Pushing the same button for each row also proves that the view accepts input again after the
    // failure before.
    Push("Buttons/Confirm");
    EXPECT_EQ(Tips(), tip) << body;
  }
  EXPECT_FALSE(Preferences::Has("kqsdk_usernames"));
}

TEST_F(Login, ABadAnswerOutsideTheViewsEndsTheLogin) {
  // Doubled braces are literal in a format string, so data("{}") gives {"errmsg":"","data":{}}.
  const auto data = [](const char* json) { return fmt::format(R"({{"errmsg":"","data":{}}})", json); };
  fakes["login.getLastLoginUser"] = data(R"({"usernameAutoLogin":"g","isGuest":"maybe"})");
  Logon(false);
  // "TRUE" passes as a boolean where "maybe" did not, so this login gets one step further and
  // fails at the age, which is not a whole number.
  fakes["login.getLastLoginUser"] = data(R"({"usernameAutoLogin":"g","isGuest":"TRUE"})");
  fakes["realname.checkNeed"] =
      data(R"({"isRealnamePattern":false,"needRealname":"false","isDeleting":false,"realNameAge":1.5})");
  Logon(false);
  EXPECT_THAT(outcomes, ElementsAre("1002|BAD ANSWER: isGuest|", "1002|BAD ANSWER: realNameAge|"));
  EXPECT_TRUE(LoggedError("isGuest") && LoggedError("realNameAge"));
  EXPECT_EQ(KQSDK::lastLoginRst, nullptr);

  fakes["login.getLoginUIType"] = data("{}");
  Logon();
  EXPECT_TRUE(Shows("BAD ANSWER: dicAppLanguage"));
  // With the view asked for, the failure shows up as a message, and no third outcome is noted.
  EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(Login, AGameInCSharpLogsInAndAsksTheServiceItself) {
  const HotCode hot(R"(
    static string heard = "";
    static string Heard() => heard;
    static void Start() {
      KQSDK.Logon(true, (code, why, account) => {
        heard += code + " " + (why == null) + " " + (account == KQSDK.lastLoginRst.username);
        var request = new Dictionary<string, object> {{"appId", KQSDK.appId}, {"username", account}};
        KQSDKHelper.Request(KQSDK.kqsdkUrl, "kqsdk.logic_realname.checkNeed", request, (failure, data) => {
          KQSDK.lastLoginRst.needBind = (bool)((Dictionary<string, object>)data)["needBind"];
          heard += " " + request["__forceLanguage"] + " " + KQSDKLoginOnlineChecker.inst.GuestRemainTime;
          KQSDKLoginFloatWindow.Show();
        });
      }, () => heard += " out");
    })");
  hot.Call("Start");
  Rest();
  Push("Buttons/Guest");
  PushLabel("Link account");
  EXPECT_EQ(View(), "ContentBind");
  KQSDK::Logout();
  // The text grows in order: code 0, no failure message, matching account names, the language that
  // Request wrote into the dictionary, the guest's remaining time, and the logout callback.
  EXPECT_EQ(hot.Get<std::string>("Heard"), "0 True True en 3600 out");
}

// The plain UI fixture is used because the account fixture calls Init in its constructor.
TEST_F(UiTest, TheSdkRefusesToWorkBeforeItsFirstInit) {
  KQSDK::Logon(
      false, [](auto...) { ADD_FAILURE(); }, nullptr);
  EXPECT_TRUE(LoggedError("KQSDK未初始化！"));
  std::string failure;
  const auto note = [&](const std::string& text, const Value&) { failure = text; };
  ValueMap request{{"__forceLanguage", "jp"}};
  KQSDKHelper::Request(HttpServer::DeadUrl(), "x", request, note);
  // This failure arrives during the call itself. Taking it out with exchange lets the RunUntil
  // below wait for the next one.
  EXPECT_EQ(std::exchange(failure, ""), "_language == null");

  KQSDK::Init("first", "cn");
  // The second Init changes nothing: the address stays that of the build settings, and the
  // language stays "cn", which also overwrites the "jp" in the request.
  KQSDK::Init("http://elsewhere", "second", "en");
  EXPECT_EQ(KQSDK::kqsdkUrl(), BuildSettings::Current().accountServiceUrl);
  KQSDKHelper::Request(HttpServer::DeadUrl(), "x", request, note);
  EXPECT_EQ(request["__forceLanguage"], Value("cn"));
  ASSERT_TRUE(RunUntil([&] { return !failure.empty(); }));
  EXPECT_THAT(failure, StartsWith("HTTP ERROR: "));
  EXPECT_THAT(TakeLog(), HasSubstr("[error] HTTP ERROR: "));
  EXPECT_EQ(KQSDKTextLanguage::GetLang("NEW") + KQSDKTextLanguage::GetLang(""), "ERROR_LANG_NEW");
}

/// Notes where each request goes, and sends none.
class Offline : public UiTest, private WebTransport {
 protected:
  Offline() { WebTransport::Install(this); }

  std::vector<std::string> sent;

 private:
  std::shared_ptr<WebRequest> Start(const WebQuery& query) override {
    sent.push_back(query.url);
    // This request never finishes, so the flow goes no further than its first call.
    return std::make_shared<WebRequest>();
  }
};

TEST_F(Offline, TheSdkTakesAnAccountServiceOnlyOverTlsOrOnThisMachine) {
  const HotCode hot(R"(
    static void Init(string address) { KQSDK.Init(address, "game", "en"); }
    static void Logon() { KQSDK.Logon(false, (code, why, account) => {}, null); })");
  hot.Call("Init", std::string("http://192.0.2.1:8080"));
  EXPECT_TRUE(LoggedError("KQSDK: the account service \"http://192.0.2.1:8080\" is refused"));
  hot.Call("Logon");
  EXPECT_TRUE(LoggedError("KQSDK未初始化！"));
  // A refused address leaves the SDK without a setup, so the login fails before anything is sent.
  EXPECT_THAT(sent, IsEmpty());

  hot.Call("Init", HttpServer::DeadUrl());
  hot.Call("Logon");
  EXPECT_THAT(sent, ElementsAre(HttpServer::DeadUrl("/rpc/kqsdk.logic_login.getLoginUIType")));
}

}  // namespace

}  // namespace kq
