#include "boot_test.h"
#include "core/utils/kq_utils.h"
#include "data/language/kq_language_builtin.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/url_opener.h"
#include "net/rpc/rpc_http_client.h"

namespace kq {
namespace {

using testing::ElementsAre;
using VersionCheck = BootTest;

std::string Builtin(const char* key) {
  return KQLanguageBuiltin::GetLoadedString(key);
}

struct Browser : UrlOpener {
  Browser() { Install(this); }
  void Launch(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

TEST_F(VersionCheck, TakesTheFirstAnswerAndFillsTheRecord) {
  Ship("shipped");
  Configure({server.Url("/version"), server.Url("/version")});
  ValueMap document = DocumentWith({{"bundleVer", 3}, {"bundleUrl", "http://b/"}, {"bundleRemoteUrl", "r"}});
  document.Set("whiteList", "a;;b");
  Publish(document);
  ASSERT_EQ(Reboot(), "shipped");
  ASSERT_TRUE(RunUntil([this] { return RequestsFor("/version") == 2; }));
  RunFor(1);
  EXPECT_EQ(Scenes::FindAllWithTag("shipped").size(), 1);

  EXPECT_THAT(*Startup::versionConfig->staticDownloadUrls, ElementsAre("a", "b"));
  EXPECT_EQ(Startup::versionConfig->bundleUrl, "http://b");
  EXPECT_EQ(Preferences::GetString("whiteList"), R"(["a","","b"])");
  EXPECT_EQ(RpcHttpClient::inst()->HttpCData()->connHttpPort, server.Port());
  const Startup& startup = *Scenes::FindComponent<Startup>();
  EXPECT_THAT(startup.TextVersion->GetText(), testing::EndsWith("1.0.7.0  r15.3"));
  EXPECT_FLOAT_EQ(startup.ProgressBar->GetValue(), 0.2f);
}

TEST_F(VersionCheck, GivesATestDeviceThePreparedVersions) {
  Ship("shipped");
  ValueMap document = DocumentWith({{"dllVersion", 9}, {"dllMD5", ""}, {"dllDownloadUrls", ""}});
  document.Set("hotFixDeviceList", "x," + KQUtils::DeviceInfo().deviceId);
  document.Set("isPrepareOpen", "1");
  document.Set("prepareLibVersion", 16);
  document.Set("prepareDownloadUrls", "p");
  document.Set("prepareHotInfo", ValueMap());
  Publish(document);
  ASSERT_EQ(Reboot(), "shipped");
  EXPECT_EQ(Startup::versionConfig->staticLibVersion, 16);
}

TEST_F(VersionCheck, FollowsForwardsAndLeavesASwitchLoop) {
  Ship("shipped");
  ValueMap forward = DocumentWith();
  forward.Set("state", "TARGET_LOGON");
  forward.Set("logonConfig", server.Url("/loop"));
  Publish(forward);
  ValueMap loop = DocumentWith();
  loop.Set("switchConf", ValueMap{{"demo", ValueMap{{"1.0.7", server.Url("/loop")}}}});
  Publish(loop, "/loop");
  EXPECT_EQ(Reboot(), "shipped");
  EXPECT_EQ(RequestsFor("/loop"), 5);
}

TEST_F(VersionCheck, ForcesAnUpdateByTheThirdComponentAlone) {
  const Browser browser;
  const auto wants = [](const char* version) {
    return ValueMap{{"demo", ValueMap{{"productVersion", version}, {"url", "https://store.example/"}}}};
  };
  for (const char* version : {"0", "9.9", "9.9.7"}) EXPECT_FALSE(Startup::JudgeForceUpdate(wants(version)));
  ValueMap document = DocumentWith();
  document.Set("updateConf", wants("0.0.8"));
  Publish(document);
  Start();
  ASSERT_EQ(AwaitDialog(), Builtin("FORCE_UPDATE_TIPS"));
  ClickOk();
  ClickOk();
  EXPECT_EQ(browser.opened.size(), 2);
  EXPECT_FALSE(Startup::versionConfig);
}

TEST_F(VersionCheck, AsksAgainAfterAFailedOrMalformedAnswer) {
  Ship("shipped");
  Start();
  ASSERT_EQ(AwaitDialog(), Builtin("CONNECT_FAILED_TIPS"));
  const std::pair<const char*, Value> faults[] = {
      {"switchConf", "text"}, {"staticLibVersion", "many"}, {"address", "http://host"}, {"hotConf", nullptr}};
  for (const auto& [key, value] : faults) {
    ValueMap document = DocumentWith();
    document.Set(key, value);
    Publish(document);
    ClickOk();
    ASSERT_TRUE(AwaitError(fmt::format("malformed: \"{}\"", key))) << key;
    ASSERT_EQ(AwaitDialog(), Builtin("CONNECT_FAILED_TIPS"));
  }
  Publish(DocumentWith());
  ClickOk();
  EXPECT_EQ(AwaitGame(), "shipped");
}

TEST_F(VersionCheck, TheOldModelPostsAFormAndThenAsksForTheRecord) {
  const std::string address = fmt::format("127.0.0.1:{}", server.Port());
  Configure({address});
  server.Serve(
      "/rpc/logon.logic_version_ctrl.on_versionCtrl",
      fmt::format(R"({{"errmsg":"","data":{{"state":"USE_INIT_CONFIG","address":"{}"}}}})", address));
  server.Serve("/", R"({"errmsg":"BUSY"})");
  server.Serve("/game.bytes", Game("old"));
  Start();
  ASSERT_TRUE(AwaitError("2秒后重试获取，此次错误信息：BUSY"));
  EXPECT_EQ(
      server.Requests().at(0).fields,
      (std::map<std::string, std::string>{{"version", "1.0.7"}, {"product", "demo"}, {"address", address}}));
  EXPECT_THAT(
      server.Requests().at(1).body,
      testing::HasSubstr(R"({"product_id":"demo","product_version":"1.0.7","product_osplatform":"ANDROID",)"
                         R"("product_isVKCOMP":1,"product_isEditor":0})"));

  server.Serve("/",
               fmt::format(R"({{"errmsg":"","data":{{"dllVersion":4,"dllMD5":"","dllDownloadUrls":"{}",)"
                           R"("staticLibVersion":1,"staticDownloadUrls":"","bundleVer":5,"bundleUrl":""}}}})",
                           server.Url("/game.bytes")));
  ASSERT_EQ(AwaitGame(), "old");
  EXPECT_EQ(Startup::versionConfig->loadedDllVersion, 4);
  EXPECT_EQ(Startup::versionConfig->bundleVer, 0);

  server.Serve("/", R"({"errmsg":"ERROR_VERSION#https://store.example/#Too old"})");
  Start();
  EXPECT_EQ(AwaitDialog(), "Too old");
}

TEST_F(VersionCheck, TheOldModelQuitsDuringMaintenance) {
  Configure({fmt::format("127.0.0.1:{}", server.Port())});
  server.Serve("*", R"({"errmsg":"","data":{"state":"FIXING","fixingNotes":"Back at noon"}})");
  Start();
  ASSERT_EQ(AwaitDialog(), "Back at noon");
  ClickOk();
  EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(VersionCheck, AnUnreadableBuildConfigurationEndsTheProgram) {
  WriteFile("data/config_build_public.ini", "not enciphered");
  Start();
  RunFor(1);
  EXPECT_NE(Application::ExitCode().value_or(0), 0);
  EXPECT_TRUE(LoggedError("config_build_public.ini: no usable build configuration"));
}

}  // namespace
}  // namespace kq
