#include "boot_test.h"

#include <filesystem>

#include "core/crypto/kq_util_encrypt.h"
#include "core/crypto/zlib_compress.h"
#include "core/json/kq_json.h"
#include "data/language/kq_language_builtin.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "support/clr/csharp.h"

namespace kq {
namespace {

struct Witness {
  static inline std::string entered;
};

KQ_DESCRIBE(Witness) {
  type.Property("entered", &Witness::entered);
}

constexpr std::string_view kGame = R"(
public static class LoadingClient {
  static void Init(Startup startup) {
    Witness.entered += "@";
    startup.SetProgress(1, "loaded " + Startup.versionConfig.loadedDllVersion + " of " + Startup.buildConfig.productId);
  }
}
public static class HotBehaviourUpdater {
  static void HotUpdate() {}
  static void HotFixedUpdate() {}
})";

}  // namespace

BootTest::BootTest() : entered(Witness::entered) {
  UrlOpener::Install(this);
  settings.oversea = "1";
  Startup::hasShowedSecondSplashLogo = true;
  settings.logServiceUrl = settings.overseasLogServiceUrl = server.Url();
  server.Serve("/rpc/logic_client_log.write_log", "{}");
  Configure({server.Url("/version")});
  Publish("");
  WriteFile("data/KQHotBin/KQHotRelease.bytes", Game("package"));
}

void BootTest::TearDown() {
  while (LoggedError("Startup.SpecialCheck")) continue;
  // The stepped clock can reach an event's deadline before the real socket has answered.
  while (LoggedError("发送日志出现错误：HTTP TIMEOUT")) continue;
}

std::string BootTest::Game(std::string_view name) {
  csharp::StartRuntime(clr::Execution::Interpreter);
  const Bytes code = csharp::Compile(text::ReplaceAll(kGame, "@", name)).code;
  return std::string(AsText(KQUtilEncrypt::KQEncrypt(ByteView(code), true)));
}

std::string BootTest::Md5(std::string_view content) {
  return KQUtilEncrypt::MD5Encrypt(AsBytes(content));
}

std::string BootTest::Bundled(std::string_view content) {
  return std::string(AsText(*ZlibCompress::CompressBytes(AsBytes(content))));
}

void BootTest::Configure(const std::vector<std::string>& addresses, std::string_view version) {
  const std::string json =
      KQJson::Serialize(ValueMap{{"versionAddress", ValueList(addresses.begin(), addresses.end())},
                                 {"productId", "demo"},
                                 {"version", std::string(version)},
                                 {"logonScript", "LoginOrigin"},
                                 {"releaseType", 1}});
  WriteFile("data/config_build_public.ini", AsText(KQUtilEncrypt::DESEncrypt(AsBytes(json))));
  if (Startup::isBegin) *Startup::buildConfig() = *KQBuildConfig::Load();
}

std::string BootTest::DocumentWith(std::string_view members) {
  Value document = KQJson::Deserialize(R"({"switchConf": {}, "updateConf": {}, "state": "USE_INIT_CONFIG",
      "address": "http://127.0.0.1:9", "hotFixDeviceList": "", "isPrepareOpen": "0", "staticLibVersion": 15,
      "staticDownloadUrls": "a;;b", "hotConf": {}})");
  const Value changes = KQJson::Deserialize(fmt::format("{{{}}}", members));
  for (const auto& [key, value] : changes.AsMap()) document.AsMap()[key] = value;
  ValueMap kept;
  for (const auto& [key, value] : document.AsMap()) {
    if (!value.IsNull()) kept[key] = value;
  }
  return KQJson::Serialize(kept);
}

void BootTest::PublishEntry(std::string_view members) {
  Publish(fmt::format(R"("hotConf": {{"ANDROID_VKCOMP": {{{}}}}})",
                      text::ReplaceAll(members, "~", server.Url())));
}

void BootTest::PublishGame(int version, std::string_view md5, std::string_view addresses) {
  PublishEntry(
      fmt::format(R"("dllVersion": {}, "dllMD5": "{}", "dllDownloadUrls": "{}")", version, md5, addresses));
}

void BootTest::Begin() {
  entered.clear();
  Startup::ChangeToStartupScene();
  Step(0);
}

std::string BootTest::Boot(double frameSeconds) {
  Begin();
  return AwaitEntry(frameSeconds);
}

std::string BootTest::AwaitEntry(double frameSeconds) {
  return RunUntil([&] { return !entered.empty(); }, frameSeconds) ? entered : "(no entry)";
}

std::string BootTest::AwaitDialog() {
  if (!RunUntil([] { return Shows("AlertBox"); })) return "(no dialog)";
  return Get<Text>("Panel/Message/Text").GetText();
}

void BootTest::ClickOk() {
  Step();
  Click("Buttons/Ok");
}

void BootTest::Linger() {
  int frames = 0;
  EXPECT_TRUE(RunUntil([&] { return ++frames > 200; }));
}

testing::AssertionResult BootTest::AwaitError(std::string_view part, double frameSeconds) {
  if (RunUntil([&] { return bool(LoggedError(part)); }, frameSeconds)) return testing::AssertionSuccess();
  return LoggedError(part);
}

bool BootTest::Shows(std::string_view path) {
  return bool(Scenes::Find(path));
}

std::string BootTest::Builtin(std::string_view key) {
  return KQLanguageBuiltin::GetLoadedString(key);
}

int BootTest::RequestsTo(std::string_view path) const {
  int count = 0;
  for (const HttpServer::Request& request : server.Requests()) count += request.path == path;
  return count;
}

std::vector<std::string> BootTest::UserFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Path("user"))) {
    const std::string name = entry.path().lexically_relative(Path("user"));
    if (entry.is_regular_file() && !name.starts_with("preferences.db")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kq
