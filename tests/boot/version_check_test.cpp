#include <set>

#include "boot_test.h"
#include "core/crypto/kq_util_encrypt.h"
#include "engine/base/math/random.h"
#include "engine/base/text.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "net/rpc/rpc_http_client.h"
#include "services/backend.h"
#include "support/clr/hot_code.h"

namespace kq {
namespace {

using Texts = std::vector<std::string>;
using NewModel = BootTest;

std::string RpcAddress() {
  const ConnHttpData& aim = *RpcHttpClient::inst()->HttpCData();
  return fmt::format("{} {} {}", aim.isHttps ? "https" : "http", aim.connHost, aim.connHttpPort);
}

TEST_F(BootTest, BothModelsGetTheGameFromTheLocalServices) {
  WriteFile("release/hot.kqbundle", Bundled(Game("one")));
  const services::Backend backend({.releaseFolder = Path("release")});
  int version = 0;
  for (const std::string& address : {backend.http.Url("/version"), backend.http.Url().substr(7)}) {
    WriteFile("release/version.json",
              DocumentWith(fmt::format(R"("address": "{{origin}}", "hotConf": {{"ANDROID_VKCOMP": {{
                  "dllVersion": "{}", "dllMD5": "{}", "dllDownloadUrls": "{{origin}}/files/hot.kqbundle",
                  "bundleVer": "3", "bundleUrl": "http://cdn/b/", "bundleRemoteUrl": ""}}}})",
                                       ++version, Md5(Game("one")))));
    Configure({address});
    ASSERT_EQ(Boot(), "one") << address;
    RunFor(1);
    EXPECT_EQ(Controller().TextVersion->GetText(), "1.0.7.0  r15.3");
    EXPECT_EQ(Controller().WaitText->GetText(), fmt::format("loaded {} of demo", version));
    EXPECT_EQ(Controller().TextProgress->GetText(), "100");
    EXPECT_EQ(Startup::versionConfig->bundleUrl, "http://cdn/b");
    EXPECT_EQ(Startup::versionConfig->staticDownloadUrls, (Texts{"a", "b"}));
    EXPECT_EQ(RpcAddress(), fmt::format("http 127.0.0.1 {}", backend.http.Port()));
    EXPECT_FALSE(Shows("AlertLoading"));
  }
}

TEST_F(BootTest, AnUnreadableBuildConfigurationEndsTheProgram) {
  const auto enciphered = [](std::string_view json) {
    return std::string(AsText(KQUtilEncrypt::DESEncrypt(AsBytes(json))));
  };
  for (const std::string& content :
       Texts{"", "not enciphered", enciphered("[1]"), enciphered(R"({"versionAddress": []})")}) {
    WriteFile("data/config_build_public.ini", content);
    Begin();
    RunFor(0.1);
    EXPECT_TRUE(LoggedError(Path("data/config_build_public.ini: no usable build configuration")));
    EXPECT_THAT(TakeLog(), Not(HasSubstr("SpecialCheck")));
  }
  EXPECT_NE(Application::ExitCode().value_or(0), 0);
  EXPECT_TRUE(server.Requests().empty());
}

TEST(KQBuildConfig, ReadsEveryValueThroughItsText) {
  const KQBuildConfig config = KQBuildConfig::Parse(
      R"( {"versionAddress": [8080, "h:1"], "productId": 42, "version": "1.0.7", "logonScript": "",
      "releaseType": 1} )");
  EXPECT_EQ(config.versionAddresses, (Texts{"8080", "h:1"}));
  EXPECT_EQ(config.productId, "42");
  EXPECT_EQ(config.buildType, KQBuildType::Release);
  EXPECT_EQ(KQBuildConfig::Parse(R"({"versionAddress": [], "productId": "p", "version": "1.0.7",
      "logonScript": "LoginOrigin", "releaseType": "0"})")
                .buildType,
            KQBuildType::Debug);
}

TEST_F(NewModel, TheFirstAnswerWinsAndLateFailuresAreIgnored) {
  Publish(R"("state": "FIXING", "whiteList": "a;;b", "address": "https://game.example:8443")");
  server.On("/late", [](auto&) { return HttpServer::Reply{.body = "no", .status = 500, .stallAfter = 1}; });
  Configure({server.Url("/late"), server.Url("/version"), server.Url("/version")});
  EXPECT_EQ(Boot(), "package");
  server.Resume();
  EXPECT_TRUE(AwaitError("WWW请求失败"));
  ASSERT_TRUE(RunUntil([&] { return RequestsTo("/rpc/logic_client_log.write_log") == 3; }));
  Linger();
  EXPECT_EQ(entered, "package");
  EXPECT_FALSE(Shows("AlertBox"));
  EXPECT_EQ(RpcAddress(), "https game.example 8443");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("whiteList"), R"(["a","","b"])");
  EXPECT_FALSE(Preferences::Has("HOT_DLL_VERSION"));
}

