#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "core/io/kq_util_file.h"
#include "core/io/kq_util_ini.h"
#include "core/io/kq_util_path.h"
#include "core/json/kq_json.h"
#include "core/settings/build_settings.h"
#include "engine/platform/files.h"
#include "support/engine_test.h"
#include "support/thrown.h"

namespace kq {
namespace {

namespace fs = std::filesystem;
using Move = KQUtilFile::MoveDirType;

class FilesTest : public EngineTest {
 protected:
  /// Every file below the folder as "path=content", and every empty folder as "path/".
  std::string Tree(const std::string& folder) {
    std::string tree;
    for (const fs::path& path : std::set<fs::path>(fs::recursive_directory_iterator(Path(folder)), {})) {
      const std::string name = path.lexically_relative(Path(folder));
      if (fs::is_regular_file(path)) tree += name + "=" + files::ReadText(path) + " ";
      if (fs::is_directory(path) && fs::is_empty(path)) tree += name + "/ ";
    }
    return tree;
  }
};

TEST(BundleName, FollowsTheRuleWithItsOddities) {
  const std::pair<const char*, const char*> cases[] = {
      {"Assets/ResourcesHot/config.json", "hot.ab"},
      {"Assets\\ResourcesHot\\UI\\Login.png", "hot_ui.ab"},
      {"Assets/ResourcesHot/UI/Icons/Item/sword.png", "hot_ui_icons.ab"},
      {"Assets/ResourcesHot/A/BA/x.png", "hot_a.ab"},
      {"Assets/RawArt/Card/c1.png", "rawart_card.ab"},
      {"Assets/ResourcesHot/Scenes/Battle01.vexa", "vexa_battle01.vexa.ab"},
      {"Assets/ResourcesHot/MP4/Intro.mp4", "resourceshot_mp4_intro.mp4"},
      {"Assets/Atlas/ui/x.png", "assets-atlas.ab"},
      {"Assets/Old/Assets/ResourcesHot/x.png", "assets-old.ab"},
      {"Assets/readme.txt", "assets.ab"},
      {"x", "assets.ab"},
  };
  for (auto [path, bundle] : cases) EXPECT_EQ(KQUtilPath::GetBundleNameByAssetPath(path), bundle) << path;
  EXPECT_EQ(Thrown([] { KQUtilPath::GetBundleNameByAssetPath(""); }), "ASSERT ERROR: 不能传入空路径！");
}

TEST_F(FilesTest, TheLayoutHangsFromTheProgramsFolders) {
  EXPECT_EQ(KQUtilPath::GetPublicBuildConfig(false), Path("data/config_build_public.ini"));
  EXPECT_EQ(KQUtilPath::GetRemendPatchDownloadDir(), Path("user/KQRemend/"));
  EXPECT_EQ(Thrown(KQUtilPath::BundleBuildDir), "only editor");
  BuildSettings::Current().isEditor = true;
  BuildSettings::Current().projectDir = "/games/Client/";
  EXPECT_EQ(KQUtilPath::BundleBuildDir(), "/games/Product/KQAssetBundles/Client");

  EXPECT_EQ(KQUtilPath::FilePathToAssetPath("C:\\p\\Assets\\a.png"), "Assets\\a.png");
  EXPECT_FALSE(KQUtilPath::FilePathToAssetPath("/tmp/a.png"));
  EXPECT_TRUE(LoggedError("此路径不是Asset路径：/tmp/a.png"));
}

TEST_F(FilesTest, TextsComeBackThroughBothReaders) {
  const std::string file = Path("new/folder/配置.ini");
  ASSERT_TRUE(KQUtilFile::IOWriteUTF8(file, "你好", true));
  EXPECT_EQ(fs::file_size(file), 8);
  EXPECT_EQ(KQUtilFile::IOReadUTF8(file, true), "你好");
  EXPECT_EQ(KQUtilFile::WWWReadText(file, true), "你好");
  EXPECT_THROW(KQUtilFile::IOReadUTF8(WriteFile("plain", "abc"), true), CryptographicError);
  EXPECT_EQ(KQUtilFile::GetMD5HashFromFileIO(Path("plain")), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(FilesTest, AMissingFileGivesNothing) {
  EXPECT_FALSE(KQUtilFile::IOReadBytes(Path("absent")));
  EXPECT_FALSE(KQUtilFile::GetMD5HashFromFileIO(Path("absent")));
  EXPECT_FALSE(KQUtilFile::WWWReadText(Path("absent"), true, false));
  EXPECT_FALSE(KQUtilFile::WWWReadBytes(Path("absent")));
  EXPECT_TRUE(LoggedError("WWW读取错误，传入路径：" + Path("absent") + "，错误消息："));
}

TEST_F(FilesTest, AWriteThatFailsHalfWayLeavesTheOldContent) {
  const std::string file = WriteFile("save/slot", "old");
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit fullDisk{1000, usual.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &fullDisk);
  const bool written = KQUtilFile::IOWriteBytes(file, Bytes(5000));
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_FALSE(written);
  EXPECT_TRUE(LoggedError("WriteFile failed: "));
  EXPECT_EQ(Tree("save"), "slot=old ");
}

TEST_F(FilesTest, MovingAndReplacingLoseNothing) {
  KQUtilFile::FileMove(WriteFile("f/a", "1"), WriteFile("f/b", "2"));
  KQUtilFile::FileReplace(WriteFile("f/c", "3"), Path("f/b"), Path("f/old"));
  EXPECT_EQ(Tree("f"), "b=3 old=1 ");

  KQUtilFile::FileMove(Path("f/b"), Path("f/./b"));
  KQUtilFile::FileReplace(Path("f/b"), Path("f/b"), Path("f/old"));
  EXPECT_THROW(KQUtilFile::FileMove(Path("f/absent"), Path("f/b")), FileError);
  KQUtilFile::MoveDir(Path("f"), Path("f/"), Move::OverrideSame);
  EXPECT_THROW(KQUtilFile::MoveDir(Path("f"), Path("f/inner"), Move::OverrideSame), ArgumentError);
  EXPECT_THROW(KQUtilFile::CopyDir(Path("f"), Path("f/inner")), ArgumentError);
  EXPECT_EQ(Tree("f"), "b=3 old=3 ");
}

TEST_F(FilesTest, FoldersAreCopiedAndMovedAsAsked) {
  for (const char* name : {"a.json", "b.txt", "sub/c.json", "texts/d.txt", ".svn/e.json"}) {
    WriteFile(std::string("src/") + name, "new");
  }
  WriteFile("dst/a.json", "old");
  KQUtilFile::CopyDir(Path("src"), Path("dst"), false, ".json");
  EXPECT_EQ(Tree("dst"), "a.json=old sub/c.json=new texts/ ");
  EXPECT_EQ(KQUtilFile::GetDirSize(Path("dst")), 6.0f / 1024 / 1024);

  EXPECT_EQ(Thrown([&] { KQUtilFile::MoveDir(Path("src"), Path("dst"), Move::AssertNoSame); }),
            "assert false, same file existed: " + Path("dst/a.json") + ", srcPath: " + Path("src"));
  KQUtilFile::MoveDir(Path("src"), Path("dst"), Move::SkipSame);
  EXPECT_EQ(Tree("dst"), "a.json=old b.txt=new sub/c.json=new texts/d.txt=new ");
  EXPECT_FALSE(fs::exists(Path("src")));

  KQUtilFile::ResetDir(Path("dst"));
  EXPECT_EQ(Tree("dst"), "");
}

TEST_F(FilesTest, AWalkTakesFilesBeforeFoldersUntilItIsStopped) {
  for (const char* name : {"z", "z.meta", ".hidden", "a/b", "a/c/stop", "a/c/t", "b/u", ".vscode/v"}) {
    WriteFile(std::string("Assets/") + name, "");
  }
  std::string seen;
  const auto note = [&](const std::string& path) { return !(seen += path + " ").ends_with("stop "); };
  EXPECT_FALSE(KQUtilFile::ProcessAllFiles(Path("Assets"), note, true));
  EXPECT_EQ(seen, "Assets/z Assets/a/b Assets/a/c/stop ");
  EXPECT_TRUE(KQUtilFile::ProcessAllFiles(Path("Assets/b"), note));
  EXPECT_TRUE(seen.ends_with(Path("Assets/b/u ")));
  EXPECT_FALSE(KQUtilFile::ProcessAllFiles(Path("absent"), note));
  EXPECT_TRUE(LoggedError("没有找到此目录："));
}

TEST(ByteOrderMark, NeedsAllThreeBytes) {
  EXPECT_EQ(KQUtilFile::FilterBOM("\uFEFF\uFEFFA"), "\uFEFFA");
  for (const Bytes& kept : {Bytes{0xEF, 0xBB, 0x00, 0x41}, Bytes{0xEF, 0xBB}, Bytes{}}) {
    EXPECT_EQ(KQUtilFile::FilterBOM(kept), kept);
  }
}

TEST(Ini, ReadsSectionsAndSettings) {
  const std::pair<const char*, const char*> cases[] = {
      {"# c\r\n[a]\r\n k = v = w # c\r\n\r\nnoise\nk2=", R"({"a":{"k":"v = w","k2":""}})"},
      {"[a]\nk=1\n[b] # no header\nk=2", R"({"a":{"k":"2"}})"},
      {"[a]\nk=1\n[b]\n[a]\nj=2", R"({"a":{"j":"2"},"b":{}})"},
      {"[\n]\n#\n[]\n=", R"({"":{"":""}})"},
  };
  for (auto [ini, json] : cases) EXPECT_EQ(KQJson::SerializeAny(KQUtilIni::ReadWholeIni(ini)), json) << ini;
  EXPECT_THROW(KQUtilIni::ReadWholeIni("k=v\n[a]"), FormatError);
}

}  // namespace
}  // namespace kq
