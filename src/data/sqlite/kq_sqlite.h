#pragma once

#include <map>

#include "data/sqlite/sqlite_connection.h"
#include "engine/scene/component.h"

namespace kq {

/// Rows of a local database as texts, with whole tables kept in memory for lookups by value. A statement
/// that fails is logged and thrown, and so is any without a connection.
class KQSqliteBase {
 public:
  using Row = std::shared_ptr<const TableRow>;
  using Rows = std::vector<Row>;
  using Texts = std::vector<std::string>;

  virtual ~KQSqliteBase() = default;

  virtual Rows SqlQuery(const std::string& sql);
  /// Like the other forms for one row, gives the first or null.
  virtual Row SqlQueryOne(const std::string& sql);

  // A table is read on first use, and never again until the next Init. A column that it lacks fails an
  // assertion, unless it has no rows.
  virtual Row CacheQueryOne(const std::string& tableName, const std::string& whereColumn,
                            const std::string& value);
  virtual Row CacheQueryOne(const std::string& tableName, const Texts& whereColumns,
                            const Texts& equalValues);
  virtual std::shared_ptr<const Rows> CacheQuery(const std::string& tableName);
  virtual Rows CacheQuery(const std::string& tableName, const std::string& whereColumn,
                          const std::string& value);
  virtual Rows CacheQuery(const std::string& tableName, const std::string& whereColumn,
                          const Texts& inValues);
  virtual Rows CacheQuery(const std::string& tableName, const Texts& whereColumns, const Texts& equalValues);
  void PreCacheTable(const std::string& tableName);

  /// Closes the database. Cached tables stay.
  void Destroy();

  Texts SlowRecords;

 protected:
  /// Empties the cache and trades the safety of writes for speed: the file is data to read.
  void InitConnection(SqliteConnection connection);
  void QueryWithoutResult(const std::string& sql);

 private:
  Table Run(const std::string& sql);

  std::optional<SqliteConnection> _connection;
  std::map<std::string, std::shared_ptr<const Rows>> _tableCache;
};

class KQSqlite final : public KQSqliteBase {
 public:
  static KQSqlite& inst();

  /// Opens the file in place of any other, and returns its path. Throws an Error, changing nothing, when
  /// there is no such file.
  std::string Init(const std::string& sqliteLocalPath);
};

/// Closes the database when the application ends.
class KQSqliteAutoDestroy : public Component {
 public:
  static void CheckAppQuit();

 private:
  void OnDestroy() override;
};

}  // namespace kq
