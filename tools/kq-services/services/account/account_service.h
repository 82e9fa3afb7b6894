#pragma once

#include "services/account/account_store.h"
#include "services/account/secrets.h"
#include "services/console.h"
#include "services/http_server.h"

namespace kq::services {

struct AccountOptions {
  /// A SQLite file, or ":memory:".
  std::string database = ":memory:";
  /// Whether players must give a name and an identity number before they play.
  bool realNameRules = false;
};

/// The other end of the account SDK; docs/accounts.md lists its methods. It has no way to send a message,
/// so it prints each verify code to the console.
class AccountService {
 public:
  AccountService(HttpServer& http, const AccountOptions& options, Console console);

 private:
  class Call;

  Value GetLoginUIType(const Call& call);
  Value GetLastLoginUser(const Call& call);
  Value Login(const Call& call);
  Value LoginGuest(const Call& call);
  Value Register(const Call& call);
  Value GetVerifyCode(const Call& call);
  Value ConfirmBind(const Call& call);
  Value GetBindInfo(const Call& call);
  Value ResetPassword(const Call& call);
  Value ChangePassword(const Call& call);
  Value ConfirmDelete(const Call& call);
  Value Restore(const Call& call);
  Value CheckRealname(const Call& call);
  Value SubmitRealname(const Call& call);
  Value ReportBug(const Call& call);

  // Each gives the account that the call names, or refuses the call.
  Account Named(const Call& call);
  Account OpenedByPassword(const Call& call);
  /// Calls carry no token, so having logged in on the device is the only proof there is.
  Account LoggedInOnDevice(const Call& call);

  Account CreateNumbered(const Call& call, const std::string& prefix, bool isGuest);
  Value Admit(const Call& call, const Account& account);
  void SetPassword(const Call& call, Account& account, const std::string& hash);
  void RequireFreeAddress(const Call& call, const std::string& address);
  void RedeemCode(const Call& call, const std::string& type, const std::string& address);

  AccountStore _store;
  VerifyCodes _codes;
  bool _realNameRules;
  Console _console;
};

}  // namespace kq::services
