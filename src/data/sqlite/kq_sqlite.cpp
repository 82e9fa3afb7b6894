/*
 * Runs SQL on one connection and hands out rows as shared, constant records. Lookups by value
 * don't go to the database each time: the first one on a table reads it whole, and then the rows
 * are filtered in memory. Init closes the previous database, arranges for closing at shutdown,
 * opens the file and empties the table cache. Rows already handed out stay valid through all of
 * this, as their holders share them.
 */
#include "data/sqlite/kq_sqlite.h"

#include <filesystem>

#include "core/utils/kq_utils.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

using Row = KQSqliteBase::Row;
using Rows = KQSqliteBase::Rows;

Row FirstOf(const Rows& rows) {
  return rows.empty() ? nullptr : rows.front();
}

// The view points into the row, so it may be used only while the row lives. If the assertion
// returns, a missing column is compared as empty text.
std::string_view Cell(const TableRow& row, const std::string& column, const std::string& tableName) {
  const std::optional<std::string_view> text = row.Find(column);
  if (!text) KQUtils::Assert(false, fmt::format("not find column:{}, tableName:{}", column, tableName));
  return text.value_or("");
}

template <class F>
Rows Filtered(const Rows& rows, F accepts) {
  Rows accepted;
  // Copies pointers and not rows, so a result shares its rows with the cache and keeps the order
  // of the table.
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(accepted),
               [&](const Row& row) { return accepts(*row); });
  return accepted;
}

}  // namespace

Table KQSqliteBase::Run(const std::string& sql) {
  KQ_PATCHABLE(Table, this, sql);
  try {
    // Thrown inside the try block, so that a missing connection is logged with its statement like
    // any other failure.
    if (!_connection) throw Error("no database is open");
    return _connection->Run(sql);
  } catch (const Error& error) {
    Log::Error("执行失败：{}, sql语句：{}", error.what(), sql);
    throw;
  }
}

Rows KQSqliteBase::SqlQuery(const std::string& sql) {
  KQ_PATCHABLE(Rows, this, sql);
  Rows rows;
  for (TableRow& row : Run(sql)) rows.push_back(std::make_shared<TableRow>(std::move(row)));
  return rows;
}

Row KQSqliteBase::SqlQueryOne(const std::string& sql) {
  KQ_PATCHABLE(Row, this, sql);
  // The whole result is read before the first row is taken, so a query that matches many rows
  // should limit itself.
  return FirstOf(SqlQuery(sql));
}

void KQSqliteBase::QueryWithoutResult(const std::string& sql) {
  KQ_PATCHABLE(void, this, sql);
  Run(sql);
}

Row KQSqliteBase::CacheQueryOne(const std::string& tableName, const std::string& whereColumn,
                                const std::string& value) {
  KQ_PATCHABLE(Row, this, tableName, whereColumn, value);
  return FirstOf(CacheQuery(tableName, whereColumn, value));
}

Row KQSqliteBase::CacheQueryOne(const std::string& tableName, const Texts& whereColumns,
                                const Texts& equalValues) {
  KQ_PATCHABLE(Row, this, tableName, whereColumns, equalValues);
  return FirstOf(CacheQuery(tableName, whereColumns, equalValues));
}

std::shared_ptr<const Rows> KQSqliteBase::CacheQuery(const std::string& tableName) {
  KQ_PATCHABLE(std::shared_ptr<const Rows>, this, tableName);
  // An empty table is cached too, and isn't read again.
  if (const auto cached = _tableCache.find(tableName); cached != _tableCache.end()) return cached->second;
  // If the query throws, nothing has been stored yet, and the next call tries again.
  Rows rows = SqlQuery("select * from " + SqliteConnection::QuoteIdentifier(tableName));
  return _tableCache[tableName] = std::make_shared<Rows>(std::move(rows));
}

Rows KQSqliteBase::CacheQuery(const std::string& tableName, const std::string& whereColumn,
                              const std::string& value) {
  KQ_PATCHABLE(Rows, this, tableName, whereColumn, value);
  // Scans the whole table and compares texts exactly: "7" finds an integer 7, but "07" does not.
  return Filtered(*CacheQuery(tableName),
                  [&](const TableRow& row) { return Cell(row, whereColumn, tableName) == value; });
}

Rows KQSqliteBase::CacheQuery(const std::string& tableName, const std::string& whereColumn,
                              const Texts& inValues) {
  KQ_PATCHABLE(Rows, this, tableName, whereColumn, inValues);
  return Filtered(*CacheQuery(tableName), [&](const TableRow& row) {
    // A row is accepted once even if its value is listed twice. An empty list accepts none.
    return std::find(inValues.begin(), inValues.end(), Cell(row, whereColumn, tableName)) != inValues.end();
  });
}

Rows KQSqliteBase::CacheQuery(const std::string& tableName, const Texts& whereColumns,
                              const Texts& equalValues) {
  KQ_PATCHABLE(Rows, this, tableName, whereColumns, equalValues);
  // The comparison below takes its length from whereColumns alone, so a shorter equalValues would
  // be read past its end.
  KQUtils::Assert(whereColumns.size() == equalValues.size());
  return Filtered(*CacheQuery(tableName), [&](const TableRow& row) {
    // All pairs must match: columns {"id", "lv"} with values {"3", "2"} accept only rows where id
    // is 3 and lv is 2. It stops at the first difference, so later columns are not looked up for
    // that row. Without columns every row is accepted.
    return std::equal(whereColumns.begin(), whereColumns.end(), equalValues.begin(),
                      [&](const std::string& column, const std::string& value) {
                        return Cell(row, column, tableName) == value;
                      });
  });
}

