/*
 * Opens zip bundles and asset folders, loads assets and scenes from them, and checks what remains
 * after closing, damage or a failed load. Direct loads answer at once, while asynchronous loads
 * and scene changes need later frames, so those tests step before they look. Several tests hold
 * handles on purpose, to see which objects are still alive.
 */
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_loader.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

class BundleTest : public EngineTest {
 protected:
  // Packs the texts into a bundle file and opens it. Callers may drop the result: the bundle stays
  // open and can still be searched.
  Ref<AssetBundle> Open(const std::string& name, const std::map<std::string, std::string>& texts) {
    std::map<std::string, Bytes> entries;
    for (const auto& [path, text] : texts) entries[path] = ToBytes(text);
    return AssetBundle::Open(WriteFile(name, AsText(AssetBundle::Pack(entries))));
  }

  /// Made by Python's zipfile: "Assets/UI/Note.txt", stored, holding "hello".
  const Bytes foreignZip = *FromHex(
      "504b03041400000000000000210086a610360500000005000000120000004173736574732f55492f4e6f74652e747874"
      "68656c6c6f504b010214031400000000000000210086a610360500000005000000120000000000000000000000800100"
      "0000004173736574732f55492f4e6f74652e747874504b0506000000000100010040000000350000000000");
};

TEST_F(BundleTest, AnEntryIsFoundByPathOrBareNameAndLoadedOnce) {
  const Ref<AssetBundle> bundle = AssetBundle::Open(WriteFile("a.ab", AsText(foreignZip)));
  const Ref<TextAsset> note = bundle->Load<TextAsset>("Assets/UI/Note.txt");
  EXPECT_EQ(note->Text(), "hello");
  EXPECT_EQ(note->Name(), "Note");
  // Neither case, extension nor folder is needed. Equal handles show that each name leads to the
  // asset loaded before, not to a second copy.
  for (const char* name : {"assets/ui/note.TXT", "Assets/UI/Note", "Note"})
    EXPECT_EQ(bundle->Load(name), note) << name;
  EXPECT_FALSE(bundle->Load<Template>("Note"));
  // Once a folder is given, the whole path has to fit; the bare name at its end is not enough.
  EXPECT_FALSE(bundle->Load("Assets/Note.txt"));
}

TEST_F(BundleTest, NoDamageCrashesOrGivesWrongContent) {
  EXPECT_FALSE(AssetBundle::Open(Path("absent.ab")));
  // The first 60 bytes contain the entry itself but not the directory at the end of a zip, without
  // which it cannot be opened.
  EXPECT_FALSE(AssetBundle::Open(WriteFile("cut.ab", AsText(foreignZip).substr(0, 60))));
  EXPECT_TRUE(LoggedError("cut.ab: not a bundle"));

  for (std::size_t at = 0; at < foreignZip.size(); ++at) {
    Bytes damaged = foreignZip;
    damaged[at] ^= 0xFF;
    const Ref<AssetBundle> bundle = AssetBundle::Open(WriteFile("damaged.ab", AsText(damaged)));
    const Ref<TextAsset> note = bundle ? bundle->Load<TextAsset>("Note") : nullptr;
    // Some bytes, such as those of the time stamp, do not matter, so a damaged bundle may still
    // load. What counts is that the text is then the right one.
    EXPECT_TRUE(!note || note->Text() == "hello") << at;
    // Closes the bundle before the next turn writes the same file. The handle is empty when the
    // file was refused.
    DestroyNow(bundle);
  }
  // The log has gathered the messages of all turns; at least one of them must come from the
  // checksum.
  EXPECT_NE(TakeLog().find("damaged.ab/Assets/UI/Note.txt: CRC error"), std::string::npos);
}