TEST_F(NewModel, AFailedRequestIsRepeatedOnOk) {
  server.Serve("/version", "", 503);
  Begin();
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(AwaitDialog(), Builtin("CONNECT_FAILED_TIPS"));
    EXPECT_TRUE(AwaitError("请求版本信息失败"));
    EXPECT_TRUE(LoggedError("WWW请求失败"));
    if (time == 1) Publish("");
    ClickOk();
  }
  EXPECT_EQ(AwaitEntry(), "package");
  EXPECT_EQ(RequestsTo("/version"), 3);
}

TEST_F(NewModel, AMalformedDocumentIsLoggedByItsKeyAndAskedForAgain) {
  const std::pair<std::string, const char*> cases[] = {
      {"<html>", "is not a JSON object"},
      {DocumentWith(R"("switchConf": null)"), "\"switchConf\""},
      {DocumentWith(R"("switchConf": {"demo": 3})"), "\"switchConf.demo\""},
      {DocumentWith(R"("updateConf": {"demo": {"productVersion": "1.0.x"}})"), "\"productVersion\""},
      {DocumentWith(R"("state": "UPDATE", "versionTip": "")"), "\"downloadUrl\""},
      {DocumentWith(R"("staticLibVersion": "99999999999")"), "\"staticLibVersion\""},
      {DocumentWith(R"("hotConf": "")"), "\"hotConf\""},
      {DocumentWith(R"("hotConf": {"ANDROID_VKCOMP": {"dllVersion": 2, "dllMD5": "x"}})"),
       "\"dllDownloadUrls\""},
      {DocumentWith(R"("address": "http://host")"), "\"address\""},
  };
  for (const auto& [document, key] : cases) {
    server.Serve("/version", document);
    Startup::isBegin ? ClickOk() : Begin();
    ASSERT_TRUE(AwaitError(key));
    EXPECT_EQ(AwaitDialog(), Builtin("CONNECT_FAILED_TIPS")) << key;
  }
  EXPECT_EQ(entered, "");
  Publish("");
  ClickOk();
  EXPECT_EQ(AwaitEntry(), "package");
}

TEST_F(NewModel, ASwitchInCirclesIsFollowedFourTimes) {
  const std::string members =
      fmt::format(R"("switchConf": {{"demo": {{"1.0.7": "{}"}}}})", server.Url("/other"));
  Publish(members);
  server.Serve("/other", DocumentWith(members));
  EXPECT_EQ(Boot(), "package");
  EXPECT_TRUE(LoggedError("已经连续转发超过3次了"));
  EXPECT_EQ(RequestsTo("/other"), 4);
  EXPECT_EQ(Startup::buildConfig()->versionAddresses, Texts{server.Url("/other")});
}

TEST_F(NewModel, AForwardIsFollowedAndADeadEndIsReported) {
  const std::pair<const char*, const char*> toasts[] = {
      {R"("state": "TARGET_LOGON")", "版本配置登陆地址转发错误"},
      {R"("address": null)", "address登陆地址转发错误"},
      {R"("state": "FIXING", "address": "")", "address登陆地址转发错误"}};
  for (const auto& [members, toast] : toasts) {
    Publish(members);
    Begin();
    ASSERT_TRUE(RunUntil([] { return Shows("AlertBoxMini/Label"); })) << members;
    EXPECT_THAT(Get<Text>("AlertBoxMini/Label").GetText(), HasSubstr(toast));
  }
  Publish(R"("state": null)");
  Begin();
  EXPECT_TRUE(AwaitError("do not exist the case:NO_STATE"));

  server.Serve("/other", DocumentWith());
  Publish(fmt::format(R"("state": "TARGET_LOGON", "logonConfig": "{}")", server.Url("/other")));
  EXPECT_EQ(Boot(), "package");
}

TEST_F(NewModel, TheUpdateDialogOpensTheStoreAndComesBack) {
  const std::pair<const char*, std::string> cases[] = {
      {R"("state": "UPDATE", "downloadUrl": "http://store/", "versionTip": "Too old")", "Too old"},
      {R"("updateConf": {"demo": {"productVersion": "0.0.8", "url": "http://store/"}})", ""}};
  for (const auto& [members, tip] : cases) {
    Publish(members);
    Begin();
    for (int time = 0; time < 2; ++time) {
      EXPECT_EQ(AwaitDialog(), tip.empty() ? Builtin("FORCE_UPDATE_TIPS") : tip);
      ClickOk();
    }
    Click({5, 5});
    EXPECT_TRUE(Shows("AlertBox"));
    EXPECT_FALSE(Startup::versionConfig);
  }
  EXPECT_EQ(opened, Texts(4, "http://store/"));
}

TEST_F(NewModel, TheStoreChannelAndTheIosEditionUpdateTheirOwnWay) {
  LoadPatches(R"([Patch("BDASignalHelper", "SendOpenAppStore")]
      static void SendOpenAppStore(BDASignalHelper self, string appid) { Log.Info("app store " + appid); })");
  Publish(R"("state": "UPDATE", "downloadUrl": "http://store/", "versionTip": "Too old")");
  settings.isKelvorPackage = true;
  Begin();
  ASSERT_TRUE(RunUntil([&] { return Logged(LogLevel::Info, "VexaPlayer.kelVorUpdate calling"); }));
  Linger();
  EXPECT_FALSE(Shows("AlertBox"));

  settings.isKelvorPackage = false;
  settings.appStoreId = "1234";
  Begin();
  Startup::buildConfig()->logonScript = "LoginOrigin_CN_IOS";
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(AwaitDialog(), "Too old");
    ClickOk();
    EXPECT_TRUE(RunUntil([&] { return Logged(LogLevel::Info, "app store 1234"); }));
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(NewModel, TheGameIsReachedAtOneOfItsAddressesChosenAtRandom) {
  Publish(R"("address": "http://a.example:81#https://b.example:8443#http://c.example:83")");
  Random::Seed(7);
  std::set<std::string> chosen;
  for (int boot = 0; boot < 12; ++boot) {
    ASSERT_EQ(Boot(), "package");
    chosen.insert(RpcAddress());
  }
  EXPECT_THAT(chosen,
              testing::IsSubsetOf({"http a.example 81", "https b.example 8443", "http c.example 83"}));
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(NewModel, OnlyALaterThirdComponentForcesAnUpdate) {
  for (const char* wanted : {"0", "1.0.7", "2.9.6", "9.9"}) {
    Publish(fmt::format(
        R"("updateConf": {{"demo": {{"productVersion": "{}"}}, "other": {{"productVersion": "1.0.9"}}}})",
        wanted));
    EXPECT_EQ(Boot(), "package") << wanted;
  }
  EXPECT_TRUE(LoggedError("强更提示productVersion格式不正确，当前为:9.9"));
}

TEST_F(NewModel, ATestDeviceGetsThePreparedVersions) {
  Device::Current().id = "d42";
  const std::tuple<const char*, int, int, const char*> cases[] = {{"d1;d42", 1, 16, "16 p 9"},
                                                                  {"d1;d42", 1, 0, "15 a 9"},
                                                                  {"d1;d42", 0, 16, "15 a 0"},
                                                                  {"d1", 1, 16, "15 a 0"}};
  for (const auto& [devices, open, prepared, expected] : cases) {
    Publish(fmt::format(
        R"("hotFixDeviceList": "{}", "isPrepareOpen": {}, "prepareLibVersion": {}, "prepareDownloadUrls": "p",
        "prepareHotInfo": {{"ANDROID_VKCOMP": {{"bundleVer": 9, "bundleUrl": "", "bundleRemoteUrl": ""}}}})",
        devices, open, prepared));
    ASSERT_EQ(Boot(), "package");
    const KQVersionConfig& record = *Startup::versionConfig;
    EXPECT_EQ(
        fmt::format("{} {} {}", record.staticLibVersion, record.staticDownloadUrls->at(0), record.bundleVer),
        expected);
    EXPECT_EQ(bool(LoggedError("热更白名单开启")), record.isTestModel);
  }
}

class OldModel : public BootTest {
 protected:
  static constexpr const char* kControl = "/rpc/logon.logic_version_ctrl.on_versionCtrl";
  static constexpr const char* kRecord =
      R"({"errmsg": "", "data": {"dllVersion": 0, "dllMD5": "", "dllDownloadUrls": "",
      "hotfixLua": "5L2g5aW9", "staticLibVersion": "4", "staticDownloadUrls": "", "bundleVer": 5, "bundleUrl": ""}})";

  OldModel() { Use(server, "1.100.3"); }

  void Use(HttpServer& host, std::string_view version) {
    const std::string address = fmt::format("127.0.0.1:{}", host.Port());
    Configure({address}, version);
    host.Serve(
        kControl,
        fmt::format(R"({{"errmsg": "", "data": {{"state": "USE_INIT_CONFIG", "address": "{}"}}}})", address));
    host.Serve("/", kRecord);
  }
};

TEST_F(OldModel, ASecondComponentOfTenAsksOverHttps) {
  HttpServer secure(HttpServer::Scheme::Https);
  setenv("SSL_CERT_FILE", WriteFile("trusted.pem", secure.Certificate()).c_str(), 1);
  Use(secure, "2.10.0");
  ASSERT_EQ(Boot(), "package");
  const std::map<std::string, std::string> form{
      {"version", "2.10.0"}, {"product", "demo"}, {"address", fmt::format("127.0.0.1:{}", secure.Port())}};
  EXPECT_EQ(secure.Requests().at(0).fields, form);
  EXPECT_THAT(secure.Requests().at(1).body,
              HasSubstr(R"({"product_id":"demo","product_version":"2.10.0","product_osplatform":"ANDROID",)"
                        R"("product_isVKCOMP":1,"product_isEditor":0})"));
  EXPECT_EQ(Startup::versionConfig->hotfixLua, "你好");
  EXPECT_EQ(Controller().TextVersion->GetText(), "2.10.0.0  r4");
}

TEST_F(OldModel, AnAssemblyWithoutItsDigestDoesNotRun) {
  server.Serve("/hot.bytes", Game("one"));
  for (const char* digest : {R"("dllMD5": "", )", ""}) {
    server.Serve("/", fmt::format(R"({{"errmsg": "", "data": {{"dllVersion": 1, {}"dllDownloadUrls": "{}",
        "staticLibVersion": "4", "staticDownloadUrls": "", "bundleVer": 0, "bundleUrl": ""}}}})",
                                  digest, server.Url("/hot.bytes")));
    Begin();
    EXPECT_EQ(AwaitDialog(), "ERROR: PROJECT LOAD FAILED") << digest;
    EXPECT_TRUE(LoggedError("without its MD5, so it is not run"));
  }
  EXPECT_EQ(entered, "");
  EXPECT_EQ(RequestsTo("/hot.bytes"), 0);
}

