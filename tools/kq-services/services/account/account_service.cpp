#include "services/account/account_service.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/json/kq_json.h"
#include "engine/base/text.h"
#include "engine/base/utf16.h"
#include "engine/platform/clock.h"
#include "services/account/account_texts.h"

namespace kq::services {
namespace {

constexpr char kForRegistering[] = "VERIFY_TYPE_REGISTER";
constexpr char kForBinding[] = "VERIFY_TYPE_BIND";
constexpr char kForResetting[] = "VERIFY_TYPE_FORGET";
constexpr char kForDeleting[] = "VERIFY_TYPE_DELETE";

/// Ends a call. The player reads the message of that key.
struct Refusal {
  std::string_view key;
};

void Require(bool holds, std::string_view key) {
  if (!holds) throw Refusal{key};
}

bool IsMadeOf(std::string_view word, std::string_view punctuation) {
  return std::all_of(word.begin(), word.end(), [&](unsigned char c) {
    return std::isalnum(c) || punctuation.find(static_cast<char>(c)) != std::string_view::npos;
  });
}

/// A plain name begins with a letter, so that nobody can sit on somebody else's phone number.
bool IsPlainName(std::string_view name) {
  return name.size() >= 3 && name.size() <= 32 && IsMadeOf(name, "_") && std::isalpha(name[0]);
}

bool IsAddress(std::string_view address) {
  const auto parts = text::Split(address, '@');
  if (parts.size() == 1)
    return address.size() >= 7 && address.size() <= 15 &&
           address.find_first_not_of("0123456789") == std::string::npos;
  return parts.size() == 2 && address.size() <= 254 && !parts[0].empty() && IsMadeOf(parts[0], "._+-") &&
         text::Contains(parts[1], ".") && IsMadeOf(parts[1], ".-");
}

std::string HashOfNewPassword(const std::string& password) {
  const std::size_t length = utf16::Length(password);
  Require(length >= 6 && length <= 64, "BAD_NEW_PASSWORD");
  return HashPassword(password);
}

/// Negative for a date that is still to come.
int AgeOf(int birthDate) {
  const auto now = std::chrono::floor<std::chrono::days>(Clock::Current().UnixTime());
  const std::chrono::year_month_day day{std::chrono::sys_days(now)};
  const int today =
      int{day.year()} * 10000 + static_cast<int>(unsigned{day.month()} * 100 + unsigned{day.day()});
  return today < birthDate ? -1 : (today - birthDate) / 10000;
}

}  // namespace

/// One request. A member that is missing or of another type reads as empty or false.
class AccountService::Call {
 public:
  explicit Call(const std::string& body) {
    try {
      _body = KQJson::Deserialize(body);
    } catch (const FormatError&) {
      _body = nullptr;
    }
  }

  std::string Text(std::string_view key) const {
    return _body.Get(key).IsText() ? _body.Get(key).AsText() : "";
  }
  bool Flag(std::string_view key) const {
    return _body.Get(key) == Value(true) || _body.Get(key) == Value(1);
  }

  std::string App() const { return Text("appId"); }
  std::string Language() const { return Text("__forceLanguage"); }
  std::string Device() const {
    Require(!Text("deviceId").empty(), "BAD_REQUEST");
    return Text("deviceId");
  }

  /// The message of that key, with `detail` in place of its "#".
  std::string Say(std::string_view key, std::string_view detail = {}) const {
    return text::ReplaceAll(AccountMessage(key, Language()), "#", detail);
  }

  std::string PurposeOfCode(const std::string& type, const std::string& address) const {
    return KQJson::Serialize(ValueList{App(), Text("username"), type, address});
  }

