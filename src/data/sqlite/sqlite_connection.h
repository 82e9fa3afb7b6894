#pragma once

#include <memory>
#include <string>

#include "data/tables/table.h"

struct sqlite3;

namespace kq {

/// An open database. Failures are thrown as an Error with SQLite's own message.
class SqliteConnection {
 public:
  /// The text is a path and nothing else, and the file must exist.
  static SqliteConnection OpenFile(const std::string& path);
  static SqliteConnection InMemory();

  /// Runs every statement of the text, and gives the rows of the first that has columns. NULL is the
  /// empty text, and of two columns of one name the later counts.
  Table Run(const std::string& sql);

  /// The name in a form that SQL can only take for a name.
  static std::string QuoteIdentifier(std::string_view name);

 private:
  explicit SqliteConnection(const std::string& target);

  std::shared_ptr<sqlite3> _database;
};

}  // namespace kq
