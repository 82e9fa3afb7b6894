#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "boot/update/loading_downloader.h"
#include "boot/update/loading_hot_dll.h"
#include "boot_test.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/utils/kq_utils.h"
#include "engine/clr/patches/patch_file.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "support/clr/csharp.h"

namespace kq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using HotAssembly = BootTest;

TEST_F(HotAssembly, TheCacheIsUsedWhileItIsWhatTheServerWants) {
  server.Serve("/hot.bytes", Game("one"));
  PublishGame(1, Md5(Game("one")), "~/hot.bytes");
  EXPECT_EQ(Boot(), "one");
  Preferences::Reload();
  EXPECT_EQ(Boot(), "one");
  EXPECT_EQ(RequestsTo("/hot.bytes"), 1);

  WriteFile("user/hot.bytes", Game("two"));
  EXPECT_EQ(Boot(), "one");
  EXPECT_TRUE(LoggedError("another MD5"));

  std::filesystem::remove(Path("user/hot.bytes"));
  EXPECT_EQ(Boot(), "one");
  EXPECT_EQ(RequestsTo("/hot.bytes"), 3);
  EXPECT_THAT(UserFiles(), ElementsAre("hot.bytes"));
}

/// Runs `act` whenever the log takes an entry with `part`, as it is written, for as long as it lives.
class LogSeam {
 public:
  LogSeam(std::string part, std::function<void()> act) : _kept(Log::Redirect(nullptr)) {
    Log::Redirect(
        [this, part = std::move(part), act = std::move(act)](LogLevel level, std::string_view text) {
          _kept(level, text);
          if (text.find(part) != text.npos) act();
        });
  }
  LogSeam(const LogSeam&) = delete;
  LogSeam& operator=(const LogSeam&) = delete;
  ~LogSeam() { Log::Redirect(_kept); }

 private:
  Log::Sink _kept;
};

TEST_F(HotAssembly, WhatRunsIsWhatWasChecked) {
  server.Serve("/hot.bytes", Game("one"));
  PublishGame(1, Md5(Game("one")), "~/hot.bytes");
  ASSERT_EQ(Boot(), "one");
  const auto swap = [&] { WriteFile("user/hot.bytes", Game("two")); };
  {
    const LogSeam seam("the cached hot assembly is the server's", swap);
    EXPECT_EQ(Boot(), "one") << "the cached file was read again";
  }
  PublishGame(2, Md5(Game("one")), "~/hot.bytes");
  {
    const LogSeam seam("the downloaded hot assembly is the server's", swap);
    EXPECT_EQ(Boot(), "one") << "the download was read back";
  }
  EXPECT_EQ(RequestsTo("/hot.bytes"), 2);
  EXPECT_EQ(Boot(), "one");
  EXPECT_TRUE(LoggedError("another MD5")) << "the changed file is not taken for the checked one";
}

TEST_F(HotAssembly, OneWithoutItsDigestDoesNotRunNorTakesTheCache) {
  server.Serve("/hot.bytes", Game("one"));
  PublishGame(1, Md5(Game("one")), "~/hot.bytes");
  ASSERT_EQ(Boot(), "one");
  for (const char* digest : {R"("dllMD5": "", )", ""}) {
    PublishEntry(fmt::format(R"("dllVersion": 1, {}"dllDownloadUrls": "~/hot.bytes")", digest));
    Begin();
    EXPECT_EQ(AwaitDialog(), "ERROR: PROJECT LOAD FAILED") << digest;
    EXPECT_TRUE(LoggedError("the server names hot assembly 1 without its MD5, so it is not run"));
    EXPECT_EQ(entered, "");
  }
  EXPECT_EQ(RequestsTo("/hot.bytes"), 1);
}