 private:
  Value _body;
};

AccountService::AccountService(HttpServer& http, const AccountOptions& options, Console console)
    : _store(options.database), _realNameRules(options.realNameRules), _console(std::move(console)) {
  using Method = Value (AccountService::*)(const Call&);
  const std::pair<std::string, Method> methods[] = {
      {"login.getLoginUIType", &AccountService::GetLoginUIType},
      {"login.getLastLoginUser", &AccountService::GetLastLoginUser},
      {"login.ajaxLogin", &AccountService::Login},
      {"login.ajaxLoginGuest", &AccountService::LoginGuest},
      {"register.ajaxRegister", &AccountService::Register},
      {"verify_code.ajaxGetVerifyCode", &AccountService::GetVerifyCode},
      {"bindContact.ajaxConfirmBind", &AccountService::ConfirmBind},
      {"forget.getBindInfo", &AccountService::GetBindInfo},
      {"forget.ajaxModify", &AccountService::ResetPassword},
      {"modify.ajaxModify", &AccountService::ChangePassword},
      {"deleteUser.ajaxConfirmDelete", &AccountService::ConfirmDelete},
      {"deleteUser.restoreDeletingUser", &AccountService::Restore},
      {"realname.checkNeed", &AccountService::CheckRealname},
      {"realname.submitRealname", &AccountService::SubmitRealname},
      {"reportBug.onSubmit", &AccountService::ReportBug},
  };
  for (const auto& entry : methods) {
    http.Post("/rpc/kqsdk.logic_" + entry.first, [this, method = entry.second](const HttpRequest& request) {
      const Call call(request.body);
      ValueMap answer{{"errmsg", ""}, {"data", nullptr}};
      try {
        Require(!call.App().empty(), "BAD_REQUEST");
        answer.Set("data", (this->*method)(call));
      } catch (const Refusal& refusal) {
        answer.Set("errmsg", call.Say(refusal.key));
      }
      return HttpReply{KQJson::Serialize(answer)};
    });
  }
}

Account AccountService::Named(const Call& call) {
  const auto account = _store.Find(call.App(), call.Text("username"));
  Require(account.has_value(), "NO_SUCH_ACCOUNT");
  return *account;
}

Account AccountService::OpenedByPassword(const Call& call) {
  const auto account = _store.Find(call.App(), call.Text("username"));
  Require(account && PasswordMatches(call.Text("password"), account->passwordHash), "WRONG_PASSWORD");
  return *account;
}

Account AccountService::LoggedInOnDevice(const Call& call) {
  Account account = Named(call);
  const std::vector<Account> seen = _store.SeenOn(call.App(), call.Device());
  Require(std::any_of(seen.begin(), seen.end(), [&](const Account& each) { return each.id == account.id; }),
          "NOT_LOGGED_IN");
  return account;
}

Account AccountService::CreateNumbered(const Call& call, const std::string& prefix, bool isGuest) {
  Account account{.appId = call.App(), .isGuest = isGuest};
  do {
    account.username = prefix + RandomDigits(8);
  } while (_store.IsTaken(account.appId, account.username));
  _store.Save(account);
  return account;
}

Value AccountService::Admit(const Call& call, const Account& account) {
  _store.NoteLogin(account, call.Device());
  return ValueMap{
      {"username", account.username}, {"needBind", account.Address().empty()}, {"isGuest", account.isGuest}};
}

void AccountService::SetPassword(const Call& call, Account& account, const std::string& hash) {
  // They would go on logging in by themselves.
  _store.ForgetOtherDevices(account, call.Device());
  account.passwordHash = hash;
  _store.Save(account);
}

void AccountService::RequireFreeAddress(const Call& call, const std::string& address) {
  Require(IsAddress(address), "BAD_ADDRESS");
  Require(!_store.IsTaken(call.App(), address), "ADDRESS_TAKEN");
}

void AccountService::RedeemCode(const Call& call, const std::string& type, const std::string& address) {
  const std::string code(text::Trim(call.Text("verifyCode")));
  Require(_codes.Redeem(call.PurposeOfCode(type, address), code), "WRONG_CODE");
}

Value AccountService::GetLoginUIType(const Call& call) {
  return ValueMap{
      {"dicAppLanguage", AccountUiTexts(call.Language())}, {"loginUIType", 0}, {"needOtherGames", false}};
}

Value AccountService::GetLastLoginUser(const Call& call) {
  const std::vector<Account> seen = _store.SeenOn(call.App(), call.Device());
  ValueList names;
  for (const Account& account : seen) names.emplace_back(account.username);
  const Account latest = seen.empty() ? Account() : seen.front();
  return ValueMap{
      {"usernameAutoLogin", latest.username}, {"usernameRecords", names}, {"isGuest", latest.isGuest}};
}

Value AccountService::Login(const Call& call) {
  if (call.Flag("isDebugQuickNew")) return Admit(call, CreateNumbered(call, "debug_", false));
  // The login view offers the device's guest among its recent accounts, without a password.
  const auto named = _store.Find(call.App(), call.Text("username"));
  return Admit(call, named && named->isGuest ? LoggedInOnDevice(call) : OpenedByPassword(call));
}

Value AccountService::LoginGuest(const Call& call) {
  for (const Account& account : _store.SeenOn(call.App(), call.Device())) {
    if (account.isGuest) return Admit(call, account);
  }
  return Admit(call, CreateNumbered(call, "guest_", true));
}

Value AccountService::Register(const Call& call) {
  const std::string device = call.Device();
  Account account{.appId = call.App(), .username = call.Text("username")};
  const bool byAddress = call.Flag("isVerifyRegister");
  if (byAddress) {
    RequireFreeAddress(call, account.username);
    account.Bind(account.username);
  } else {
    Require(IsPlainName(account.username), "BAD_NAME");
    Require(!_store.IsTaken(account.appId, account.username), "NAME_TAKEN");
  }
  account.passwordHash = HashOfNewPassword(call.Text("password"));
  if (byAddress) RedeemCode(call, kForRegistering, account.username);
  _store.Save(account);
  _store.NoteLogin(account, device);
  return ValueMap{{"username", account.username}};
}

Value AccountService::GetVerifyCode(const Call& call) {
  const std::string type = call.Text("verifyType");
  const std::string address = call.Text("destAddress");
  if (type == kForRegistering || type == kForBinding) {
    RequireFreeAddress(call, address);
  } else {
    Require(type == kForResetting || type == kForDeleting, "BAD_REQUEST");
    Require(Named(call).IsBoundTo(address), "NOT_BOUND");
  }

  const std::string purpose = call.PurposeOfCode(type, address);
  if (const int wait = _codes.SecondsToWait(purpose))
    return ValueMap{{"backError", call.Say("CODE_TOO_SOON", std::to_string(wait))},
                    {"backMsg", ""},
                    {"remainSeconds", wait}};
  _console(fmt::format("verify code for {}: {}", address, _codes.Issue(purpose)));
  return ValueMap{
      {"backError", ""}, {"backMsg", call.Say("CODE_SENT")}, {"remainSeconds", VerifyCodes::kResendSeconds}};
}

Value AccountService::ConfirmBind(const Call& call) {
  Account account = LoggedInOnDevice(call);
  const std::string address = call.Text("destAddress");
  Require(account.Address().empty(), "ALREADY_BOUND");
  RequireFreeAddress(call, address);

  std::string newPassword;
  if (std::exchange(account.isGuest, false)) {
    newPassword = call.Text("guestNewPassword");
    account.passwordHash = HashOfNewPassword(newPassword);
    account.formerName = std::exchange(account.username, address);
  }
  RedeemCode(call, kForBinding, address);
  account.Bind(address);
  _store.Save(account);
  return ValueMap{{"newUsername", account.username},
                  {"newPassword", newPassword},
                  {"bindedPhone", account.phone},
                  {"bindedEmail", account.email}};
}

Value AccountService::GetBindInfo(const Call& call) {
  const Account account = Named(call);
  Require(!account.Address().empty(), "NOT_BOUND");
  return ValueMap{{"destAddress", account.Address()}};
}

Value AccountService::ResetPassword(const Call& call) {
  Account account = Named(call);
  Require(account.IsBoundTo(call.Text("destAddress")), "NOT_BOUND");
  const std::string hash = HashOfNewPassword(call.Text("password_new"));
  RedeemCode(call, kForResetting, call.Text("destAddress"));
  SetPassword(call, account, hash);
  return call.Say("PASSWORD_CHANGED");
}

Value AccountService::ChangePassword(const Call& call) {
  Account account = OpenedByPassword(call);
  Require(call.Text("password_repeat1") == call.Text("password_repeat2"), "PASSWORDS_DIFFER");
  SetPassword(call, account, HashOfNewPassword(call.Text("password_repeat1")));
  return call.Say("PASSWORD_CHANGED");
}

Value AccountService::ConfirmDelete(const Call& call) {
  Account account = OpenedByPassword(call);
  Require(account.IsBoundTo(call.Text("destAddress")), "NOT_BOUND");
  RedeemCode(call, kForDeleting, call.Text("destAddress"));
  account.isDeleting = true;
  _store.Save(account);
  return ValueMap();
}

Value AccountService::Restore(const Call& call) {
  Account account = Named(call);
  Require(std::exchange(account.isDeleting, false), "NOT_DELETING");
  _store.Save(account);
  return ValueMap();
}

Value AccountService::CheckRealname(const Call& call) {
  const Account account = Named(call);
  return ValueMap{{"isRealnamePattern", _realNameRules},
                  {"needRealname", _realNameRules && account.birthDate == 0},
                  {"realNameAge", account.birthDate == 0 ? 0 : AgeOf(account.birthDate)},
                  {"bindedPhone", account.phone},
                  {"bindedEmail", account.email},
                  {"isDeleting", account.isDeleting},
                  {"needBind", account.Address().empty()},
                  {"isGuest", account.isGuest}};
}

Value AccountService::SubmitRealname(const Call& call) {
  Account account = LoggedInOnDevice(call);
  Require(account.birthDate == 0, "ALREADY_VERIFIED");
  Require(!call.Text("realname").empty(), "BAD_REAL_NAME");
  const auto birthDate = BirthDateOf(call.Text("idnumber"), call.Flag("isCheckServer"));
  Require(birthDate && AgeOf(*birthDate) >= 0, "BAD_ID_NUMBER");
  account.birthDate = *birthDate;
  _store.Save(account);
  return ValueMap{{"realNameAge", AgeOf(account.birthDate)}};
}

Value AccountService::ReportBug(const Call& call) {
  _store.AddReport(Named(call), call.Text("questionType"), call.Text("questionContent"));
  return ValueMap();
}

}  // namespace kq::services