TEST_F(BundleTest, UnloadingTakesTheAssetsOnlyWhenAsked) {
  const Ref<AssetBundle> closed = Open("a.ab", {{"a.txt", "a"}});
  const Ref<AssetBundle> unloaded = Open("b.ab", {{"b.prefab", "name: B"}});
  const Ref<TextAsset> kept = closed->Load<TextAsset>("a");
  const Ref<Template> gone = unloaded->Load<Template>("b");
  const Ref<SceneObject> copy = Instantiate(*gone);
  // Closing a bundle leaves its loaded assets alive, while UnloadWithAssets destroys them too. The
  // copy is an object of the scene and outlives its template.
  DestroyNow(closed);
  unloaded->UnloadWithAssets();
  EXPECT_TRUE(kept && copy);
  EXPECT_FALSE(gone || unloaded);
}

TEST_F(BundleTest, EveryAsynchronousLoadEnds) {
  const Ref<AssetBundle> bundle = Open("a.ab", {{"a.txt", "a"}});
  const Ref<AssetBundle> closed = Open("b.ab", {{"b.txt", "b"}});
  const auto found = bundle->LoadAsync("a");
  const auto absent = bundle->LoadAsync("z");
  const auto orphaned = closed->LoadAsync("b");
  // The bundle closes while its load is still waiting. The load must end all the same, with no
  // asset, or whoever waits for it would wait forever.
  DestroyNow(closed);
  EXPECT_FALSE(found->IsDone());
  ASSERT_TRUE(RunUntil([&] { return orphaned->IsDone(); }));
  EXPECT_EQ(found->GetAsset(), bundle->Load("a"));
  EXPECT_TRUE(absent->IsDone());
  EXPECT_FALSE(absent->GetAsset() || orphaned->GetAsset());
}

TEST_F(BundleTest, AFolderGivesNothingFromOutsideItself) {
  WriteFile("secret.txt", "x");
  WriteFile("assets/a.txt", "a");
  // Shows that the folder itself works, so that the refusals below are due to the paths. One path
  // climbs out with dots and the other is absolute.
  EXPECT_TRUE(Assets().Load("a"));
  EXPECT_FALSE(Assets().Load("../secret.txt") || Assets().Load(Path("secret.txt")));
}

TEST_F(BundleTest, ScenesLoadNextFrameAndReachIntoOtherBundles) {
  // The scene in the second bundle takes its template from this one by its full path.
  Open("props.ab", {{"Assets/Props/Tree.prefab", "name: Tree"}});
  Open("scenes.ab", {{"Assets/Forest.scene", "objects: [{template: Assets/Props/Tree.prefab}]"},
                     {"Assets/Hud.scene", "objects: [{name: Hud}]"}});
  const Ref<SceneObject> old = SceneObject::Create();
  SceneLoader::Load("Forest");
  const auto hud = SceneLoader::Load("Assets/Hud.scene", SceneMode::Additive);
  // Both loads have only been asked for; the old scene stays whole until the next step. Forest
  // then replaces it, and Hud is added beside Forest.
  EXPECT_TRUE(old);
  Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(Scenes::Find("Tree")->GetScene(), &Scenes::Active());
  EXPECT_EQ(Scenes::Find("Hud")->GetScene(), hud->GetScene());

  SceneLoader::Unload("Hud");
  Step();
  EXPECT_FALSE(Scenes::Find("Hud"));
  EXPECT_TRUE(Scenes::Find("Tree"));
}

TEST_F(BundleTest, ABadSceneLeavesTheOpenOneAlone) {
  // The first object is good and the second names an unknown component. A scene that fails halfway
  // must leave neither Half behind nor the old scene closed.
  Open("scenes.ab", {{"Bad.scene", "objects:\n  - name: Half\n  - components: [Nothing]"}});
  const Ref<SceneObject> old = SceneObject::Create();
  const auto bad = SceneLoader::Load("Bad");
  SceneLoader::Load("Absent");
  Step();
  EXPECT_TRUE(LoggedError("scenes.ab/Bad.scene:3: "));
  EXPECT_TRUE(LoggedError("Absent: there is no such scene"));
  // A failed load counts as done, so waiting for it ends.
  EXPECT_TRUE(bad->IsDone() && old);
  EXPECT_FALSE(Scenes::Find("Half"));
}

}  // namespace
}  // namespace vexa
