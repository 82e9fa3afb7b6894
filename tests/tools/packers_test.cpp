#include <gmock/gmock.h>

#include <filesystem>

#include "core/json/kq_json.h"
#include "core/settings/build_settings.h"
#include "data/resources/kq_resources.h"
#include "data/tables/static_bundle.h"
#include "data/tables/static_json_manager.h"
#include "engine/assets/asset.h"
#include "engine/platform/files.h"
#include "tools/tool_test.h"

namespace kq {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

TEST_F(ToolTest, PackedBundlesAreThoseThatTheClientLooksFor) {
  for (const char* path :
       {"SpriteAtlas/a.txt", "UI/Icons/Item/b.txt", "UI/Icons/b.txt.meta", ".git/c", "MP4/Intro.mp4"}) {
    WriteFile(std::string("art/ResourcesHot/") + path, path);
  }
  const Outcome outcome = RunTool({"pack-bundles", "art/", "data/KQAssetBundles"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.output, "hot_spriteatlas.ab\t1\nhot_ui_icons.ab\t1\nresourceshot_mp4_intro.mp4\t1\n");

  KQResources::Init(KQBundleType::Split);
  EXPECT_EQ(KQResources::Load<TextAsset>("UI/Icons/Item/b.txt")->Text(), "UI/Icons/Item/b.txt");
  EXPECT_EQ(files::ReadText(KQResources::GetMP4LocalUrl("Intro")), "MP4/Intro.mp4");
}

TEST_F(ToolTest, PackingBundlesLeavesNothingWhenItFails) {
  WriteFile("Assets/first.txt", "packed before the failure");
  WriteFile("Assets/ResourcesHot/first.txt", "");
  fs::create_symlink("nowhere", Path("Assets/ResourcesHot/dangling.txt"));
  for (const char* assets : {"Assets", "absent"}) {
    EXPECT_EQ(RunTool({"pack-bundles", assets, "out"}).exitCode, 1);
    EXPECT_FALSE(fs::exists(Path("out")) || fs::exists(Path("out.partial")));
  }
}

TEST_F(ToolTest, PackedTablesAreReadWithTheSameKey) {
  WriteFile("tables/item.json", "\uFEFF[{\"id\": 1}]");
  WriteFile("tables/en_item.json", "[]");
  WriteFile("tables/notes.txt", "");
  const std::string settings = WriteFile("settings.yaml", "scramblerKey: 0102030405");
  ASSERT_EQ(RunTool({"pack-static", "--settings", settings, "tables", "static.bytes"}).exitCode, 0);

  WriteFile("tables/skill.json", "[1]");
  const Outcome failure = RunTool({"pack-static", "tables", "static.bytes"});
  EXPECT_EQ(failure.exitCode, 1);
  EXPECT_THAT(failure.errors, HasSubstr("skill.json: not a table"));

  BuildSettings::Current().Load(settings);
  ASSERT_TRUE(UncompressStaticLibBundle::UncompressKQBundle(Path("static.bytes")));
  EXPECT_EQ(KQJson::SerializeAny(StaticJsonManager::_dicResult()),
            R"({"en_item":[],"none_item":[{"id":"1"}]})");
}

}  // namespace
}  // namespace kq
