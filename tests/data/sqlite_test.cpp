/*
 * Checks the SQLite wrapper on a database file with three heroes, made anew for each test. Direct
 * queries read the file, while cache queries answer from a copy of the whole table, and the
 * results are compared as joined ids or as JSON. The wrapper is a single shared instance, so the
 * fixture calls Init on it before each test body runs.
 */
#include <filesystem>

#include "core/json/kq_json.h"
#include "data/sqlite/kq_sqlite.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/text.h"
#include "support/engine_test.h"
#include "support/thrown.h"

namespace kq {
namespace {

using Texts = KQSqlite::Texts;

class SqliteTest : public EngineTest {
 protected:
  SqliteTest() {
    // The writing connection is a temporary that ends with this statement, before Init opens the
    // same file and holds it in exclusive locking mode.
    SqliteConnection::OpenFile(file).Run(R"(
      create table hero(id int, job text, note);
      insert into hero values (1, 'mage', null), (2, 'Mage', 0.25), (3, 'mage', '中');
      create table "odd ""name"(x);)");
    db.Init(file);
  }

  // Keeps the order of the rows and any repeats: "13" means row 1, then row 3. Each row must have
  // an id column.
  static std::string Ids(const KQSqlite::Rows& rows) {
    std::string ids;
    for (const KQSqlite::Row& row : rows) ids += *row->Find("id");
    return ids;
  }

  // The semicolon and mode=ro are part of the file name. If they were read as an option, the test
  // that deletes rows could not write.
  std::string file = WriteFile("game;mode=ro.db", "");
  KQSqlite& db = KQSqlite::inst();
};

TEST_F(SqliteTest, RowsAreTexts) {
  // Two columns are called id here; the later one wins, so the first row gives "1" and not "mage".
  // A null becomes an empty text.
  EXPECT_EQ(KQJson::SerializeAny(db.SqlQuery("select job as id, note, id from hero; -- the end")),
            R"([{"id":"1","note":""},{"id":"2","note":"0.25"},{"id":"3","note":"\u4e2d"}])");
  EXPECT_FALSE(db.SqlQueryOne("select * from hero where id > 3"));
  EXPECT_EQ(db.SqlQueryOne("pragma locking_mode")->Find("locking_mode"), "exclusive");
  EXPECT_THROW(db.SqlQuery("select * from villain"), Error);
  EXPECT_TRUE(LoggedError("执行失败：no such table: villain, sql语句：select * from villain"));
}

TEST_F(SqliteTest, FiltersShareTheCachedRows) {
  EXPECT_EQ(Ids(db.CacheQuery("hero", "job", "mage")), "13");
  // A list of values for one column means any of them. Rows come in table order, not list order,
  // and the unknown 9 adds nothing.
  EXPECT_EQ(Ids(db.CacheQuery("hero", "id", Texts{"3", "2", "9"})), "23");
  // With two lists, column i is paired with value i and all pairs must match. Row 1 fits because
  // its null note is cached as an empty text.
  EXPECT_EQ(Ids(db.CacheQuery("hero", Texts{"job", "note"}, Texts{"mage", ""})), "1");
  EXPECT_EQ(Ids(db.CacheQuery("hero", Texts{}, Texts{})), "123");
  EXPECT_EQ(db.CacheQueryOne("hero", "job", "mage"), db.CacheQuery("hero")->front());
  EXPECT_FALSE(db.CacheQueryOne("hero", Texts{"id"}, Texts{"9"}));

  EXPECT_EQ(Thrown([&] { db.CacheQuery("hero", "ID", "1"); }),
            "ASSERT ERROR: not find column:ID, tableName:hero");
  EXPECT_EQ(Thrown([&] { db.CacheQuery("hero", Texts{"id"}, Texts{}); }), "ASSERT ERROR: KQAssert Error");
}

// The cache key keeps its case although SQLite ignores it. "hero" is cached with three rows, so
// after the deletes "HERO" is read anew and gives 3, while "hero" still gives 123. "Hero" is not
// cached and fails once the connection is gone. Init drops the old rows.
TEST_F(SqliteTest, TheCacheOutlastsWritesAndTheConnectionButNotInit) {
  db.PreCacheTable("hero");
  db.SqlQuery("delete from hero where id = 1; delete from hero where id = 2");
  EXPECT_EQ(Ids(*db.CacheQuery("HERO")), "3");
  DestroyNow(Scenes::Find("KQSqliteAutoDestroy"));
  EXPECT_EQ(Ids(*db.CacheQuery("hero")), "123");
  EXPECT_THROW(db.CacheQuery("Hero"), Error);
  EXPECT_TRUE(LoggedError("执行失败："));

  db.Init(file);
  EXPECT_EQ(Ids(*db.CacheQuery("hero")), "3");
  EXPECT_TRUE(Scenes::Find("KQSqliteAutoDestroy"));
}

TEST_F(SqliteTest, NamesAndPathsAreOnlyNamesAndPaths) {
  // The table has no rows, so the unknown column "any" goes unreported.
  EXPECT_TRUE(db.CacheQuery("odd \"name", "any", "").empty());
  for (const char* name : {"hero; drop table hero", "hero\"; drop table hero; --"}) {
    EXPECT_THROW(db.CacheQuery(name), Error);
    EXPECT_TRUE(LoggedError("no such table"));
  }
  EXPECT_EQ(Ids(db.SqlQuery("select * from hero")), "123");

  // SQLite gives both names a special meaning, but only when they stand without a folder in front.
  // Opened that way, the database would be in memory and have no hero table.
  std::filesystem::current_path(Path(""));
  for (const char* name : {":memory:", "file:x?mode=memory"}) {
    std::filesystem::copy_file(file, name);
    db.Init(name);
    EXPECT_EQ(Ids(*db.CacheQuery("hero")), "123") << name;
  }
}

TEST_F(SqliteTest, TheDemoShowsItsRows) {
  const Ref<SceneObject> demo = Spawn("components: [Text, {SqliteDemo: {resultText: $.}}]");
  Step();
  EXPECT_EQ(demo->GetComponent<Text>()->GetText(), R"([{"a":"123"},{"a":"456"}]
[{"a":"123","b":"abc"},{"a":"456","b":"def"}])");
}

TEST_F(SqliteTest, AMissingFileChangesNothingAndACorruptOneIsRefused) {
  EXPECT_EQ(Thrown([&] { db.Init(Path("absent.db")); }), "没有找到sqlite路径：" + Path("absent.db"));
  // The failed Init left the earlier connection in use.
  EXPECT_EQ(Ids(db.SqlQuery("select * from hero")), "123");
  EXPECT_THROW(db.Init(WriteFile("corrupt.db", std::string(4096, 'x'))), Error);
  EXPECT_TRUE(LoggedError("执行失败：file is not a database, sql语句：PRAGMA"));
}

}  // namespace
}  // namespace kq
