/*
 * Covers the services around the login: the edition settings, replies from the platform channel,
 * event logging, native messages and the helper objects that outlive a scene. The fixture
 * describes one fixed device, so texts built from it can be compared word for word. Events go over
 * HTTP to a local backend whose printed lines are awaited, and native messages are posted and then
 * delivered by a frame. Much of the state, such as the region, the release callback and the
 * settings, is static, so a value set early in a test still counts further down.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "account/platform/edition.h"
#include "account/platform/event_log.h"
#include "account/platform/login_channel.h"
#include "account/platform/native_host.h"
#include "account/platform/sdk_glue.h"
#include "core/settings/build_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/native_message.h"
#include "engine/scene/scene.h"
#include "services/backend.h"
#include "support/clr/hot_code.h"
#include "support/http/http_server.h"

namespace kq {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using Channel = LoginTavrineNoHot;

class PlatformServices : public EngineTest {
 protected:
  PlatformServices() {
    Device::Current() = {.id = "d1",
                         .name = "Box",
                         .model = "i386",
                         .operatingSystem = "OS",
                         .kind = DeviceKind::Handheld,
                         .memoryMegabytes = 2048,
                         .processor = "X86 fast",
                         .processorCount = 4,
                         .processorMegahertz = 1800,
                         .graphicsName = "GPU",
                         .graphicsMegabytes = 512,
                         .reachability = [] { return Reachability::LocalNetwork; }};
  }

  BuildSettings& settings = BuildSettings::Current();
};

TEST_F(PlatformServices, TheEditionFollowsTheSettings) {
  EXPECT_TRUE(LoginHelper::IsCN());
  EXPECT_FALSE(LoginHelper::IsApple() || LoginHelper::IsKelvorPackage() || LoginHelper::IosVersionOk());
  EXPECT_FALSE(Channel::CheckIsEmulator());
  EXPECT_EQ(Channel::GetDeviceInfo(), "Box#i386#X86 fast#4#1800#GPU");
  // The loop leaves the region at 3, which is why the project id below comes from
  // channelProjectIdOversea3.
  for (const auto& [region, id] : TextMap{{"1", "tb392"}, {"2", "tb392vekk1hmt"}, {"3", "tb392vekk2gb"}}) {
    Channel::Oversea = region;
    EXPECT_EQ(Channel::ProjectId(), id);
  }

  settings.Load(
      WriteFile("ios.yaml", "{osPlatform: IOS, isApple: true, isCN: false, channelProjectIdOversea3: g}"));
  EXPECT_TRUE(LoginHelper::IsApple() && !LoginHelper::IsCN());
  // The device is unchanged; it counts as an emulator now because the settings have become those
  // of iOS. The name in the device text turns into Apple for the same reason.
  EXPECT_TRUE(Channel::CheckIsEmulator());
  EXPECT_EQ(Channel::GetDeviceInfo(), "Apple#i386#X86 fast#4#1800#GPU");
  EXPECT_EQ(Channel::ProjectId(), "g");
}

TEST_F(PlatformServices, OnlyAGoodReplyChangesTheAdvertisingId) {
  Channel::OnExtendFuncCall(R"({"methodId":"getDeviceCAID","errorCode":0,"message":"","caid":"first"})");
  Channel::needRetryReqCAID = true;
  // Each reply is paired with a piece of the error it must log, where an empty piece asks for
  // none. 4294967296 is 2^32: cut to 32 bits it would be 0 and pass for success. A "0" in quotes
  // is refused as well. The broken JSON only has to log something with a space in it.
  const std::pair<const char*, const char*> replies[] = {
      {R"({"methodId":"other","errorCode":0,"message":"","caid":"x"})", ""},
      {"[]", ""},
      {R"({"methodId":"getDeviceCAID","errorCode":5,"message":"no","caid":"x"})",
       "error, code: 5,message: no"},
      {R"({"methodId":"getDeviceCAID","errorCode":"0","message":"","caid":"x"})", "integer errorCode"},
      {R"({"methodId":"getDeviceCAID","errorCode":4294967296,"message":"","caid":"x"})", "integer errorCode"},
      {R"({"methodId":"getDeviceCAID","errorCode":0,"message":""})", "a caid"},
      {R"({"methodId":"getDev)", " "},
  };
  for (const auto& [reply, error] : replies) {
    Channel::OnExtendFuncCall(reply);
    EXPECT_EQ(Channel::CAID(), "first") << reply;
    EXPECT_TRUE(!*error || LoggedError(error)) << reply;
  }
  EXPECT_FALSE(Channel::needRetryReqCAID);

  Channel::OnGetPushToken({{"token", 42}});
  // An empty answer is logged and leaves the earlier token in place. That token came as a number
  // and is kept as text.
  Channel::OnGetPushToken({});
  EXPECT_TRUE(LoggedError("no token"));
  EXPECT_EQ(Channel::PushToken(), "42");
}

// SIGKILL cannot be caught, so the call runs in a child process. GoogleTest runs suites whose
// names end in DeathTest before the others, while few threads exist.
TEST(ForceExitDeathTest, KillsTheProcess) {
  EXPECT_EXIT(Channel::ForceExit(), testing::KilledBySignal(SIGKILL), "");
}

TEST_F(PlatformServices, TheLogServicePrintsEachEvent) {
  // The backend prints from a thread of its own, so its callback and the waiting test share this
  // lock.
  std::mutex lock;
  std::vector<std::string> lines;
  const services::Backend backend({.console = [&](const std::string& line) {
    const std::lock_guard hold(lock);
    lines.push_back(line);
  }});
  // Waits for the line with this index while frames run, and gives an empty text if it does not
  // come in time.
  const auto printed = [&](std::size_t index) {
    const bool arrived = RunUntil([&] {
      const std::lock_guard hold(lock);
      return lines.size() > index;
    });
    return arrived ? lines[index] : "";
  };
  settings.logServiceUrl = backend.http.Url();
  ClientRelease client{"prod", "1.2.3"};
  // Refers to the local client, so the content set further down shows up in the next event.
  LoginSendMessageNoHot::release = [&] { return client; };

  LoginSendMessageNoHot::SendActivationMessage();
  // LocalNetwork is sent as WIFI, and the two memory sizes are the 512 of graphics and the 2048 of
  // the device. The time, 1714564800, is noon UTC on 1 May 2024.
  EXPECT_EQ(printed(0),
            R"(event {"device_id":"d1","device_model":"i386","ip":"","os_name":"OS","network":"WIFI",)"
            R"("device_type":"Handheld","gMemory_size":512,"memory_size":2048,"op_system":null,)"
            R"("proce_type":"X86 fast","is_emulator":1,"app_channel":"KQSDK","product":"prod",)"
            R"("juliang_channel":"-1","oaid":null,"android_id":null,"project":"tb392","type":"Activation",)"
            R"("active_time":"1714564800"})");
  EXPECT_TRUE(Logged(LogLevel::Info, "___________________发送激活日志__________________{\"device_id\""));

  client.content = {4, 5, 6};
  // The content numbers join the version: 1.2.3 with 4, 5, 6 becomes 1.2.3r4-5-6.
  LoginSendMessageNoHot::sendGetGateMessage(250);
  EXPECT_THAT(printed(1), EndsWith(R"("app_ver":"1.2.3r4-5-6","project":"tb392","type":"GetGatejson",)"
                                   R"("get_time":"1714564800","cost_time":250})"));

  LoginHelper::SetOversea("2");
  // The working address moves to the overseas setting and a dead one takes its place, so the event
  // can only arrive by the overseas way.
  settings.overseasLogServiceUrl = std::exchange(settings.logServiceUrl, HttpServer::DeadUrl());
  LoginSendMessageNoHot::SendClickStartMessage();
  EXPECT_THAT(printed(2), EndsWith(R"("type":"ClickStart","time":"1714564800"})"));
}

TEST_F(PlatformServices, AnEventThatFailsIsOnlyLogged) {
  HttpServer silent;
  silent.Stall("*");
  settings.logServiceUrl = silent.Url();
  LoginSendMessageNoHot::SendActivationMessage();
  // The request has to reach the server before time is run forward to the timeout.
  ASSERT_TRUE(RunUntil([&] { return !silent.Requests().empty(); }));
  RunFor(12.5);
  EXPECT_TRUE(LoggedError("发送日志出现错误：HTTP TIMEOUT"));
  // Empties the log, so that the comparison at the end sees the second failure alone.
  TakeLog();

  LoginSendMessageNoHot::release = []() -> ClientRelease { throw Error("no build record"); };
  LoginSendMessageNoHot::SendActivationMessage();
  EXPECT_EQ(TakeLog(), "[error] no build record\n");
}

TEST_F(PlatformServices, EveryListenerHearsANativeMessageEvenIfOneListensAnew) {
  std::vector<std::string> heard;
  const auto listen = [&](std::string flag, std::string name) {
    CommonSDKInterface::inst()->Listen(
        flag, [&heard, name](const std::string& text) { heard.push_back(name + text); });
  };
  listen("b", "replaced");
  // While it runs, this handler adds twenty entries and replaces itself. The running round must
  // still finish with the old handlers, and the replacement is heard from the second message on.
  // The entries without a function are passed over.
  CommonSDKInterface::inst()->Listen("a", [&](const std::string& text) {
    for (int i = 0; i < 20; ++i) CommonSDKInterface::inst()->Listen(std::to_string(i), nullptr);
    listen("a", "new a");
    heard.push_back("a" + text);
  });
  listen("c", "c");
  listen("b", "b");
  Scenes::Open("Next", SceneMode::Single);

  NativeMessage::Post({"CommonSDKInterface", "OnReceiveMessage", "1"});
  NativeMessage::Post({"CommonSDKInterface", "OnSdkMsgCallback", "2"});
  Step();
  // Handlers run in the order in which their flags were first used: b keeps its first place
  // although its handler was replaced, and a and c follow.
  EXPECT_THAT(heard, ElementsAre("b1", "a1", "c1", "b2", "new a2", "c2"));
}

TEST_F(PlatformServices, HotCodeListensAndReadsTheEdition) {
  // The channel listener was added first, so the game listener already finds the new CAID when the
  // same message reaches it.
  const HotCode hot(R"(
    static string heard;
    static void Start() {
      LoginTavrineNoHot.Oversea = "3";
      CommonSDKInterface.inst.Listen("channel", LoginTavrineNoHot.OnExtendFuncCall);
      CommonSDKInterface.inst.Listen("game", text => heard = LoginTavrineNoHot.CAID);
      UWPHelper.Instance.LoginUWP(ticket => {}, why => {});
    }
    static string Report() => string.Join(" ", heard, LoginTavrineNoHot.ProjectId, LoginHelper.IsCN(), LoginHelper.Oversea,
                                          LoginSendMessageNoHot.initSendDeviceInfo()["memory_size"]);)");
  hot.Call("Start");
  EXPECT_TRUE(LoggedWarning("InitForV3D") && LoggedWarning("InitForV3D"));
  NativeMessage::Post({"CommonSDKInterface", "OnReceiveMessage",
                       R"({"methodId":"getDeviceCAID","errorCode":0,"message":"","caid":"ad-1"})"});
  Step();
  // Setting LoginTavrineNoHot.Oversea changes the project id, but LoginHelper.Oversea keeps its 0.
  EXPECT_EQ(hot.Get<std::string>("Report"), "ad-1 tb392vekk2gb True 0 2048");
}

TEST_F(PlatformServices, TheHooksSurviveASceneChange) {
  // This hook exists only once a scene object carries it; the other two are obtained below without
  // one.
  EXPECT_FALSE(AppsFlyerManager::Instance());
  Spawn("{name: Hook, components: [AppsFlyerManager]}");
  const Ref<Component> hooks[] = {AppsFlyerManager::Instance(), OpenURLHelper::Instance(),
                                  BDASignalHelper::Instance()};
  Scenes::Open("Next", SceneMode::Single);
  for (const Ref<Component>& hook : hooks) EXPECT_TRUE(hook);
  // Being there is not enough, as Instance could have made a new object; it has to be the same
  // one.
  EXPECT_EQ(OpenURLHelper::Instance(), hooks[1]);
}

TEST_F(PlatformServices, WithoutANativeHostALoginOnlyWarns) {
  // Without a host neither callback may run, not even the one for failure.
  const KQCallBackString never = [](const std::string&) { ADD_FAILURE(); };
  UWPHelper::Instance()->LoginUWP(never, never);
  RunFor(0.1);
  const std::string warning = "[warn] Not found native entry point of 'InitForV3D'\n";
  EXPECT_EQ(TakeLog(), warning + warning);
}

}  // namespace
}  // namespace kq
