#include <filesystem>

#include "account/account_test.h"
#include "account/overlays/user_center.h"
#include "account/ui_helper.h"
#include "account/ui_manager.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"

namespace kq {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

/// Six digits also turn up by chance, inside longer numbers and tokens.
bool HasNumber(const std::string& content, const std::string& digits) {
  const auto joins = [&](std::size_t at) {
    return at < content.size() && std::isalnum(static_cast<unsigned char>(content[at]));
  };
  for (auto at = content.find(digits); at != std::string::npos; at = content.find(digits, at + 1)) {
    if (!joins(at - 1) && !joins(at + digits.size())) return true;
  }
  return false;
}

class UserCenter : public AccountTest {
 protected:
  using AccountTest::AccountTest;

  void OpenCenter() {
    KQSDK::ShowFloatIcon();
    RunFor(1.5);
    Click("FloatIcon");
    Rest();
  }

  void Choose(const std::string& action) {
    Click("Actions/" + action);
    Rest();
  }

  void EnterCode() {
    Push("Code/GetCode");
    codes.push_back(LastCode());
    Fill("Code", codes.back());
  }

  static std::string Info() { return KQSDKLoginFloatWindow::inst()->textUserInfo->GetText(); }
  static std::string CenterTips() { return KQSDKLoginFloatWindow::inst()->textTips->GetText(); }

  std::vector<std::string> codes;
};

class WholeLife : public UserCenter {
 protected:
  WholeLife() : UserCenter("en", true) {}
};

TEST_F(WholeLife, OfAnAccountLeavesNoSecretInTheLogOrInAFile) {
  // A guest, who must give a real name first.
  Logon();
  Push("Buttons/Guest");
  Push("Close");
  ASSERT_EQ(View(), "ContentLogin");
  Push("Buttons/Guest");
  Fill("Name", "Ann Lee");
  Fill("Id", "110105199001010011");
  Push("Confirm");
  EXPECT_TRUE(Shows("That ID number is not valid"));
  CloseNotice();
  Fill("Id", "11010519491231002X");
  Push("Confirm");
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(KQSDK::lastLoginRst->realNameAge, 74);
  EXPECT_FALSE(KQSDK::lastLoginRst->needCheckRealname);
  EXPECT_TRUE(Shows("恭喜你！实名认证成功。"));
  CloseNotice();

  // Binds a phone number.
  OpenCenter();
  Choose("Delete");
  EXPECT_EQ(CenterTips(), "Link a phone number or e-mail address first");
  Choose("Bind");
  EXPECT_EQ(CenterTips(), "This account needs no linking");
  KQSDK::lastLoginRst->isGuest = KQSDK::lastLoginRst->needBind = true;
  Choose("Bind");
  Fill("Address", "13812345678");
  EnterCode();
  Push("Code/GetCode");
  EXPECT_THAT(Tips(), HasSubstr("Try again in"));
  Fill("NewPassword", "pw-first");
  Push("Buttons/Confirm");
  EXPECT_THAT(Info(), EndsWith("\nPhone: 1381234****"));

  // Logs in under the new name, changing the password on the way.
  Choose("Logout");
  EXPECT_EQ(logouts, 1);
  EXPECT_EQ(Typed("User") + "/" + Typed("Password"), "13812345678/pw-first");
  Push("Links/Modify");
  Fill("User", "13812345678");
  Fill("Password", "pw-first");
  Fill("NewPassword", "pw-second");
  Fill("Repeat", "pw-other");
  Push("Buttons/Confirm");
  EXPECT_EQ(Tips(), "The two new passwords differ");
  Fill("Repeat", "pw-second");
  Push("Buttons/Confirm");
  CloseNotice();
  EXPECT_EQ(KQSDKUIManager::inst()->GetLoginCookie(false)["passwords"], Value(ValueList{""}));
  Fill("Password", "pw-second");
  Push("Buttons/Confirm");
  EXPECT_EQ(outcomes.back(), "0|null|13812345678");

  // Forgets it.
  OpenCenter();
  Choose("Forget");
  EXPECT_EQ(Typed("User"), "13812345678");
  EnterCode();
  Fill("NewPassword", "pw-third");
  Push("Buttons/Confirm");
  EXPECT_TRUE(Shows("Your password has been changed"));

  // Deletes the account, and takes that back at the next login.
  Choose("Delete");
  EXPECT_EQ(Typed("Address"), "1381234****");
  EnterCode();
  Fill("Password", "pw-third");
  Push("Buttons/Confirm");
  EXPECT_TRUE(Shows("Restore account"));
  Click("Panel/Close");
  Logon(false);
  EXPECT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(KQSDK::lastLoginRst->isDeleting);
  ConfirmDialog();
  EXPECT_TRUE(Shows("Your account has been restored"));
  EXPECT_FALSE(KQSDK::lastLoginRst->isDeleting);
  DismissDialog();
  Logon();
  Fill("Password", "pw-third");
  Push("Buttons/Confirm");

  std::map<std::string, std::string> written{{"the log", TakeLog()}};
  EXPECT_THAT(written["the log"], AllOf(Not(HasSubstr("[error]")), Not(HasSubstr("[warn]"))));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Path(""))) {
    if (entry.is_regular_file()) written[entry.path().filename()] = files::ReadText(entry.path());
  }
  ASSERT_TRUE(written.contains("keyring") && written.contains("accounts.db") &&
              written.contains("preferences.db"));
  for (const auto& [place, content] : written) {
    for (const char* secret : {"pw-", "11010519491231002X", "110105199001010011"})
      EXPECT_FALSE(text::Contains(content, secret)) << secret << " is in " << place;
    for (const std::string& code : codes)
      EXPECT_FALSE(HasNumber(content, code)) << code << " is in " << place;
  }
}

