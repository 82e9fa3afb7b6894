/*
 * Drives the login pop-ups in a running scene: the toast, the loading spinner, the terms dialog
 * and the web panel. A test opens one, lets time pass, presses controls by label or path, and then
 * reads the screen, the log or the answers given to a callback. The web panel tests also pose as
 * the Android bridge and serve their own pages, so the API level and the redirects are theirs to
 * choose. That level decides between the panel and the in-app browser.
 */
#include "account/account_test.h"
#include "account/overlays/notices.h"
#include "account/ui_helper.h"
#include "account/web_panel.h"
#include "engine/assets/scene_loader.h"
#include "engine/platform/android_bridge.h"
#include "engine/scene/scene.h"
#include "engine/ui/web/web_view.h"
#include "support/http/http_server.h"

namespace kq {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using Overlays = AccountTest;

TEST_F(Overlays, AToastStaysThreeSecondsAfterItsLastText) {
  const auto toasts = [] { return Scenes::FindComponents<KQSDKLoginAlertInfo>().size(); };
  KQSDKLoginAlertInfo::Show("first", nullptr);
  RunFor(2);
  const float resting = Spot("Band").point.y;
  // The new text restarts the countdown: the check below comes 4.9 seconds after the first text,
  // but 2.9 after this one. The scene change must not take the toast away.
  KQSDKLoginAlertInfo::Show("second", nullptr);
  Scenes::Open("Next", SceneMode::Single);
  RunFor(2.9);
  EXPECT_TRUE(toasts() == 1 && Shows("second"));
  RunFor(0.25);
  EXPECT_GT(Spot("Band").point.y, resting + 20);

  // A text that comes while the old toast is leaving gets a toast of its own, hence two for a
  // moment.
  KQSDKLoginAlertInfo::Show("third", nullptr);
  EXPECT_EQ(toasts(), 2u);
  RunFor(0.3);
  EXPECT_TRUE(toasts() == 1 && Shows("third"));
  EXPECT_NEAR(Spot("Band").point.y, resting, 1);
}

TEST_F(Overlays, AToastClickedTwiceOpensItsFlowOnce) {
  KQSDKLoginAlertInfo::ShowAlertRealname(url, kApp, "alice", "verify");
  RunFor(0.5);
  PushLabel("verify");
  EXPECT_EQ(View(), "ContentRealname");
  PushLabel("verify");
  EXPECT_TRUE(Shows("BUSY"));
  EXPECT_TRUE(LoggedError("不能重复打开") && LoggedError("BUSY"));
}

TEST_F(Overlays, TheSpinnerTurnsUntilItsLastTokenIsBack) {
  const auto spinner = KQSDKLoginAlertLoading::Create(DefaultCanvas().GetTransform());
  const std::string first = spinner->ShowLoading();
  const std::string second = spinner->ShowLoading();
  spinner->HideLoading(first);
  // A token given back twice must not stand in for the second one, so the spinner still has to
  // turn below.
  spinner->HideLoading(first);
  RunFor(0.07);
  // 330 is a turn of -30 degrees, brought into the range from 0 to 360.
  EXPECT_NEAR(spinner->goImg->GetTransform().LocalEulerAngles().z, 330, 0.01);
  spinner->HideLoading(second);
  EXPECT_FALSE(spinner->Object().IsActive());
}

TEST_F(Overlays, BothPagesOfTheTermsAreAcceptedOnce) {
  std::vector<bool> answers;
  const auto show = [&](KQSDKLoginAlertServiceType type) {
    KQSDKLoginAlertService::Show(type, false, [&](bool accepted) { answers.push_back(accepted); });
    Rest();
  };
  show(KQSDKLoginAlertServiceType::All);
  PushLabel("Accept");
  // Closing on the second page answers false and forgets the first acceptance, so the next showing
  // begins with the Terms of Service again.
  Click("Panel/Close");
  show(KQSDKLoginAlertServiceType::All);
  EXPECT_TRUE(Shows("Terms of Service") && !Shows("Privacy Policy"));
  PushLabel("Accept");
  EXPECT_TRUE(!Shows("Terms of Service") && Shows("Privacy Policy"));
  PushLabel("Accept");
  // With both pages accepted the answer is true without a page, which makes the third entry.
  // ServiceInfo still shows its page.
  show(KQSDKLoginAlertServiceType::All);
  EXPECT_THAT(answers, ElementsAre(false, true, true));
  EXPECT_FALSE(Shows("Accept"));
  show(KQSDKLoginAlertServiceType::ServiceInfo);
  EXPECT_TRUE(Shows("Terms of Service"));
}

/// On an Android of the test's API level, which opens only the links of one application.
class WebPanel : public AccountTest, private AndroidBridge {
 protected:
  WebPanel() {
    AndroidBridge::Install(this);
    site.Serve("/news", "<h1>Patch notes</h1>");
    site.On("/leave", [](const auto&) {
      return HttpServer::Reply{"", 302, {{"Location", "/close?by=%E4%B8%AD"}}};
    });
  }

