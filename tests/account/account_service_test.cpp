/*
 * These tests post requests straight to the account service, without the SDK's views, and compare
 * the refusal text that comes back. One runs a table of requests that must fail against an account
 * that exists; the other follows a verify code through expiry, wrong guesses and success, and then
 * starts a second service on the same database. Both get their codes through CodeFor, which reads
 * what the service printed last.
 */
#include "account/account_test.h"

namespace kq {
namespace {

class AccountService : public AccountTest {
 protected:
  /// The refusal, or "" for success. The device is "mine" unless the request names another.
  std::string Refusal(const std::string& method, ValueMap request) {
    if (!request.Contains("deviceId")) request.Set("deviceId", "mine");
    return Ask(method, std::move(request)).Get("errmsg").AsText();
  }

  std::string CodeFor(const char* type, const char* username, const char* address) {
    // The request has to succeed before LastCode is read, since after a refusal the last console
    // line could still hold an earlier code.
    EXPECT_EQ(Refusal("verify_code.ajaxGetVerifyCode",
                      {{"verifyType", type}, {"username", username}, {"destAddress", address}}),
              "");
    return LastCode();
  }
};

TEST_F(AccountService, RefusesWhatWouldTakeOverAnAccount) {
  ASSERT_EQ(Refusal("register.ajaxRegister", {{"username", "alice"}, {"password", "secret-1"}}), "");
  const std::string guest =
      Ask("login.ajaxLoginGuest", {{"deviceId", "mine"}}).Get("data").Get("username").AsText();
  // This code is genuine, but it was issued to bind an address to alice on the device "mine". The
  // table tries it for a registration and from another device, and both must fail.
  const std::string code = CodeFor("VERIFY_TYPE_BIND", "alice", "eve@example.com");
  // Each row holds a method, a request and a part of the expected refusal. Rows without a deviceId
  // are sent from "mine", so those that test a foreign device name one themselves. The last row
  // sends a number as the name and picks the language of the refusal.
  const std::tuple<const char*, ValueMap, const char*> cases[] = {
      {"register.ajaxRegister", {{"username", "alice"}, {"password", "secret-2"}}, "That name is taken"},
      {"register.ajaxRegister", {{"username", "13812345678"}, {"password", "secret-2"}}, "a letter first"},
      {"register.ajaxRegister", {{"username", "bob"}, {"password", "short"}}, "6 to 64"},
      {"register.ajaxRegister",
       {{"username", "eve@example.com"},
        {"password", "secret-2"},
        {"isVerifyRegister", true},
        {"verifyCode", code}},
       "code is wrong"},
      {"login.ajaxLogin", {{"username", "' OR 1=1 --"}, {"password", "secret-1"}}, "Wrong account"},
      {"login.ajaxLogin", {{"username", guest}, {"deviceId", "eve's"}}, "on this device"},
      {"bindContact.ajaxConfirmBind",
       {{"username", "alice"},
        {"deviceId", "eve's"},
        {"destAddress", "eve@example.com"},
        {"verifyCode", code}},
       "on this device"},
      {"verify_code.ajaxGetVerifyCode",
       {{"username", "alice"}, {"verifyType", "VERIFY_TYPE_FORGET"}, {"destAddress", "eve@example.com"}},
       "No such address"},
      {"forget.ajaxModify", {{"username", "alice"}, {"password_new", "secret-2"}}, "No such address"},
      {"login.ajaxLogin", {{"username", 7}, {"__forceLanguage", "cn"}}, "账号或密码错误"},
  };
  for (const auto& [method, request, refusal] : cases)
    EXPECT_THAT(Refusal(method, request), testing::HasSubstr(refusal)) << method;
}

TEST_F(AccountService, ACodeExpiresAndCannotBeGuessed) {
  const auto registers = [&](const std::string& code) {
    return Refusal("register.ajaxRegister", {{"username", "a@b.cn"},
                                             {"password", "secret-1"},
                                             {"isVerifyRegister", true},
                                             {"verifyCode", code}})
        .empty();
  };
  const auto fresh = [&] { return CodeFor("VERIFY_TYPE_REGISTER", "a@b.cn", "a@b.cn"); };
  std::string code = fresh();
  clock.Advance(301);
  EXPECT_FALSE(registers(code));

  code = fresh();
  // Five wrong guesses use the code up: the right one is refused afterwards although the clock has
  // not moved. Only a fresh code registers the account.
  for (int guess = 0; guess < 5; ++guess) EXPECT_FALSE(registers("guess"));
  EXPECT_FALSE(registers(code));
  clock.Advance(60);
  EXPECT_TRUE(registers(fresh()));

  // The second service opens the same database file, and the new url sends the login there, so
  // success shows that the account was stored on disk.
  const services::Backend restarted({.accounts = {Path("accounts.db")}});
  url = restarted.http.Url();
  EXPECT_EQ(Refusal("login.ajaxLogin", {{"username", "a@b.cn"}, {"password", "secret-1"}}), "");
}

}  // namespace

}  // namespace kq
