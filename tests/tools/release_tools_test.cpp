#include <gmock/gmock.h>

#include <filesystem>

#include "core/crypto/kq_util_encrypt.h"
#include "core/crypto/zlib_compress.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"
#include "tools/tool_test.h"

namespace kq {
namespace {

using testing::HasSubstr;

TEST_F(ToolTest, ConfigEnciphersOnlyWhatTheClientWouldAccept) {
  const std::string json =
      R"({"versionAddress": ["http://h/v"], "productId": "p", "version": "1.0.0", "logonScript": "", "releaseType": 1})";
  WriteFile("good.json", "\xEF\xBB\xBF" + json);
  ASSERT_EQ(RunTool({"config", "good.json", "config.ini"}).exitCode, 0);
  EXPECT_EQ(AsText(KQUtilEncrypt::DESDecrypt(files::Read(Path("config.ini")))), json);

  const std::pair<const char*, const char*> cases[] = {{"{", "bad.json"},
                                                       {R"({"versionAddress": "h"})", "versionAddress"},
                                                       {R"({"versionAddress": []})", "productId"}};
  for (const auto& [content, named] : cases) {
    WriteFile("bad.json", content);
    const Outcome outcome = RunTool({"config", "bad.json", "bad.ini"});
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_THAT(outcome.errors, HasSubstr(named));
  }
  EXPECT_FALSE(std::filesystem::exists(Path("bad.ini")));
}

TEST_F(ToolTest, PackHotPrintsTheDigestOfWhatTheClientLoads) {
  const std::string assembly = Folders::Install() + "/managed/KQ.Resident.dll";
  const Outcome plain = RunTool({"pack-hot", assembly, "hot.bytes"});
  const Bytes packed = files::Read(Path("hot.bytes"));
  EXPECT_EQ(plain.output, KQUtilEncrypt::MD5Encrypt(ByteView(packed)) + "\n");
  EXPECT_TRUE(KQUtilEncrypt::KQDecrypt(packed, true) == files::Read(assembly));

  EXPECT_EQ(RunTool({"pack-hot", assembly, "hot.kqbundle"}).output, plain.output);
  EXPECT_TRUE(ZlibCompress::DecompressBytes(files::Read(Path("hot.kqbundle"))) == packed);

  const Outcome twice = RunTool({"pack-hot", "hot.bytes", "again.bytes"});
  EXPECT_NE(twice.exitCode, 0);
  EXPECT_THAT(twice.errors, HasSubstr("hot.bytes"));
  EXPECT_FALSE(std::filesystem::exists(Path("again.bytes")));
}

}  // namespace
}  // namespace kq
