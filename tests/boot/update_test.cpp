#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "boot/update/loading_downloader.h"
#include "boot_test.h"
#include "core/crypto/zlib_compress.h"
#include "core/utils/kq_utils.h"
#include "engine/clr/patches/patch_file.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

class Update : public BootTest {
 protected:
  void Offer(int version, const std::string& game, const std::string& urls) {
    Publish(DocumentWith({{"dllVersion", version},
                          {"dllMD5", KQUtilEncrypt::MD5Encrypt(AsBytes(game))},
                          {"dllDownloadUrls", urls}}));
  }
  void Release(int version, const std::string& game, const std::string& path) {
    server.Serve(path, path.ends_with(".kqbundle") ? Deflated(game) : game);
    Offer(version, game, server.Url(path));
  }

  static std::string Deflated(const std::string& content) {
    return std::string(AsText(*ZlibCompress::CompressBytes(AsBytes(content))));
  }
  static std::string CachedPath() { return Preferences::GetString("HOT_DLL_LOCAL_PATH"); }

  /// The user folder's files, but for the preferences.
  std::vector<std::string> Stored() const {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(Path("user"))) {
      if (!entry.path().filename().string().starts_with("preferences")) paths.push_back(entry.path());
    }
    return paths;
  }
};

TEST_F(Update, DownloadsOnceAndAgainOnlyWhenTheCacheIsStaleOrDamaged) {
  Release(1, Game("one"), "/one.kqbundle");
  ASSERT_EQ(Reboot(), "one");
  ASSERT_EQ(Reboot(), "one");
  EXPECT_EQ(RequestsFor("/one.kqbundle"), 1);

  files::Write(CachedPath(), AsBytes("damaged"));
  ASSERT_EQ(Reboot(), "one");
  EXPECT_EQ(RequestsFor("/one.kqbundle"), 2);

  Release(2, Game("two"), "/two.kqbundle");
  ASSERT_EQ(Reboot(), "two");
  EXPECT_THAT(Stored(), testing::ElementsAre(CachedPath()));
}

TEST_F(Update, PassesBadMirrorsAndKeepsTheCacheUntilOneIsGood) {
  const std::string one = Game("one");
  const std::string two = Game("two");
  Release(1, one, "/game.bytes");
  ASSERT_EQ(Reboot(), "one");

  server.Serve("/lying/game.bytes", Game("evil"));
  server.Serve("/cut/game.kqbundle", Deflated(two).substr(0, 200));
  server.On("/good/game.bytes", [&](const auto&) {
    EXPECT_EQ(files::ReadText(Path("user/game.bytes")), one);
    return HttpServer::Reply{two};
  });
  Offer(2, two,
        fmt::format("{};;{};{};{}", HttpServer::DeadUrl("/game.bytes"), server.Url("/lying/game.bytes"),
                    server.Url("/cut/game.kqbundle"), server.Url("/good/game.bytes")));
  EXPECT_EQ(Reboot(), "two");
  EXPECT_THAT(Stored(), testing::ElementsAre(Path("user/game.bytes")));
}

TEST_F(Update, AFullDiskLeavesTheOldVersionWhole) {
  const std::string one = Game("one");
  Release(1, one, "/game.bytes");
  ASSERT_EQ(Reboot(), "one");
  Release(2, Game("two"), "/game.bytes");

  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny{100, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tiny);
  Start();
  const bool failed = AwaitError("could not be downloaded");
  setrlimit(RLIMIT_FSIZE, &usual);
  ASSERT_TRUE(failed);
  EXPECT_THAT(Stored(), testing::ElementsAre(CachedPath()));
  EXPECT_EQ(files::ReadText(CachedPath()), one);
  EXPECT_EQ(AwaitGame(), "two");
}

TEST_F(Update, AnAssemblyThatCannotBeLoadedIsForgotten) {
  csharp::StartRuntime(clr::Execution::Interpreter);
  Release(1, "no assembly", "/game.bytes");
  Start();
  ASSERT_EQ(AwaitDialog(), "ERROR: PROJECT LOAD FAILED");
  EXPECT_EQ(Preferences::GetString("HOT_DLL_VERSION"), "0");
  EXPECT_THAT(Stored(), testing::IsEmpty());
  ClickOk();
  EXPECT_TRUE(Application::ExitCode());
}

TEST_F(Update, PatchesAreVerifiedKeptAndUnloaded) {
  Ship("resident");
  const clr::PatchKeys keys = clr::PatchKeys::Generate();
  BuildSettings::Current().patchPublicKey = keys.publicKey;
  const Bytes code = csharp::Compile(R"cs(
    static class Fixes { [Patch("KQUtils", "Trunc")] static string Trunc(string text, int length) => "patched"; })cs")
                         .code;
  const auto sign = [&](const Bytes& key) { return std::string(AsText(clr::SignPatch(code, key))); };
  Publish(DocumentWith({{"remendo", server.Url("/gone.patch") + ";" + server.Url("/fix.patch")}}));

  server.Serve("/fix.patch", sign(clr::PatchKeys::Generate().privateKey));
  Start();
  ASSERT_TRUE(AwaitError("Startup.LoadRemendo fix.patch Remend error"));
  EXPECT_EQ(KQUtils::Trunc("resident", 99), "resident");

  server.Serve("/fix.patch", sign(keys.privateKey));
  Start();
  ASSERT_TRUE(RunUntil([] { return KQUtils::Trunc("resident", 99) == "patched"; }));

  Publish(DocumentWith({{"remendo", server.Url("/fix.patch")}}));
  EXPECT_EQ(Reboot(), "patched");
  EXPECT_EQ(RequestsFor("/fix.patch"), 2);
  Publish(DocumentWith());
  EXPECT_EQ(Reboot(), "resident");
}

TEST_F(Update, AnAddressNamesOnePlainFile) {
  EXPECT_EQ(FileNameOfAddress("http://h/a/game.bytes?next=/../x#y"), "game.bytes");
  for (const char* address : {"http://h/", "http://h/..", "http://h/..\\x", "http://h/preferences.db", ""})
    EXPECT_THAT(FileNameOfAddress(address), testing::MatchesRegex("[0-9a-f]{32}")) << address;
}

TEST_F(Update, TheDownloaderEnciphersAndTimesOut) {
  std::string outcome;
  const auto note = [&](const auto& text, const auto& error) { outcome = text ? *text : "error " + *error; };
  server.Serve("/text", "plain");
  LoadingDownloader::inst()->WWWDownloadText(server.Url("/text"), 0, Path("user/a/b"), true, note, nullptr);
  ASSERT_TRUE(RunUntil([&] { return outcome == "plain"; }));
  EXPECT_EQ(KQUtilEncrypt::DESDecrypt(files::Read(Path("user/a/b"))), ToBytes("plain"));

  server.Stall("/text");
  LoadingDownloader::inst()->WWWGetText(server.Url("/text"), 1200, note);
  Step(1200);
  EXPECT_EQ(outcome, "plain");
  Step();
  EXPECT_EQ(outcome, "error timeout!");
}

}  // namespace
}  // namespace kq
