/*
 * One long test walks through the login, registration, password, contact and notice screens, the
 * user centre and the web panel, and saves a picture of each state. Shoot lets a screen settle,
 * stores it under its name and language, and checks the active labels for unknown texts and for
 * overflow. The account registered at the start supplies the login data that later screens read,
 * so the order of the steps matters. The whole walk runs once in Chinese and once in English.
 */
#include "account/account_test.h"
#include "account/overlays/notices.h"
#include "account/overlays/user_center.h"
#include "account/ui_helper.h"
#include "account/ui_manager.h"
#include "account/views/contact_views.h"
#include "account/views/login_views.h"
#include "account/views/password_views.h"
#include "account/views/register_views.h"
#include "account/web_panel.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/text.h"
#include "support/gfx/gfx_test.h"

namespace kq {
namespace {

/// Leaves a picture of every screen in the build folder, in each language.
class Look : public testing::WithParamInterface<const char*>, public AccountTest, protected OffscreenWindow {
 protected:
  Look() : AccountTest(GetParam()), OffscreenWindow(1280, 720) {
    Spawn("{name: CameraUI, components: [Camera: {orthographic: true, background: '#31456b'}]}");
  }

  // Drawing is slow, so these frames are long.
  void Shoot(const std::string& name) {
    for (int frame = 0; frame < 3; ++frame) Step(0.3);
    SaveScreenshot(fmt::format("account_{}_{}", name, GetParam()));
    for (const Ref<Text>& label : Scenes::FindComponents<Text>()) {
      // GetLang answers an unknown key with a text that starts with ERROR_LANG, so a missing
      // translation is found on the screen where it shows.
      EXPECT_THAT(label->GetText(), Not(testing::HasSubstr("ERROR_LANG"))) << name;
      // The extra 1 allows for rounding: a label 30 high may need up to 31.
      EXPECT_LE(label->PreferredHeight(), label->GetRectTransform().Size().y + 1)
          << name << ": " << label->GetText();
    }
  }
};

TEST_P(Look, EveryTextIsKnownAndFits) {
  RegisterByAddress("ann@example.com", "secret-1");
  Logon();
  // The wrong password puts an error in the tips line, so the picture covers that too. It also
  // keeps the scene open for the screens that follow.
  Fill("Password", "wrong");
  PressKey(Key::Return);
  Rest();
  Shoot("login");
  Push("User/Recent");
  Shoot("recent");
  Push("KQSDKLoginLastUserDialog/Close");

  const std::pair<const char*, Action<>> views[] = {
      {"register", [] { KQSDKRegisterView::Show(false, false); }},
      {"register_verify", [] { KQSDKRegisterView::Show(true, false); }},
      {"modify", [] { KQSDKModifyView::Show(false, nullptr); }},
      {"forget", [] { KQSDKForgetView::Show(false, nullptr); }},
      {"bind", [] { KQSDKBindView::Show("guest_20481234", true, nullptr, nullptr); }},
      {"delete", [] { KQSDKDeleteUserView::Show("ann", "13812345678", nullptr, nullptr); }},
      {"report",
       [&] {
         KQSDKReportBugView::Show("ann", nullptr);
         // The view needs a frame before its selector is clicked; the picture then shows the list
         // opened.
         Step();
         Click(At("Kind/Selector"));
       }},
      {"realname", [] { KQSDKRealnameView::Show("ann", "", true, nullptr, nullptr); }},
  };
  for (const auto& [name, show] : views) {
    show();
    Shoot(name);
  }
  const auto manager = KQSDKUIManager::inst();
  manager->Show(manager->ContentAutoLogin, true);
  manager->alertLoading()->ShowLoading();
  Shoot("auto_login");
  manager->OnClickClose();
  Rest();

  // The result dates from the registration at the start. The phone number and the patch for other
  // games are set before the window opens, so that the picture includes them.
  KQSDK::lastLoginRst->bindedPhone = "13812345678";
  OfferOtherGames();
  KQSDK::ShowFloatIcon();
  KQSDKLoginFloatWindow::Show();
  KQSDKLoginFloatWindow::inst()->OnClickBind();
  Shoot("center");
  KQSDKLoginFloatWindow::inst()->DestroySelf();
  KQSDKLoginAlertService::Show(KQSDKLoginAlertServiceType::All, false, nullptr);
  Shoot("terms");
  Click("Panel/Close");
  KQSDKLoginAlertGuestMode::Show(url, kApp, "guest", true, true);
  KQSDKLoginAlertInfo::ShowAlertBind(url, kApp, "guest", true);
  Shoot("guest");
  KQSDKLoginAlertGuestMode::inst()->OnClickClose();
  // Twelve steps of 0.3 make 3.6 seconds.
  for (int frame = 0; frame < 12; ++frame) Step(0.3);  // for the toast to leave

  // The key is the full address, because Start strips only the prefix of the account service.
  fakes["https://example.com/"] = "<h1>更新公告 Patch notes</h1><p>Archers reach one square further.</p>";
  KQWebViewInterface::inst()->Open("https://example.com/")->SetTitle("公告 News");
  EXPECT_TRUE(LoggedError("android.os.Build"));
  Shoot("web");
}

// The parameter is both the SDK's language and the end of the file name, so the two runs do not
// overwrite each other's pictures.
INSTANTIATE_TEST_SUITE_P(Languages, Look, testing::Values("cn", "en"));

}  // namespace

}  // namespace kq
