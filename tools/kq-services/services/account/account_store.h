#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/kq.h"
#include "engine/base/value.h"

struct sqlite3;

namespace kq::services {

struct Account {
  bool IsBoundTo(const std::string& address) const {
    return !address.empty() && (address == phone || address == email);
  }
  /// Empty when there is none.
  const std::string& Address() const { return phone.empty() ? email : phone; }
  void Bind(const std::string& address) {
    (address.find('@') == std::string::npos ? phone : email) = address;
  }

  /// 0 until it is stored.
  std::int64_t id = 0;
  std::string appId;
  std::string username;
  /// A guest who binds an address is renamed, but the client goes on using this name until the next login.
  std::string formerName;
  /// See secrets.h. Empty for an account that no password opens.
  std::string passwordHash;
  bool isGuest = false;
  std::string phone;
  std::string email;
  /// YYYYMMDD, or 0 before the real-name check. Nothing else of the identity number is kept.
  int birthDate = 0;
  bool isDeleting = false;
};

/// The account service's SQLite database. Failures are thrown as Errors.
class AccountStore {
 public:
  explicit AccountStore(const std::string& file);
  ~AccountStore();
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  std::optional<Account> Find(const std::string& appId, const std::string& name);
  /// Whether an account has this as its name or its address.
  bool IsTaken(const std::string& appId, const std::string& nameOrAddress);
  void Save(Account& account);

  void NoteLogin(const Account& account, const std::string& deviceId);
  /// The accounts that have logged in on the device, the latest first.
  std::vector<Account> SeenOn(const std::string& appId, const std::string& deviceId);
  void ForgetOtherDevices(const Account& account, const std::string& deviceId);

  void AddReport(const Account& account, const std::string& type, const std::string& content);

 private:
  std::vector<ValueList> Run(const std::string& sql, const ValueList& parameters = {});
  std::vector<Account> Select(const std::string& clauses, const ValueList& parameters);

  sqlite3* _database = nullptr;
};

}  // namespace kq::services