TEST_F(OldModel, AnErrorIsAskedAgainAndMaintenanceQuits) {
  server.Serve(kControl, R"({"errmsg": "busy"})");
  Begin();
  EXPECT_EQ(AwaitDialog(), Builtin("CONNECT_FAILED_TIPS"));
  EXPECT_TRUE(LoggedError("请求版本信息返回错误，错误信息：busy"));
  server.Serve(kControl, R"({"errmsg": "", "data": {"state": "FIXING", "fixingNotes": "Back at noon"}})");
  ClickOk();
  EXPECT_EQ(AwaitDialog(), "Back at noon");
  EXPECT_FALSE(Application::ExitCode());
  ClickOk();
  EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(OldModel, TheRecordIsAskedForUntilTheClientProvesTooOld) {
  server.Serve("/", R"({"errmsg": "", "data": {"dllVersion": "x"}})");
  Begin();
  EXPECT_EQ(AwaitDialog(), Builtin("CONNECT_FAILED_TIPS"));
  EXPECT_TRUE(LoggedError("\"dllVersion\""));

  server.Serve("/", "", 500);
  ClickOk();
  EXPECT_EQ(AwaitDialog(), Builtin("CONNECT_FAILED_TIPS"));
  TakeLog();

  server.Serve("/", R"({"errmsg": "busy"})");
  ClickOk();
  ASSERT_TRUE(AwaitError("2秒后重试获取，此次错误信息：busy"));
  server.Serve("/", R"({"errmsg": "ERROR_VERSION#http://store/#Too old"})");
  RunFor(1.9);
  Linger();
  EXPECT_EQ(RequestsTo("/"), 3);
  RunFor(0.2);
  EXPECT_EQ(AwaitDialog(), "Too old");
  TakeLog();
  ClickOk();
  EXPECT_EQ(opened, Texts{"http://store/"});
  EXPECT_EQ(Controller().TextVersion->GetText(), "");
}

}  // namespace
}  // namespace kq
