#pragma once

#include <gmock/gmock.h>

#include "boot/startup.h"
#include "core/json/kq_json.h"
#include "engine/scene/scene.h"
#include "hot/host_test.h"
#include "support/http/http_server.h"

namespace kq {

/// Boots the real start-up scene against a web server, as an overseas edition that has shown its logo.
class BootTest : public HostTest {
 protected:
  BootTest() {
    BuildSettings& settings = BuildSettings::Current();
    settings.oversea = "1";
    settings.logServiceUrl = settings.overseasLogServiceUrl = eventLog.Url();
    eventLog.Serve("*", R"({"errmsg":"","data":null})");
    Startup::hasShowedSecondSplashLogo = true;
    KQHotDefine::SetIsHot(true);
    Configure({server.Url("/version")});
  }

  /// Every boot logs errors by design, so the tests name those that they care about.
  ~BootTest() override { TakeLog(); }

  void Configure(ValueList addresses, const char* version = "1.0.7") {
    const ValueMap config{{"versionAddress", std::move(addresses)},
                          {"productId", "demo"},
                          {"version", version},
                          {"logonScript", "Login"},
                          {"releaseType", 1}};
    WriteFile("data/config_build_public.ini",
              AsText(KQUtilEncrypt::DESEncrypt(AsBytes(KQJson::Serialize(config)))));
  }

  /// A document that lets the boot go on, with this entry for our platform.
  ValueMap DocumentWith(ValueMap platform = {}) const {
    return {{"switchConf", ValueMap()},
            {"updateConf", ValueMap()},
            {"state", "USE_INIT_CONFIG"},
            {"address", server.Url()},
            {"hotFixDeviceList", ""},
            {"isPrepareOpen", 0},
            {"staticLibVersion", "15"},
            {"staticDownloadUrls", "a;;b"},
            {"hotConf", ValueMap{{"ANDROID_VKCOMP", std::move(platform)}}}};
  }
  void Publish(const ValueMap& document, const char* path = "/version") {
    server.Serve(path, KQJson::Serialize(document));
  }

  /// A game whose entry point says `name`, as KQUtils.Trunc leaves it.
  static std::string Game(std::string_view name) {
    return Packed(fmt::format(R"cs(
      public class LoadingClient {{
        public static void Init(Startup startup) {{ new SceneObject("entered").tag = KQUtils.Trunc("{}", 99); }}
      }}
      public class HotBehaviourUpdater {{
        public static void HotUpdate() {{}}
        public static void HotFixedUpdate() {{}}
      }})cs",
                              name));
  }
  void Ship(std::string_view name) { WriteFile("data/KQHotBin/KQHotRelease.bytes", Game(name)); }

  void Start() {
    Startup::ChangeToStartupScene();
    Step();
  }
  /// What the game says once it has been entered.
  std::string AwaitGame() {
    if (!RunUntil([] { return bool(Scenes::Find("entered")); }, kSlowFrame)) return TakeLog();
    return Scenes::Find("entered")->Tag();
  }
  std::string Reboot() {
    Start();
    return AwaitGame();
  }

  /// The message of the dialog, once there is one.
  std::string AwaitDialog() {
    if (!RunUntil([] { return bool(Scenes::Find("Message/Text")); }, kSlowFrame)) return TakeLog();
    return Get<Text>("Message/Text").GetText();
  }
  void ClickOk() {
    RunFor(0.5);
    Click("Ok");
  }
  bool AwaitError(std::string_view part) {
    return RunUntil([&] { return bool(LoggedError(part)); }, kSlowFrame);
  }

  int RequestsFor(std::string_view path) const {
    int count = 0;
    for (const HttpServer::Request& request : server.Requests()) count += request.path == path;
    return count;
  }

  /// Lets retries come round without the clock outrunning a busy server.
  static constexpr double kSlowFrame = 0.002;

  HttpServer server;
  HttpServer eventLog;
};

}  // namespace kq
