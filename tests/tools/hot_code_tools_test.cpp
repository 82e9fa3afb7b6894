/*
 * Checks the generated C# API as text, the command-line tool that makes keys and packs patches,
 * and the loading of such patches into the running program. The API tests read files below the
 * install folder, while the tool tests work in the folder of their fixture. The patch test follows
 * one patch from C# source through compiling, signing and loading to its removal.
 */
#include <filesystem>
#include <regex>

#include <gmock/gmock.h>

#include "boot/hot/method_patches.h"
#include "core/settings/build_settings.h"
#include "core/utils/kq_utils.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "tools/tool_test.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

TEST(ResidentApi, HasEveryDescribedMember) {
  // An empty list means that the generator left nothing out.
  EXPECT_EQ(files::ReadText(Folders::Install() + "/tools/bindings/left_out.txt"), "");
}

TEST(ResidentApi, CallbackParametersHaveTheClientsNames) {
  const std::string api = files::ReadText(Folders::Install() + "/tools/bindings/generated.cs");
  for (const char* declared : {
           "public delegate void KQCallBackVoid();",
           "public delegate void KQCallBackCommon(string err, object obj);",
           "public delegate void KQCallBackStrStrStr(string str1, string str2, string str3);",
           "public partial class KQHttpClient { public delegate string CallBackShowUI(string sValue);",
           "CallbackObjectAndCallBackCommon(object obj, global::RpcCommon.KQCallBackCommon callback);",
           "public delegate void LogonCompletedDelegate(int errcode, string errmsg, string uid);",
       }) {
    EXPECT_THAT(api, testing::HasSubstr(declared));
  }
  // The match stops at the first semicolon, so each one covers a single delegate. A parameter such
  // as arg0 in it is a placeholder name, and fails the test.
  const std::regex delegate(R"(public delegate [^;]*;)");
  const std::regex unnamed(R"(\barg[0-9])");
  for (auto found = std::sregex_iterator(api.begin(), api.end(), delegate); found != std::sregex_iterator();
       ++found)
    EXPECT_FALSE(std::regex_search(found->str(), unnamed)) << found->str();
}

TEST_F(ToolTest, APatchGoesFromSourceToTheRunningClientAndIsUnloadedWithItsModule) {
  WriteFile("fix.cs", R"(static class Fix {
    [Patch("KQUtils", "GetMD5")] static string Digest(string text) => KQUtils.Trunc(text, 2) + "!";
  })");
  const std::string compile =
      fmt::format("mcs -t:library -r:'{}/managed/KQ.Resident.dll' '{}'", Folders::Install(), Path("fix.cs"));
  // Asserted rather than expected, as the later steps need the files that the earlier ones make.
  ASSERT_EQ(std::system(compile.c_str()), 0);
  ASSERT_EQ(RunTool({"keygen", "keys"}).exitCode, 0);
  ASSERT_EQ(RunTool({"pack-patch", "--key", "keys/patch.key", "fix.dll", "fix.patch"}).exitCode, 0);

  // No matching public key has been set yet, so loading must throw. The same file loads once the
  // settings hold the key, which shows that the key makes the difference.
  EXPECT_THROW(MethodPatches::Load(Path("fix.patch")), Error);
  BuildSettings::Current().Load(
      WriteFile("settings.yaml", "patchPublicKey: " + files::ReadText(Path("keys/patch.pub"))));
  MethodPatches::Load(Path("fix.patch"));
  // Unloading another module must leave this patch in place, so the patched method still cuts
  // "abc" to "ab" and adds "!".
  MethodPatches::Unload("KQAlerts");
  EXPECT_EQ(KQUtils::GetMD5("abc"), "ab!");
  MethodPatches::Unload("KQUtils");
  EXPECT_NE(KQUtils::GetMD5("abc"), "ab!");
}

TEST_F(ToolTest, KeygenGuardsThePrivateKeyAndPackPatchWantsAnAssembly) {
  ASSERT_EQ(RunTool({"keygen", "keys"}).exitCode, 0);
  // Compares the whole set of permissions, so any access for group or others fails.
  EXPECT_EQ(fs::status(Path("keys/patch.key")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const std::string key = files::ReadText(Path("keys/patch.key"));
  // A second keygen into the same folder must fail and leave the existing key as it was.
  EXPECT_NE(RunTool({"keygen", "keys"}).exitCode, 0);
  EXPECT_EQ(files::ReadText(Path("keys/patch.key")), key);

  // The input is a public key rather than an assembly. Packing must fail without leaving an output
  // file behind.
  EXPECT_NE(RunTool({"pack-patch", "--key", "keys/patch.key", "keys/patch.pub", "out"}).exitCode, 0);
  EXPECT_FALSE(fs::exists(Path("out")));
}

// The paths cover a relative prefix, an absolute path and plain ones. The second holds two src
// folders, and its expected module belongs to what follows the inner one.
TEST(MethodPatches, TheModuleFollowsFromTheFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"../../src/net/rpc/rpc_client.cpp", "KQRpcClient"},
      {"/usr/src/core/kq/src/account/platform/log.cpp", "KQSDK"},
      {"src/ui/widgets/slider.cpp", "Assembly-Kscript-firstpass"},
      {"src/render/pool.cpp", "Assembly-Kscript"},
  };
  for (const auto& [file, module] : cases) EXPECT_EQ(MethodPatches::ModuleOf(file), module) << file;
}

}  // namespace
}  // namespace kq