void KQSqliteBase::PreCacheTable(const std::string& tableName) {
  KQ_PATCHABLE(void, this, tableName);
  CacheQuery(tableName);
}

void KQSqliteBase::InitConnection(SqliteConnection connection) {
  KQ_PATCHABLE(void, this, connection);
  // Tables of the previous database would otherwise answer for those of the same name in the new
  // one.
  _tableCache.clear();
  _connection = std::move(connection);
  // SQLite no longer waits for the disk, and without a journal it can't roll back, so a crash
  // during a write may corrupt the file. The exclusive mode keeps file locks until the connection
  // closes.
  QueryWithoutResult("PRAGMA SYNCHRONOUS = OFF");
  QueryWithoutResult("PRAGMA JOURNAL_MODE = OFF");
  QueryWithoutResult("PRAGMA TEMP_STORE = MEMORY");
  QueryWithoutResult("PRAGMA LOCKING_MODE = EXCLUSIVE");
}

void KQSqliteBase::Destroy() {
  KQ_PATCHABLE(void, this);
  // From here on statements throw, while lookups in tables already cached still succeed.
  _connection.reset();
  SlowRecords.clear();
  Log::Info("释放Sqlite完成！");
}

KQSqlite& KQSqlite::inst() {
  KQ_PATCHABLE(KQSqlite&);
  return Immortal<KQSqlite>();
}

std::string KQSqlite::Init(const std::string& sqliteLocalPath) {
  KQ_PATCHABLE(std::string, this, sqliteLocalPath);
  Log::Info("开始加载sqlite：{}", sqliteLocalPath);
  std::error_code error;
  // With an error code the check itself doesn't throw; a path that can't be examined counts as
  // missing.
  if (!std::filesystem::is_regular_file(sqliteLocalPath, error))
    throw Error("没有找到sqlite路径：" + sqliteLocalPath);
  // The old connection goes first, as its exclusive lock could block the new one on the same file.
  // If opening then fails, no database is open, but the old cached tables are still there.
  Destroy();
  KQSqliteAutoDestroy::CheckAppQuit();
  InitConnection(SqliteConnection::OpenFile(sqliteLocalPath));
  Log::Info("sqlite加载完毕");
  return sqliteLocalPath;
}

void KQSqliteAutoDestroy::CheckAppQuit() {
  KQ_PATCHABLE(void);
  // The reference is kept between calls, so a repeated Init doesn't create a second component
  // while the first exists.
  auto& closer = Immortal<Ref<KQSqliteAutoDestroy>>();
  if (!closer) closer = CreatePersistent<KQSqliteAutoDestroy>("KQSqliteAutoDestroy");
}

void KQSqliteAutoDestroy::OnDestroy() {
  KQ_PATCHABLE(void, this);
  KQSqlite::inst().Destroy();
}

KQ_DESCRIBE(KQSqliteBase) {
  using Self = KQSqliteBase;
  using Text = const std::string&;
  using Texts = const Self::Texts&;
  type.Property("SlowRecords", &Self::SlowRecords);
  type.Method("SqlQuery", &Self::SqlQuery, {"sql"});
  type.Method("SqlQueryOne", &Self::SqlQueryOne, {"sql"});
  // The overloads share one registered name, so the parameter types have to be spelled out to
  // select each function.
  type.Method("CacheQueryOne", Overload<Text, Text, Text>(&Self::CacheQueryOne),
              {"tableName", "whereColumn", "value"});
  type.Method("CacheQueryOne", Overload<Text, Texts, Texts>(&Self::CacheQueryOne),
              {"tableName", "whereColumns", "equalValues"});
  type.Method("CacheQuery", Overload<Text>(&Self::CacheQuery), {"tableName"});
  type.Method("CacheQuery", Overload<Text, Text, Text>(&Self::CacheQuery),
              {"tableName", "whereColumn", "value"});
  type.Method("CacheQuery", Overload<Text, Text, Texts>(&Self::CacheQuery),
              {"tableName", "whereColumn", "inValues"});
  type.Method("CacheQuery", Overload<Text, Texts, Texts>(&Self::CacheQuery),
              {"tableName", "whereColumns", "equalValues"});
  type.Method("PreCacheTable", &Self::PreCacheTable, {"tableName"});
  type.Method("Destroy", &Self::Destroy);
}

KQ_DESCRIBE(KQSqlite) {
  type.Base<KQSqliteBase>();
  type.Property("inst", &KQSqlite::inst);
  type.Method("Init", &KQSqlite::Init, {"sqliteLocalPath"});
}

KQ_DESCRIBE(KQSqliteAutoDestroy) {
  type.Base<Component>();
  type.Method("CheckAppQuit", &KQSqliteAutoDestroy::CheckAppQuit);
}

}  // namespace kq