  // Tests call this repeatedly, and one closing must still add only one to the count. The
  // page-started callback is what turns the redirect from /leave into a closing.
  Ref<KQWebViewInterface> Panel() {
    auto panel = KQWebViewInterface::inst();
    panel->OnKQWebViewClosed([this] { ++closings; });
    panel->OnKQWebViewPageStarted([panel](const std::string& address) {
      if (address.find("/close") != std::string::npos) panel->Close();
    });
    return panel;
  }

  HttpServer site;
  // Read whenever a Java class is opened, so a test can lower it after construction.
  int apiLevel = 21;
  int closings = 0;

 private:
  struct Helper : AndroidObject {
    explicit Helper(int level) : level(level) {}
    Any Call(const std::string& method, const std::vector<Any>& arguments) override {
      // The name is compared first, so other methods may come without arguments; at(0) would throw
      // on an empty list.
      return method == "openApp" && arguments.at(0).To<std::string>().starts_with("chat:");
    }
    Any GetField(const std::string&) override { return level; }
    std::string ToString() override { return {}; }
    int level;
  };

  std::shared_ptr<AndroidObject> CurrentActivity() override { return nullptr; }
  std::shared_ptr<AndroidObject> OpenClass(const std::string&) override {
    return std::make_shared<Helper>(apiLevel);
  }
};

TEST_F(WebPanel, ShowsAPageWithItsHeaderAndClosesOnASpecialAddress) {
  const auto panel = Panel();
  panel->SetHeaderField("X-Token", "top-secret");
  panel->Open(site.Url("/news"), 300, 170);
  Rest();
  EXPECT_TRUE(Shows("Patch notes"));
  EXPECT_EQ(site.Requests().at(0).headers.at("X-Token"), "top-secret");
  EXPECT_EQ(Get<RectTransform>("WebView").Size(), Get<RectTransform>("content").Size());

  panel->Open(site.Url("/leave"));
  // Without a size the panel keeps the 300 by 170 of the earlier call. This is checked before
  // Rest, because the redirect then removes the panel.
  EXPECT_EQ(panel->panel->Size(), (Vector2{300, 170}));
  Rest();
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(Scenes::Find("KQWebView"));
  // The header's name may be logged, its value may not. The address is expected decoded: %E4%B8%AD
  // is 中 in UTF-8.
  EXPECT_THAT(TakeLog(), AllOf(HasSubstr("SetHeaderField: X-Token # "), HasSubstr("/close?by=中"),
                               Not(HasSubstr("top-secret")), Not(HasSubstr("[error]"))));

  EXPECT_TRUE(KQWebViewInterface::OpenApplicationUrl("chat://room", false));
  EXPECT_FALSE(KQWebViewInterface::OpenApplicationUrl("shop://", false));
}

TEST_F(WebPanel, AnOldAndroidGetsTheInAppBrowser) {
  apiLevel = 20;
  Panel()->SetHeaderField("X-Token", "top-secret");
  EXPECT_TRUE(LoggedError("can not call SetHeaderField"));
  Panel()->Open(site.Url("/news"));
  Rest();
  EXPECT_TRUE(Shows("Patch notes"));
  Click("BrowserWindow/Close");
  EXPECT_EQ(closings, 1);

  // The redirect closes the in-app browser too, and counts as the second closing.
  Panel()->Open(site.Url("/leave"));
  Rest();
  EXPECT_EQ(closings, 2);
  EXPECT_FALSE(InAppBrowser::Current().IsOpen() || Scenes::Find("KQWebView"));
}

TEST_F(WebPanel, TheDemoScenesWork) {
  fakes["https://example.com/"] = "<p>Example</p>";
  SceneLoader::LoadNow("KQWebViewDemo");
  Rest();
  EXPECT_TRUE(Shows("Example"));

  SceneLoader::LoadNow("KQSDKDemo");
  Rest();
  PushLabel("Switch account");
  Push("Buttons/Guest");
  EXPECT_TRUE(LoggedError("SWITCH TO UID:guest_"));

  SceneLoader::LoadNow("KQInAppBrowserDemo");
  Rest();
  PushLabel("Open the page");
  EXPECT_TRUE(LoggedError("CALL OnBrowserStartedLoading: https://example.com/"));
}

}  // namespace

}  // namespace kq
