/*
 * Hashes and checks passwords, reads birth dates from identity numbers, and issues and redeems
 * short-lived verify codes. A stored hash carries its own salt, so checking a password means
 * hashing it again with that salt. Codes live only in the map of a VerifyCodes object, timed by
 * the monotonic clock.
 */
#include "services/account/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/kq.h"
#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/platform/clock.h"

namespace kq::services {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr double kCodeLifeSeconds = 300;

Bytes RandomBytes(std::size_t count) {
  Bytes bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw Error("the system has no randomness");
  return bytes;
}

std::string HashWith(const std::string& password, const std::string& salt) {
  // The cost is not stored in the hash, so changing it makes existing hashes stop matching.
  constexpr std::uint64_t kCost = 1 << 14;
  Bytes key(32);
  if (EVP_PBE_scrypt(password.data(), password.size(), AsBytes(salt).data(), salt.size(), kCost, 8, 1, 0,
                     key.data(), key.size()) != 1)
    throw Error("cannot hash a password");
  return salt + ToHex(key);
}

bool SameSecret(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not tell
  // how much was right.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

/// ISO 7064 MOD 11-2.
char CheckCharacterOf(std::string_view digits) {
  int sum = 0;
  // For "12" the sum goes 2, then (2 + 2) * 2 = 8, which picks '4'.
  for (const char digit : digits) sum = (sum + digit - '0') * 2 % 11;
  return "10X98765432"[sum];
}

}  // namespace

std::string HashPassword(const std::string& password) {
  return HashWith(password, ToHex(RandomBytes(kSaltBytes)));
}

bool PasswordMatches(const std::string& password, const std::string& hash) {
  // The first 32 characters are the salt, 16 bytes in hexadecimal. An empty hash matches nothing.
  return SameSecret(HashWith(password, hash.substr(0, 2 * kSaltBytes)), hash);
}

std::string RandomDigits(int count) {
  std::string digits;
  while (std::ssize(digits) < count) {
    // 250 to 255 would favour the low digits.
    if (const std::uint8_t byte = RandomBytes(1)[0]; byte < 250) digits += static_cast<char>('0' + byte % 10);
  }
  return digits;
}

std::optional<int> BirthDateOf(const std::string& idNumber, bool checkLastCharacter) {
  const std::string digits = idNumber.substr(0, 17);
  if (idNumber.size() != 18 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  if (checkLastCharacter && text::Upper(idNumber).back() != CheckCharacterOf(digits)) return std::nullopt;
  const int date = *text::Parse<int>(digits.substr(6, 8));
  // Rejects days that do not exist: 20230229 fails, 20240229 passes.
  if (!(std::chrono::year(date / 10000) / (date / 100 % 100) / (date % 100)).ok()) return std::nullopt;
  return date;
}

int VerifyCodes::SecondsToWait(const std::string& purpose) const {
  const auto found = _issued.find(purpose);
  if (found == _issued.end()) return 0;
  // Rounded up: issued at 100, asked at 130.5, it gives 30.
  return std::max(
      0, static_cast<int>(std::ceil(found->second.time + kResendSeconds - Clock::Current().Monotonic())));
}

std::string VerifyCodes::Issue(const std::string& purpose) {
  const double now = Clock::Current().Monotonic();
  std::erase_if(_issued, [&](const auto& entry) { return now - entry.second.time > kCodeLifeSeconds; });
  // Replaces an earlier code and restores its five guesses. Ask SecondsToWait first, as the wait
  // is not checked here.
  return (_issued[purpose] = {RandomDigits(6), now}).code;
}

bool VerifyCodes::Redeem(const std::string& purpose, const std::string& code) {
  const auto found = _issued.find(purpose);
  if (found == _issued.end()) return false;
  Issued& issued = found->second;
  if (issued.guessesLeft == 0 || Clock::Current().Monotonic() - issued.time > kCodeLifeSeconds) return false;
  if (!SameSecret(code, issued.code)) {
    // The entry stays even at 0, so SecondsToWait still counts from it.
    --issued.guessesLeft;
    return false;
  }
  _issued.erase(found);
  return true;
}

}  // namespace kq::services
