#include "support/clr/hot_code.h"

#include "core/json/kq_json.h"
#include "data/bundle_test.h"
#include "data/language/kq_client_language.h"
#include "data/sqlite/sqlite_connection.h"
#include "data/tables/static_bundle.h"
#include "data/tables/static_json_manager.h"

namespace kq {
namespace {

using HotDataTest = BundleTest;

TEST_F(HotDataTest, HotCodeLoadsAssetsInEveryForm) {
  WriteBundle("hot_spriteatlas.ab", {{"SpriteAtlas/none.txt", ""}});
  WriteBundle("hot_ui.ab",
              {{"UI/a.txt", "a"}, {"UI/b.txt", "b"}, {"UI/c.txt", "c"}, {"UI/Panel.prefab", "name: P"}},
              "user");
  const HotCode hot(R"cs(
    static string seen;
    static string Seen() => seen;
    static Dictionary<string, AssetBundle> opened = new Dictionary<string, AssetBundle>();
    static string Opened() => string.Join(" ", opened.Keys);
    static IEnumerator Await() {
      KQResourceRequest request = KQResources.LoadAsync("UI/b.txt", typeof(TextAsset));
      yield return request;
      seen += ((TextAsset)request.asset).text;
      KQResources.LoadAsync("UI/c.txt", asset => seen += asset.name);
    }
    static void Run() {
      KQResources.SetUpdated(new Dictionary<string, long> {{"hot_ui.ab", 1}});
      KQResources.SetDependencies(new Dictionary<string, List<string>>());
      KQResources.Init(KQBundleType.Split, opened);
      seen = KQResources.Load<SceneObject>("UI/Panel").name + KQResources.Load<Texture>("UI/a.txt", false);
      KQResources.LoadBatched<TextAsset>("UI/a.txt", false, asset => {
        seen += asset.name;
        KQResources.loading.StartRoutine(Await());
      });
    }
    static void Clear() => KQResources.ClearCache(true);)cs");
  hot.Call("Run");
  EXPECT_TRUE(RunUntil([&] { return hot.Get<std::string>("Seen").size() == 4; }));
  EXPECT_EQ(hot.Get<std::string>("Seen"), "Pabc");
  EXPECT_EQ(hot.Get<std::string>("Opened"), "hot_spriteatlas.ab hot_ui.ab");

  // The collector scans native stacks by guesswork, so any one proxy may survive.
  std::vector<ObjectId> assets;
  for (const char* path : {"UI/a.txt", "UI/b.txt", "UI/c.txt"})
    assets.push_back(KQResources::Load(path).Id());
  hot.Call("Clear");
  EXPECT_TRUE(std::any_of(assets.begin(), assets.end(), [](ObjectId asset) { return !asset.Find(); }));
}

TEST_F(HotDataTest, TablesReachHotCodeAsTheSameListsOfDictionaries) {
  const std::string bundle =
      WriteFile("static.bytes", AsText(PackStaticBundle({{"en_text", R"([{"key":1,"value":"Hello"}])"}})));
  const std::string database = WriteFile("game.db", "");
  SqliteConnection::OpenFile(database).Run("create table hero(id, job); insert into hero values (7, 'mage')");
  const HotCode hot(R"cs(
    static string Run(string bundle, string database) {
      KQClientLanguage.SwitchLanguage(Language.en);
      UncompressStaticLibBundle.UncompressKQBundle(bundle, null);
      List<Dictionary<string, string>> rows = StaticJsonManager.GetTableData("text");
      KQLanguageJsonManager.Init("en", rows);

      KQSqlite.inst.Init(database);
      Dictionary<string, string> hero = KQSqlite.inst.CacheQueryOne("hero", "id", "7");
      KQSqlite.inst.Destroy();
      return string.Join(" ", KQClientLanguage.GetString("Key1"), rows == StaticJsonManager.GetTableData("text"),
                         KQLanguageBuiltin.GetLoadedString(KQLanguageBuiltin.register), hero["job"],
                         hero == KQSqlite.inst.CacheQuery("hero")[0],
                         ReferenceEquals(KQSqlite.inst.CacheQuery("hero"), KQSqlite.inst.CacheQuery("hero")));
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Run", bundle, database), "Hello True Sign up mage True True");
}

TEST_F(HotDataTest, TheStoresKeepTheCollectionsThatHotCodeGaveAndRead) {
  const std::string bundle =
      WriteFile("static.bytes", AsText(PackStaticBundle({{"none_item", R"([{"id":1}])"}})));
  const HotCode hot(R"cs(
    static string Run(string bundle) {
      UncompressStaticLibBundle.UncompressKQBundle(bundle, null);
      var store = StaticJsonManager._dicResult;
      var items = StaticJsonManager.GetTableData("item");
      items.Add(new Dictionary<string, string> {{"id", "2"}});
      store["cn_hero"] = new List<Dictionary<string, string>>();
      var heroes = StaticJsonManager.GetTableData("hero");
      heroes.Add(new Dictionary<string, string> {{"id", "9"}});

      var texts = new List<Dictionary<string, string>>();
      KQLanguageJsonManager.Init("cn", texts);
      texts.Add(new Dictionary<string, string> {{"key", "1"}, {"value", "Later"}});

      var updated = new Dictionary<string, long>();
      KQResources.AddUpdated(updated);
      updated["late.ab"] = 1;
      KQResources.AddUpdated(new Dictionary<string, long> {{"more.ab", 2}});
      var dependencies = new Dictionary<string, List<string>>();
      KQResources.SetDependencies(dependencies);
      dependencies["x.ab"] = new List<string> {"y.ab"};
      dependencies["x.ab"].Add("z.ab");
      KQResources.AddDependencies("w.ab", new List<string> {"v.ab"});

      return string.Join(" ", ReferenceEquals(store, StaticJsonManager._dicResult),
                         ReferenceEquals(items, store["none_item"]), ReferenceEquals(heroes, store["cn_hero"]),
                         ReferenceEquals(texts, KQLanguageJsonManager.GetLanguageListJson("cn")),
                         updated.ContainsKey("more.ab"), dependencies.ContainsKey("w.ab"),
                         ReferenceEquals(dependencies["x.ab"], KQResources.GetDependencies("x.ab")));
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Run", bundle), "True True True True True True True");
  EXPECT_EQ(KQJson::SerializeAny(StaticJsonManager::GetTableData("item")), R"([{"id":"1"},{"id":"2"}])");
  EXPECT_EQ(KQJson::SerializeAny(StaticJsonManager::GetTableData("hero")), R"([{"id":"9"}])");
  EXPECT_EQ(KQClientLanguage::GetString("Key1"), "Later");
  EXPECT_TRUE(KQResources::IsUpdated("late.ab"));
  EXPECT_TRUE(KQResources::IsUpdated("more.ab"));
  EXPECT_EQ(**KQResources::GetDependencies("x.ab"), (std::vector<std::string>{"y.ab", "z.ab"}));
  EXPECT_EQ(**KQResources::GetDependencies("w.ab"), std::vector<std::string>{"v.ab"});
}

}  // namespace
}  // namespace kq
