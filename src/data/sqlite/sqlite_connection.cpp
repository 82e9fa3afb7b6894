/*
 * Wraps a SQLite handle and turns query results into tables of text. A string of SQL is prepared
 * and run one statement at a time, with every row read before the next statement starts. Errors
 * from SQLite become exceptions, and the handle and statements are released by their owners on
 * those paths too.
 */
#include "data/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <filesystem>

#include "core/text/encoding.h"
#include "core/text/text_form.h"
#include "engine/base/text.h"

namespace kq {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// Whether there is another row.
bool Step(sqlite3_stmt* statement) {
  const int status = sqlite3_step(statement);
  // A busy or locked database also ends up here, as there is no retry.
  if (status != SQLITE_ROW && status != SQLITE_DONE)
    throw Error(sqlite3_errmsg(sqlite3_db_handle(statement)));
  return status == SQLITE_ROW;
}

std::string TextOfCell(sqlite3_stmt* statement, int column) {
  // Reals are formatted by TextOfReal instead of SQLite's own conversion to text.
  if (sqlite3_column_type(statement, column) == SQLITE_FLOAT) {
    return TextOfReal(sqlite3_column_double(statement, column));
  }
  // The text has to be fetched before its length, because this call may convert the cell and so
  // change the byte count. A NULL cell gives a null pointer and length 0.
  const unsigned char* text = sqlite3_column_text(statement, column);
  return DecodeText({text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))});
}

Table ReadRows(sqlite3_stmt* statement) {
  // The columns are final only after the first step, which may find that the schema has changed.
  if (!Step(statement)) return {};
  OrderedMap<std::string, int> columnByName;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    // Of two columns with the same name the later one wins: "select a.id, b.id" yields a single id
    // with the value from b.
    columnByName[sqlite3_column_name(statement, column)] = column;
  }
  auto names = std::make_shared<std::vector<std::string>>();
  for (const auto& [name, column] : columnByName) names->push_back(name);

  Table rows;
  std::vector<std::string> cells;
  std::vector<std::string_view> texts;
  do {
    cells.clear();
    for (const auto& [name, column] : columnByName) cells.push_back(TextOfCell(statement, column));
    // The views point into cells, so they are taken only when it has stopped growing.
    texts.assign(cells.begin(), cells.end());
    rows.emplace_back(names, texts);
  } while (Step(statement));
  return rows;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& target) {
  sqlite3* database = nullptr;
  // Without the create flag, a missing file is an error and not a new, empty database.
  const int status = sqlite3_open_v2(target.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite usually returns a handle even when opening fails, and it must be closed, so it gets its
  // owner before the status is checked.
  _database.reset(database, sqlite3_close_v2);
  if (status != SQLITE_OK) throw FileError(target, sqlite3_errstr(status));
}

SqliteConnection SqliteConnection::OpenFile(const std::string& path) {
  // Beginning with a slash, it cannot be taken for ":memory:" or for a "file:" address with options.
  return SqliteConnection(std::filesystem::absolute(path));
}

SqliteConnection SqliteConnection::InMemory() {
  return SqliteConnection(":memory:");
}

Table SqliteConnection::Run(const std::string& sql) {
  std::optional<Table> result;
  // Each prepare moves rest past one statement. For "create table t(a); insert into t values(1);
  // select a from t" all three run, and the select gives the result. If a later statement fails,
  // the earlier ones have already run.
  for (const char* rest = sql.c_str(); *rest != '\0';) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(_database.get(), rest, -1, &prepared, &rest) != SQLITE_OK) {
      throw Error(sqlite3_errmsg(_database.get()));
    }
    // White space and comments make no statement.
    if (!prepared) continue;
    const Statement statement(prepared, sqlite3_finalize);
    Table rows = ReadRows(prepared);
    // The first statement with columns provides the result, even if it has no rows; later ones
    // still run, but their rows are dropped.
    if (!result && sqlite3_column_count(prepared) > 0) result = std::move(rows);
  }
  return std::move(result).value_or(Table());
}

std::string SqliteConnection::QuoteIdentifier(std::string_view name) {
  // Inner quotes are doubled, so a"b becomes "a""b" and stays one identifier.
  return '"' + text::ReplaceAll(name, "\"", "\"\"") + '"';
}

}  // namespace kq
