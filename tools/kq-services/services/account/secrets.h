#pragma once

#include <map>
#include <optional>
#include <string>

namespace kq::services {

/// A fresh salt and the password's scrypt key, in hexadecimal.
std::string HashPassword(const std::string& password);
bool PasswordMatches(const std::string& password, const std::string& hash);

/// From the system's secure generator.
std::string RandomDigits(int count);

/// The birth date of an 18-character identity number, as YYYYMMDD. None when the number is malformed.
std::optional<int> BirthDateOf(const std::string& idNumber, bool checkLastCharacter);

/// The verify codes that are out. They are never written down. A purpose names who wants one, and for what.
class VerifyCodes {
 public:
  static constexpr int kResendSeconds = 60;

  /// How long until another code may be issued for the purpose.
  int SecondsToWait(const std::string& purpose) const;
  std::string Issue(const std::string& purpose);
  /// A code works once, for five minutes, and only until the fifth wrong guess.
  bool Redeem(const std::string& purpose, const std::string& code);

 private:
  struct Issued {
    std::string code;
    double time = 0;
    int guessesLeft = 5;
  };

  std::map<std::string, Issued> _issued;
};

}  // namespace kq::services
