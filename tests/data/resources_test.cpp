#include <gmock/gmock.h>

#include "core/settings/build_settings.h"
#include "data/bundle_test.h"
#include "data/resources/resource_loading.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/scene_loader.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/files.h"
#include "support/thrown.h"

namespace kq {
namespace {

using testing::HasSubstr;

class ResourcesTest : public BundleTest {
 protected:
  ResourcesTest() {
    WriteBundle("hot_spriteatlas.ab", {{"SpriteAtlas/none.txt", ""}});
    std::map<std::string, std::string> entries{{"UI/Panel.prefab", "name: Panel"},
                                               {"UI/Broken.prefab", "components: [NoSuchClass]"},
                                               {"UI/click.ogg", "OggS"},
                                               {"UI/dot.png", std::string(AsText(Texture::White().ToPng()))}};
    for (char name = 'a'; name <= 'l'; ++name) entries[fmt::format("UI/{}.txt", name)] = name;
    WriteBundle("hot_ui.ab", entries);
  }

  static std::string OpenBundles() {
    std::string names;
    for (const AssetBundle* bundle : AssetBundle::Opened()) names += bundle->Name() + " ";
    return names;
  }

  std::string seen;
  KQResources::OnFinishLoad note = [this](const Ref<EngineObject>& asset) { seen += TextOf(asset); };
};

class SplitTest : public ResourcesTest {
 protected:
  SplitTest() { KQResources::Init(KQBundleType::Split); }
};

TEST_F(SplitTest, APathMayBeWrittenInSeveralWays) {
  for (const char* path : {"UI/a.txt", "/UI/a.txt", "Assets/ResourcesHot/UI/a.txt"}) {
    EXPECT_EQ(TextOf(KQResources::Load(path)), "a") << path;
  }
  EXPECT_EQ(KQResources::Load<SceneObject>("UI/Panel"), KQResources::Load("UI/Panel.prefab"));
  EXPECT_TRUE(KQResources::Load<AudioClip>("UI/click.ogg"));
  EXPECT_EQ(TextOf(KQResources::Load<TextAsset>("UI/b")), "b");
  EXPECT_TRUE(LoggedWarning(
      "传入路径没有后缀，如果同一个ab包出现同名文件则无法识别！ 资源路径：Assets/ResourcesHot/UI/b"));
}

TEST_F(SplitTest, APathThatMeansNothingIsAnsweredAtOnceAndQuietly) {
  for (const char* path : {"", "0", "UI/0.png", "UI/", "UI/.png"}) {
    EXPECT_FALSE(KQResources::Load(path)) << path;
    EXPECT_EQ(KQResources::LoadAsync(path), ResourceRequestNull::shared()) << path;
    KQResources::LoadAsync(path, note);
    KQResources::LoadBatched<TextAsset>(path, false, note);
    EXPECT_EQ(std::exchange(seen, ""), "nullnull") << path;
  }
}

TEST_F(SplitTest, WhatCannotBeLoadedIsExplained) {
  WriteFile("data/KQAssetBundles/hot_cut.ab",
            files::ReadText(Path("data/KQAssetBundles/hot_ui.ab")).substr(0, 300));
  const std::pair<const char*, const char*> cases[] = {
      {"UI/z.txt",
       "[warn] 没有在ab包中找到资源文件：Assets/ResourcesHot/UI/z.txt，type：，bundleName：hot_ui.ab"},
      {"No/z.txt",
       "[warn] "
       "根据文件路径没有找到已加载的ab包，文件路径：Assets/ResourcesHot/No/z.txt，bundleName：hot_no.ab"},
      {"Cut/z.txt", "bundleName：hot_cut.ab"},
      {"UI/Broken.prefab", "[error] ResourceLoading.DoLoadResource error: "},
  };
  for (auto [path, entry] : cases) {
    EXPECT_FALSE(KQResources::Load(path));
    EXPECT_THAT(TakeLog(), HasSubstr(entry));
  }
  EXPECT_FALSE(KQResources::Load<Texture>("UI/a.txt", false));

  BuildSettings::Current().isEditor = true;
  KQResources::Load<TextAsset>("UI/z.txt");
  EXPECT_TRUE(LoggedError("没有在ab包中找到资源文件"));
  EXPECT_TRUE(LoggedError("ResourceLoadingSplitHandler: 资源加载失败: UI/z.txt ( type:Vexa.TextAsset )"));
}

TEST_F(SplitTest, TheCacheTellsTypesApartAndHoldsItsAssets) {
  const ObjectId texture = KQResources::Load("UI/dot.png").Id();
  const ObjectId sprite = KQResources::Load<Sprite>("UI/dot.png").Id();
  const auto cached = [](const Class* type) {
    return KQResources::loading()->GetResourceFromCache("UI/dot.png", type);
  };
  UnloadUnusedAssets();
  EXPECT_EQ(cached(nullptr).Get(), texture.Find());
  EXPECT_EQ(cached(&ClassOf<Texture>())->Id(), texture);
  EXPECT_EQ(cached(&ClassOf<Sprite>())->Id(), sprite);
  EXPECT_FALSE(cached(&ClassOf<Asset>()));

  KQResources::ClearCache(true);
  EXPECT_TRUE(Logged(LogLevel::Info, "ClearCache True"));
  EXPECT_FALSE(sprite.Find());
}

TEST_F(SplitTest, ClearingBundlesEndsTheirAssetsAndForgetsFailures) {
  const Ref<EngineObject> before = KQResources::Load("UI/a.txt");
  EXPECT_FALSE(KQResources::Load("Late/x.txt", false));
  WriteBundle("hot_late.ab", {{"Late/x.txt", "x"}});
  EXPECT_FALSE(KQResources::Load("Late/x.txt", false));

  KQResources::ClearBundle();
  EXPECT_FALSE(before);
  EXPECT_EQ(TextOf(KQResources::Load("Late/x.txt")) + TextOf(KQResources::Load("UI/a.txt")), "xa");
  EXPECT_TRUE(KQResources::LoadAsync("UI/a.txt")->isDone());
}

TEST_F(SplitTest, AsynchronousLoadsEndInALaterFrame) {
  const auto request = KQResources::LoadAsync("UI/a.txt");
  KQResources::LoadAsync("UI/b.txt", [&](const Ref<EngineObject>&) {
    KQResources::LoadAsync("UI/c.txt", note);
    throw Error("oops");
  });
  KQResources::LoadAsync("UI/z.txt", note);
  EXPECT_TRUE(request->keepWaiting());
  EXPECT_EQ(KQResources::loadingResourcesCount(), 3);

  ASSERT_TRUE(RunUntil([] { return KQResources::loadingResourcesCount() == 0; }));
  EXPECT_EQ(TextOf(request->asset()) + seen, "anullc");
  EXPECT_TRUE(LoggedError("ResourceLoading.HandleAsyncRequestDone error: oops"));
  KQResources::LoadAsync("UI/b.txt", note);
  EXPECT_EQ(seen, "nullcb");

  KQResources::LoadAsync("No/z.txt", note, false);
  EXPECT_EQ(seen, "nullcbnull");
  EXPECT_TRUE(LoggedError("can't be both null! asset path:No/z.txt， type:null"));
}

TEST_F(SplitTest, ALoadWhoseBundleIsClosedMeanwhileGivesNothing) {
  KQResources::LoadAsync("UI/a.txt", note);
  KQResources::ClearBundle();
  Step();
  EXPECT_EQ(seen, "null");
}

TEST_F(SplitTest, BatchesOfFiveAreServedOneAFrame) {
  KQResources::Load<TextAsset>("UI/l.txt");
  KQResources::LoadBatched<TextAsset>("UI/a.txt", false,
                                      [](const Ref<EngineObject>&) { throw Error("oops"); });
  for (char name = 'b'; name <= 'l'; ++name)
    KQResources::LoadBatched<TextAsset>(fmt::format("UI/{}.txt", name), name == 'k', note);
  EXPECT_EQ(KQResources::loadingResourcesCount(), 10);
  for (const char* served : {"l", "bcde", "fghij", "", "k"}) {
    EXPECT_EQ(std::exchange(seen, ""), served);
    Step();
  }
  EXPECT_TRUE(LoggedError("oops"));
}

TEST_F(SplitTest, AFlushedBatchKeepsItsPlaceAheadOfTheNextOne) {
  for (const char* path : {"UI/a.txt", "UI/b.txt"}) KQResources::LoadBatched<TextAsset>(path, false, note);
  EXPECT_EQ(KQResources::loadingResourcesCount(), 0);
  KQResources::FlushBatch();
  KQResources::LoadBatched<TextAsset>("UI/c.txt", false, note);
  EXPECT_EQ(KQResources::loadingResourcesCount(), 2);
  for (const char* served : {"", "ab", "c"}) {
    EXPECT_EQ(std::exchange(seen, ""), served);
    Step();
  }
}

TEST_F(ResourcesTest, BundlesOpenWithTheirDependenciesFromWhereTheyAreNewest) {
  WriteBundle("hot_x.ab", {{"X/v.txt", "shipped"}});
  WriteBundle("hot_x.ab", {{"X/v.txt", "updated"}}, "user");
  WriteBundle("y.ab", {{"Y/v.txt", ""}});
  Live<KQResources::UpdatedBundles> updated;
  KQResources::AddUpdated(updated);
  updated.Edit()->Set("hot_x.ab", 1);
  KQResources::AddDependencies("hot_x.ab", std::vector<std::string>{"gone.ab", "hot_ui.ab"});
  KQResources::AddDependencies("hot_x.ab", {});
  KQResources::AddDependencies("gone.ab", std::vector<std::string>{"y.ab", "hot_x.ab"});
  const Live<KQResources::LoadedBundles> loaded;
  KQResources::Init(KQBundleType::Split, loaded);

  EXPECT_EQ(TextOf(KQResources::Load("X/v.txt")), "updated");
  EXPECT_EQ(OpenBundles(), "hot_spriteatlas.ab hot_x.ab y.ab hot_ui.ab ");
  EXPECT_TRUE(LoggedError("ab load failed: " + Path("data/KQAssetBundles/gone.ab")));
  EXPECT_THROW(KQResources::AddUpdated(Live(*updated)), ArgumentError);

  EXPECT_EQ(loaded->size(), 5);
  KQResources::Init(KQBundleType::Full);
  EXPECT_TRUE(loaded->empty());
  EXPECT_EQ(OpenBundles(), "");
}

TEST_F(SplitTest, ScenesAndVideosHaveFilesOfTheirOwn) {
  WriteBundle("vexa_field.vexa.ab", {{"Scenes/Field.vexa", "objects: [{name: Grid}]"}});
  KQResources::LoadSceneAB("Scenes/Field.vexa");
  EXPECT_EQ(SceneLoader::LoadNow("Field")->Name(), "Field");

  EXPECT_EQ(KQResources::GetMP4LocalUrl("Intro"), Path("data/KQAssetBundles/resourceshot_mp4_intro.mp4"));
  KQResources::SetUpdated(Live(KQResources::UpdatedBundles{{"resourceshot_mp4_intro.mp4", 1}}));
  EXPECT_EQ(KQResources::GetMP4LocalUrl("Intro.mp4"), Path("user/KQAssetBundles/resourceshot_mp4_intro.mp4"));
}

TEST_F(ResourcesTest, TheEditorReadsTheLooseFilesOfItsProject) {
  WriteFile("game/Assets/ResourcesHot/UI/a.txt", "loose");
  WriteFile("game/Assets/ResourcesHot/Field.vexa", "objects: [{name: Grid}]");
  BuildSettings::Current().isEditor = true;
  BuildSettings::Current().projectDir = Path("game");
  KQResources::Init(KQBundleType::AssetDatabase);

  KQResources::LoadAsync("UI/a.txt", note);
  Step();
  EXPECT_EQ(seen, "loose");
  KQResources::LoadSceneAB("Field.vexa");
  EXPECT_TRUE(SceneLoader::LoadNow("Assets/ResourcesHot/Field.vexa"));
  EXPECT_EQ(KQResources::GetMP4LocalUrl("intro"), Path("game/Assets/ResourcesHot/MP4/intro.mp4"));
}

TEST_F(ResourcesTest, TheFullModeReadsBuiltInResources) {
  KQResources::Init(KQBundleType::Full);
  BuiltinResources().Match("anything");
  const std::vector<std::string> paths = BuiltinResources().Paths();
  const auto shader =
      std::find_if(paths.begin(), paths.end(), [](auto& path) { return path.ends_with(".shader"); });
  const auto request = KQResources::LoadAsync(*shader, &ClassOf<Shader>());
  Step();
  EXPECT_EQ(request->asset()->Id(), KQResources::Load<Shader>(*shader).Id());
  EXPECT_FALSE(KQResources::Load("UI/a.txt"));
}

TEST_F(ResourcesTest, ModesThatCannotLoadSaySo) {
  const auto load = [] { KQResources::Load("UI/a.txt"); };
  KQResources::ClearBundle();
  EXPECT_EQ(Thrown(load), "not init ResourceLoadingHandler!");
  KQResources::Init(KQBundleType::Mini);
  EXPECT_THAT(Thrown(load), HasSubstr("not implemented"));
  KQResources::Init(KQBundleType::AssetDatabase);
  KQResources::Init(KQBundleType::None);
  EXPECT_TRUE(LoggedError("KQBundleType not support! type:None"));
  EXPECT_EQ(Thrown(load), "ERROR NOT IN EDITOR");
}

}  // namespace
}  // namespace kq
