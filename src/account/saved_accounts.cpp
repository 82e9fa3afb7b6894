/*
 * Keeps account names in the preferences and passwords in the credential store, and joins the two
 * by name on each read. Read builds the joined lists, and Load and Save both start from it. Save
 * moves the account to the end, then writes the passwords before the names. While the passwords
 * are being written the stored owners list is empty, so a read after an interruption matches no
 * password to a name.
 */
#include "account/saved_accounts.h"

#include <algorithm>

#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/platform/credentials.h"
#include "engine/platform/preferences.h"

namespace kq {
namespace {

using Texts = std::vector<std::string>;

/// What is no JSON array reads as an empty one.
Texts ParseTexts(const std::string& json) {
  Texts texts;
  try {
    const Value list = KQJson::Deserialize(json);
    if (!list.IsList()) return {};
    for (const Value& item : list.AsList()) texts.push_back(TextOf(item));
  } catch (const FormatError&) {
    return {};
  }
  return texts;
}

std::string WriteTexts(const Texts& texts) {
  return KQJson::Serialize(ValueList(texts.begin(), texts.end()));
}

template <class F>
bool UseProtectedStore(F use) {
  // Each lambda type has its own flag, so each call site warns at most once in a run.
  static bool warned = false;
  try {
    use();
    return true;
  } catch (const Error& error) {
    if (!std::exchange(warned, true))
      Log::Warning("passwords are not remembered, since there is no credential store: {}", error.what());
    return false;
  }
}

}  // namespace

// The result points into `passwords` and is valid until that list changes. It needs both lists to
// have the same length, and takes the first of equal names.
std::string* SavedAccounts::Lists::PasswordOf(const std::string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? nullptr : &passwords[found - names.begin()];
}

SavedAccounts::SavedAccounts(bool isGuest) {
  const std::string kind = isGuest ? "guest_" : "";
  _namesKey = "kqsdk_" + kind + "usernames";
  _passwordsKey = "kqsdk_" + kind + "passwords";
  _ownersKey = "kqsdk_" + kind + "password_owners";
  _legacyNameKey = kind + "username";
  _legacyPasswordKey = kind + "password";
}

SavedAccounts::Stored SavedAccounts::Read() const {
  const std::string names = Preferences::GetString(_namesKey, "[]");
  // Without an owners preference the passwords belong to the names as listed, which is how a
  // successful Save leaves things.
  Stored stored{{ParseTexts(names)}, ParseTexts(Preferences::GetString(_ownersKey, names))};
  std::optional<std::string> secret;
  stored.canProtect = UseProtectedStore([&] { secret = Credentials::Read(_passwordsKey); });

  // A secret that is absent or could not be read falls back to the passwords in the preferences.
  // Two owners with one password make both unknown, and the names stay listed with empty
  // passwords.
  Lists known{stored.owners, ParseTexts(secret.value_or(Preferences::GetString(_passwordsKey, "[]")))};
  // Of lists that differ in length, nobody can tell which entry is missing.
  if (known.names.size() != known.passwords.size()) known = {};
  for (const std::string& name : stored.lists.names) {
    // Save blanks the owner of an outdated password, so an empty name must not match one.
    const std::string* password = name.empty() ? nullptr : known.PasswordOf(name);
    stored.lists.passwords.push_back(password ? *password : "");
  }

  std::string* legacy = stored.lists.PasswordOf(Preferences::GetString(_legacyNameKey));
  // Fills a gap only; a password already known for that name wins.
  if (legacy && legacy->empty()) *legacy = Preferences::GetString(_legacyPasswordKey);
  return stored;
}

SavedAccounts::Lists SavedAccounts::Load() {
  Lists lists = Read().lists;
  const std::string legacyName = Preferences::GetString(_legacyNameKey);
  if (!legacyName.empty() && !lists.PasswordOf(legacyName)) {
    lists.names.push_back(legacyName);
    lists.passwords.push_back(Preferences::GetString(_legacyPasswordKey));
    // Stores the import, so that the next Load finds the name listed and does not add it again.
    Save(legacyName, lists.passwords.back());
  }
  return lists;
}

void SavedAccounts::Save(const std::string& name, const std::string& password) {
  auto [lists, owners, canProtect] = Read();
  if (const std::string* before = lists.PasswordOf(name)) {
    // Should the new list not get stored, the old one must not bring an outdated password back.
    if (password.empty() || *before != password)
      std::replace(owners.begin(), owners.end(), name, std::string());
    // The index is taken before the erasing, which would invalidate `before`.
    const auto place = before - lists.passwords.data();
    lists.names.erase(lists.names.begin() + place);
    lists.passwords.erase(lists.passwords.begin() + place);
  }
  lists.names.push_back(name);
  lists.passwords.push_back(password);

  if (canProtect && Protect(lists.passwords)) {
    Preferences::Delete(_ownersKey);
    Preferences::Delete(_passwordsKey);
    if (lists.PasswordOf(Preferences::GetString(_legacyNameKey))) Preferences::Delete(_legacyPasswordKey);
  } else {
    // Also undoes the empty list that Protect may have written, so the passwords still in the
    // store keep their owners.
    Preferences::SetString(_ownersKey, WriteTexts(owners));
  }
  Preferences::SetString(_namesKey, WriteTexts(lists.names));
  Preferences::Save();
}

bool SavedAccounts::Protect(const std::vector<std::string>& passwords) const {
  // A run that ends between the two writes leaves passwords that belong to nobody.
  Preferences::SetString(_ownersKey, "[]");
  // If the empty owners list cannot be saved, the credential store is left untouched.
  return Preferences::Save() &&
         UseProtectedStore([&] { Credentials::Write(_passwordsKey, WriteTexts(passwords)); });
}

}  // namespace kq