TEST_F(HotAssembly, BadMirrorsLeadOnToTheNextAndLeaveTheCacheAlone) {
  int version = 0;
  for (const std::string name : {"hot.bytes", "hot.kqbundle"}) {
    const auto packed = [&](const char* game) {
      return name == "hot.bytes" ? Game(game) : Bundled(Game(game));
    };
    server.Serve("/" + name, packed("one"));
    PublishGame(++version, Md5(Game("one")), "~/" + name);
    ASSERT_EQ(Boot(), "one");
    const std::string cached = Preferences::GetString("HOT_DLL_LOCAL_PATH");
    const std::vector<std::string> before = UserFiles();

    server.Serve("/lying/" + name, packed("package"));
    server.Serve("/short/" + name, packed("two").substr(0, 300));
    PublishGame(++version, Md5(Game("two")),
                fmt::format("{0};~/lying/{1};~/short/{1};", HttpServer::DeadUrl("/" + name), name));
    Begin();
    for (const char* error : {"could not be downloaded", "has the MD5", "the download ", "服务器暂未配置"}) {
      ASSERT_TRUE(AwaitError(error));
      EXPECT_EQ(files::ReadText(cached), Game("one")) << error;
      EXPECT_EQ(UserFiles(), before) << error;
      TakeLog();
      RunFor(1.9);
      Linger();
      EXPECT_EQ(TakeLog(), "") << "the next attempt comes too soon";
      RunFor(0.12);
    }
    server.Serve("/lying/" + name, packed("two"));
    EXPECT_EQ(AwaitEntry(kFrame), "two");
    EXPECT_EQ(files::ReadText(Preferences::GetString("HOT_DLL_LOCAL_PATH")), Game("two"));
    EXPECT_EQ(UserFiles().size(), before.size());
    TakeLog();
  }
}

TEST_F(HotAssembly, AFullDiskLeavesTheOldVersionWhole) {
  server.Serve("/hot.bytes", Game("one"));
  PublishGame(1, Md5(Game("one")), "~/hot.bytes");
  ASSERT_EQ(Boot(), "one");
  server.Serve("/hot.bytes", Game("two"));
  PublishGame(2, Md5(Game("two")), "~/hot.bytes");

  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit tiny{100, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tiny);
  Begin();
  const bool failed = AwaitError("the record of the cached file cannot be withdrawn");
  setrlimit(RLIMIT_FSIZE, &usual);
  ASSERT_TRUE(failed);
  EXPECT_THAT(UserFiles(), ElementsAre("hot.bytes"));
  EXPECT_EQ(files::ReadText(Path("user/hot.bytes")), Game("one"));
  EXPECT_EQ(AwaitEntry(kFrame), "two");
  TakeLog();
}

TEST_F(HotAssembly, NoAddressesAreLikeAnEmptyOne) {
  Spawn("{name: Loader, components: [LoadingHotDll]}")
      ->GetComponent<LoadingHotDll>()
      ->Begin(3, Md5("x"), {}, nullptr, nullptr, nullptr);
  EXPECT_TRUE(LoggedError("服务器暂未配置"));
  RunFor(2.1);
  EXPECT_TRUE(LoggedError("服务器暂未配置"));
}

TEST_F(HotAssembly, OneThatCannotBeLoadedIsForgottenAndEndsInADialog) {
  server.Serve("/hot.bytes", "no assembly");
  PublishGame(2, Md5("no assembly"), "~/hot.bytes");
  Begin();
  EXPECT_EQ(AwaitDialog(), "ERROR: PROJECT LOAD FAILED");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("HOT_DLL_VERSION"), "0");
  EXPECT_THAT(UserFiles(), IsEmpty());
  TakeLog();

  std::filesystem::remove(Path("data/KQHotBin/KQHotRelease.bytes"));
  Publish("");
  Begin();
  EXPECT_EQ(AwaitDialog(), "ERROR! PROJECT LOAD FAILED");
  EXPECT_THAT(TakeLog(), HasSubstr("KQHotRelease.bytes"));
  ClickOk();
  EXPECT_EQ(Application::ExitCode(), 0);
}

TEST_F(HotAssembly, AnAddressCannotNameAFileOutsideTheFolderOrThePreferences) {
  EXPECT_EQ(FileNameOfAddress("http://h/a/hot.bytes?next=/../x#y"), "hot.bytes");
  for (const char* address : {"", "http://h/", "http://h/..", "http://h/a/.", "http://h/..\\x", "http://h/?x",
                              "http://h/Preferences.db-journal", "http://h/KQRemend"})
    EXPECT_THAT(FileNameOfAddress(address), testing::MatchesRegex("[0-9a-f]{32}")) << address;

  Preferences::SetString("kept", "yes");
  server.Serve("/preferences.db", Game("one"));
  PublishGame(1, Md5(Game("one")), "~/preferences.db");
  EXPECT_EQ(Boot(), "one");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("kept"), "yes");
}

class BootPatches : public BootTest {
 protected:
  BootPatches() { settings.patchPublicKey = keys.publicKey; }

