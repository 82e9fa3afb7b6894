/*
 * Keeps the preferences in one SQLite table. Each load or commit opens a Database of its own,
 * which prepares the table, runs the statements and turns SQLite's result codes into exceptions.
 * Damage has its own exception type, so that SqliteStore can move the file away, while other
 * failures leave it where it is.
 */
#include "engine/platform/preference_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/platform/folders.h"

namespace vexa {
namespace {

/// The file is readable, but holds no sound database.
class DamagedFile : public FileError {
 public:
  using FileError::FileError;
};

/// One connection. Closing it rolls back a transaction that was not committed.
class Database {
 public:
  // Opening creates a missing file. SQLite usually hands out a connection even when opening fails,
  // so it is owned before the check, which reads the message from it.
  explicit Database(std::string path) : _path(std::move(path)) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(_path.c_str(), &opened);
    _connection.reset(opened);
    Check(result);
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(opened, 2000);
    // A deleted value may have been a secret, so it must not linger in a free page.
    Run("PRAGMA secure_delete = ON");
    // The value column has no declared type, so integers, reals and texts come back as they were
    // stored.
    Run("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
  }

  /// Returns the rows of a two-column result.
  ValueMap Run(const char* sql, const ValueList& parameters = {}) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(statement, sqlite3_finalize);
    int position = 0;
    for (const Value& parameter : parameters) Check(Bind(statement, ++position, parameter));

    ValueMap rows;
    while (Check(sqlite3_step(statement)) == SQLITE_ROW) {
      if (sqlite3_column_count(statement) == 2) rows[TextAt(statement, 0)] = ValueAt(statement, 1);
    }
    return rows;
  }

 private:
  // Stepping reports success as ROW or DONE, not as OK.
  int Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
    const char* problem = sqlite3_errmsg(_connection.get());
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) throw DamagedFile(_path, problem);
    throw FileError(_path, problem);
  }

  // Takes an integer, a real or a text, never null; Commit turns nulls into deletions first.
  static int Bind(sqlite3_stmt* statement, int position, const Value& value) {
    if (value.IsInteger()) return sqlite3_bind_int64(statement, position, value.AsInteger());
    if (value.IsReal()) return sqlite3_bind_double(statement, position, value.AsReal());
    const std::string& text = value.AsText();
    // SQLITE_STATIC makes no copy, so the parameters must live until the statement is finalized,
    // which Run does before it returns.
    return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  static std::string TextAt(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // The length is asked after the text, when it counts UTF-8 bytes, and it preserves zero bytes
    // inside the text.
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
  }

  static Value ValueAt(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int64(row, column);
      case SQLITE_FLOAT:
        return sqlite3_column_double(row, column);
      case SQLITE_NULL:
        return nullptr;
      default:
        return TextAt(row, column);
    }
  }

  std::string _path;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection{nullptr, sqlite3_close};
};

class SqliteStore final : public PreferenceStore {
 public:
  ValueMap Load() override {
    const std::string path = Path();
    // Reading must not create the file, as opening it would.
    if (access(path.c_str(), F_OK) != 0) return {};
    try {
      return Database(path).Run("SELECT key, value FROM preferences");
    } catch (const DamagedFile&) {
      // Left in place it would refuse every later save.
      const std::string aside = path + ".damaged";
      // The connection is closed by now, since the Database ended before the handler began. An
      // earlier ".damaged" file is replaced. The next load finds no file and starts empty.
      if (std::rename(path.c_str(), aside.c_str()) == 0) Log::Info("damaged preferences kept as {}", aside);
      throw;
    }
  }

  void Commit(const ValueMap& changes) override {
    Database database(Path());
    // Takes the write lock at the start, so any waiting for another writer happens before the
    // first change.
    database.Run("BEGIN IMMEDIATE");
    for (const auto& [key, value] : changes) {
      if (value.IsNull()) {
        database.Run("DELETE FROM preferences WHERE key = ?", {key});
      } else {
        // The key is the primary key, so an existing row is overwritten.
        database.Run("REPLACE INTO preferences VALUES (?, ?)", {key, value});
      }
    }
    database.Run("COMMIT");
  }

 private:
  static std::string Path() { return Folders::User() + "/preferences.db"; }
};

}  // namespace

PreferenceStore& PreferenceStore::System() {
  return Immortal<SqliteStore>();
}

}  // namespace vexa