TEST_F(UserCenter, ReportsABugOnceItIsLongEnough) {
  RegisterByAddress("ann@example.com", "secret-1");
  OpenCenter();
  EXPECT_EQ(Info(), "Account: ann@example.com\nE-mail: ann@example.com");
  Choose("Report");
  const auto submit = [&](const char* more) {
    Click(At("Report"));
    PressKey(Key::End, Key::Control);
    Type(more);
    Push("Buttons/Confirm");
  };
  submit(" ");
  EXPECT_TRUE(Shows("Please describe the problem"));
  submit("卡住了呀");
  EXPECT_TRUE(Shows("at least 5 characters"));
  fakes["reportBug.onSubmit"] = R"({"errmsg":"full"})";
  submit("!");
  EXPECT_EQ(Tips(), "full");
  fakes.clear();
  submit(" ");
  EXPECT_TRUE(Shows("sent this report already"));

  Push("Kind/Selector");
  PushLabel("Payment");
  submit("?");
  EXPECT_THAT(LastSent("reportBug.onSubmit"),
              HasSubstr(R"("questionType":"Payment","questionContent":" \u5361\u4f4f\u4e86\u5440! ?")"));
  EXPECT_TRUE(Shows("Thank you"));
  EXPECT_EQ(View(), "");
}

TEST_F(UserCenter, CancellingABindCallsBackAtOnceAndNeverFinishes) {
  Register("alice", "secret-1");
  std::vector<std::string> calls;
  const auto begin = [&] {
    KQSDKUIHelper::BeginWithBind(
        url, kApp, "alice", false, [&](const std::string& failure) { calls.push_back("finish " + failure); },
        [&] { calls.push_back(KQSDKUIHelper::IsBusy() ? "cancel" : "late"); });
  };
  begin();
  Rest();
  EXPECT_FALSE(At("NewPassword/Input").IsActive() || At("NewPassword/Label").IsActive());
  Click(At("Buttons/Cancel"));
  begin();
  Rest();
  EXPECT_THAT(calls, ElementsAre("cancel", "finish BUSY"));
  EXPECT_TRUE(LoggedError("不能重复打开"));
  EXPECT_EQ(View(), "");
}

TEST_F(UserCenter, TheIconStaysOnTheScreenAndIsOpaqueWhileTheWindowIsOpen) {
  Register("alice", "secret-1");
  KQSDK::SetFloatDefaultPosistion({5000, 300, 0});
  EXPECT_EQ(Preferences::GetString("KQSDK_FLOAT_ICON_ORIGIN_POS"), "5000.00;300.00;.00");
  KQSDK::ShowFloatIcon();
  RunFor(0.5);
  const Image& icon = Get<Image>("FloatIcon");
  EXPECT_NEAR(icon.GetTransform().Position().x, 1280, 0.01);
  EXPECT_GT(icon.GetColor().a, 0.6);
  RunFor(5);
  EXPECT_FLOAT_EQ(icon.GetColor().a, 0.35f);

  Preferences::SetString("KQSDK_FLOAT_ICON_POS", "100;200;0");
  KQSDKLoginFloatIcon::inst()->Init();
  RunFor(1.5);
  Click({100, 200});
  RunFor(1);
  EXPECT_EQ(icon.GetColor().a, 1);
  Click("Panel/Close");
  EXPECT_FLOAT_EQ(icon.GetColor().a, 0.35f);
  KQSDK::HideFloatIcon();
  EXPECT_FALSE(icon.Object().IsActive());
}

TEST_F(UserCenter, ListsTheOtherGamesThatAreSwitchedOn) {
  struct Opener : UrlOpener {
    void Launch(const std::string& url) override { opened = url; }
    std::string opened;
  } opener;
  UrlOpener::Install(&opener);
  Register("alice", "secret-1");
  OfferOtherGames();
  OpenCenter();
  EXPECT_EQ(ObjectNamed("Games").GetTransform().ChildCount(), 1);
  PushLabel("Star Harbour");
  EXPECT_EQ(opener.opened, "https://example.com/star-harbour");
}

}  // namespace

}  // namespace kq