  static std::string Patch(std::string_view answer, const clr::PatchKeys& signer) {
    const csharp::Assembly fix = csharp::Compile(fmt::format(
        R"(static class Fix {{ [Patch("KQUtils", "GetMD5")] static string Digest(string text) => "{}"; }})",
        answer));
    return std::string(AsText(clr::SignPatch(fix.code, signer.privateKey)));
  }

  const clr::PatchKeys keys = clr::PatchKeys::Generate();
};

TEST_F(BootPatches, DownloadsDoNotHoldTheGameUpAndStoredOnesComeFirst) {
  const std::string patch = Patch("patched", keys);
  server.On("/fix.patch", [&](auto&) { return HttpServer::Reply{.body = patch, .stallAfter = 10}; });
  PublishEntry(R"("remendo": "~/absent.patch;~/fix.patch")");
  EXPECT_EQ(Boot(), "package");
  EXPECT_NE(KQUtils::GetMD5(""), "patched");
  server.Resume();
  EXPECT_TRUE(RunUntil([] { return KQUtils::GetMD5("") == "patched"; }));
  EXPECT_TRUE(LoggedError("LoadingRemendPatch.DownloadCurrent error: "));
  EXPECT_THAT(TakeLog(), HasSubstr("Startup.LoadRemendo absent.patch Remend error: "));

  Publish("");
  Boot();
  EXPECT_NE(KQUtils::GetMD5(""), "patched") << "a patch that is no longer listed is unloaded";

  PublishEntry(R"("remendo": "~/fix.patch")");
  TakeLog();
  Boot();
  EXPECT_THAT(TakeLog(),
              testing::ContainsRegex("fix.patch程序集Remend热修复成功!.*checking the hot assembly"));
  EXPECT_EQ(KQUtils::GetMD5(""), "patched");
  EXPECT_EQ(RequestsTo("/fix.patch"), 1);
}

TEST_F(BootPatches, AForgedOneIsDeletedSoThatTheNextBootFetchesTheRealOne) {
  WriteFile("user/KQRemend/fix.patch", Patch("forged", clr::PatchKeys::Generate()));
  server.Serve("/fix.patch", Patch("patched", keys));
  PublishEntry(R"("remendo": "~/fix.patch")");
  EXPECT_EQ(Boot(), "package");
  EXPECT_TRUE(LoggedError("Startup.LoadRemendo fix.patch Remend error: "));
  EXPECT_NE(KQUtils::GetMD5(""), "forged");
  Boot();
  EXPECT_TRUE(RunUntil([] { return KQUtils::GetMD5("") == "patched"; }));
}

class Downloader : public BootTest {
 protected:
  void Start(const char* path, float timeout, const std::string& file, bool encipher = false) {
    outcome.clear();
    LoadingDownloader::inst()->WWWDownloadText(
        server.Url(path), timeout, file, encipher,
        [this](const LoadingDownloader::Text& content, const LoadingDownloader::Text& error) {
          outcome += content.value_or("") + "|" + error.value_or("");
        },
        [this](float share) { progress = share; });
  }
  std::string Outcome() {
    return RunUntil([&] { return !outcome.empty(); }) ? outcome : "(none)";
  }

  std::string outcome;
  float progress = 0;
};

TEST_F(Downloader, StoresTheWholeFileOrFails) {
  server.Serve("/file", "plain");
  Start("/file", 0, Path("user/deep/file"), true);
  EXPECT_EQ(Outcome(), "plain|");
  EXPECT_EQ(AsText(KQUtilEncrypt::DESDecrypt(files::Read(Path("user/deep/file")))), "plain");

  Start("/file", 0, Path("user/deep/file/below"));
  EXPECT_THAT(Outcome(), StartsWith("|cannot store"));
  EXPECT_TRUE(LoggedError("WriteFile failed"));
  EXPECT_TRUE(LoggedError("download failed"));
}

TEST_F(Downloader, AStalledTransferReportsProgressThenTimesOutAndStoresNothing) {
  server.On("/file", [](auto&) { return HttpServer::Reply{.body = "12345678", .stallAfter = 4}; });
  Start("/file", 1200, Path("user/file"));
  ASSERT_TRUE(RunUntil([&] { return progress == 0.5f; }));
  Step(1200);
  EXPECT_EQ(outcome, "");
  Step(0.01);
  EXPECT_EQ(outcome, "|timeout!");
  EXPECT_THAT(UserFiles(), IsEmpty());
}

}  // namespace
}  // namespace kq
