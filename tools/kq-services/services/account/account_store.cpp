#include "services/account/account_store.h"

#include <sqlite3.h>

#include <memory>

#include "engine/base/error.h"

namespace kq::services {
namespace {

constexpr char kSchema[] = R"(
  CREATE TABLE IF NOT EXISTS accounts(
    id INTEGER PRIMARY KEY, app_id TEXT, username TEXT, former_name TEXT, password_hash TEXT, is_guest INTEGER,
    phone TEXT, email TEXT, birth_date INTEGER, is_deleting INTEGER, UNIQUE(app_id, username));
  CREATE TABLE IF NOT EXISTS logins(
    sequence INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER, device_id TEXT, UNIQUE(device_id, account));
  CREATE TABLE IF NOT EXISTS reports(account INTEGER, type TEXT, content TEXT);
)";

int Bind(sqlite3_stmt* statement, int place, const Value& value) {
  if (value.IsNull()) return sqlite3_bind_null(statement, place);
  if (!value.IsText())
    return sqlite3_bind_int64(statement, place, value.IsBool() ? value.AsBool() : value.AsInteger());
  return sqlite3_bind_text64(statement, place, value.AsText().data(), value.AsText().size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

Value Column(sqlite3_stmt* statement, int place) {
  if (sqlite3_column_type(statement, place) != SQLITE_TEXT) return sqlite3_column_int64(statement, place);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, place));
  return std::string(text, sqlite3_column_bytes(statement, place));
}

}  // namespace

AccountStore::AccountStore(const std::string& file) {
  if (sqlite3_open(file.c_str(), &_database) == SQLITE_OK &&
      sqlite3_exec(_database, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
    return;
  const std::string problem = sqlite3_errmsg(_database);
  sqlite3_close(_database);
  throw FileError(file, problem);
}

AccountStore::~AccountStore() {
  sqlite3_close(_database);
}

std::vector<ValueList> AccountStore::Run(const std::string& sql, const ValueList& parameters) {
  const auto require = [&](bool succeeded) {
    if (!succeeded) throw Error(sqlite3_errmsg(_database));
  };
  sqlite3_stmt* statement = nullptr;
  require(sqlite3_prepare_v2(_database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK);
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owned(statement, sqlite3_finalize);
  int place = 0;
  for (const Value& parameter : parameters) require(Bind(statement, ++place, parameter) == SQLITE_OK);

  std::vector<ValueList> rows;
  for (int step = 0; (step = sqlite3_step(statement)) != SQLITE_DONE;) {
    require(step == SQLITE_ROW);
    ValueList& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) row.push_back(Column(statement, i));
  }
  return rows;
}

std::vector<Account> AccountStore::Select(const std::string& clauses, const ValueList& parameters) {
  std::vector<Account> accounts;
  for (const ValueList& row : Run("SELECT accounts.* FROM accounts " + clauses, parameters)) {
    accounts.push_back({row[0].AsInteger(), row[1].AsText(), row[2].AsText(), row[3].AsText(),
                        row[4].AsText(), row[5].AsInteger() != 0, row[6].AsText(), row[7].AsText(),
                        static_cast<int>(row[8].AsInteger()), row[9].AsInteger() != 0});
  }
  return accounts;
}

std::optional<Account> AccountStore::Find(const std::string& appId, const std::string& name) {
  const auto found =
      Select("WHERE app_id = ?1 AND ?2 != '' AND ?2 IN (username, former_name)", {appId, name});
  if (found.empty()) return std::nullopt;
  return found.front();
}

bool AccountStore::IsTaken(const std::string& appId, const std::string& nameOrAddress) {
  return !Select("WHERE app_id = ? AND ? IN (username, former_name, phone, email)", {appId, nameOrAddress})
              .empty();
}

void AccountStore::Save(Account& account) {
  account.id = Run("REPLACE INTO accounts VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                   {account.id == 0 ? Value() : Value(account.id), account.appId, account.username,
                    account.formerName, account.passwordHash, account.isGuest, account.phone, account.email,
                    account.birthDate, account.isDeleting})[0][0]
                   .AsInteger();
}

void AccountStore::NoteLogin(const Account& account, const std::string& deviceId) {
  Run("REPLACE INTO logins(account, device_id) VALUES (?, ?)", {account.id, deviceId});
}

std::vector<Account> AccountStore::SeenOn(const std::string& appId, const std::string& deviceId) {
  return Select("JOIN logins ON account = id WHERE app_id = ? AND device_id = ? ORDER BY sequence DESC",
                {appId, deviceId});
}

void AccountStore::ForgetOtherDevices(const Account& account, const std::string& deviceId) {
  Run("DELETE FROM logins WHERE account = ? AND device_id != ?", {account.id, deviceId});
}

void AccountStore::AddReport(const Account& account, const std::string& type, const std::string& content) {
  Run("INSERT INTO reports VALUES (?, ?, ?)", {account.id, type, content});
}

}  // namespace kq::services
