#pragma once

#include <string>
#include <vector>

#include "core/kq.h"

namespace kq {

/// The accounts that have logged in on this device: the names in the preferences, and the passwords in the
/// platform's protected store. Where there is no such store, no password is remembered.
class SavedAccounts {
 public:
  /// Two lists of one length, the newest last. A password that is not known is empty.
  struct Lists {
    /// Null when the name is not listed.
    std::string* PasswordOf(const std::string& name);

    std::vector<std::string> names;
    std::vector<std::string> passwords;
  };

  /// Guests have lists of their own.
  explicit SavedAccounts(bool isGuest);

  /// Takes in the one account that earlier versions kept.
  Lists Load();
  /// Makes the account the newest.
  void Save(const std::string& name, const std::string& password);

 private:
  struct Stored {
    Lists lists;
    /// The names that the stored passwords belong to, in their order.
    std::vector<std::string> owners;
    bool canProtect = false;
  };

  Stored Read() const;
  bool Protect(const std::vector<std::string>& passwords) const;

  std::string _namesKey;
  std::string _passwordsKey;
  /// The two stores cannot be written together. Whenever the passwords may be out of step with the names,
  /// this preference lists the names that they do belong to.
  std::string _ownersKey;
  std::string _legacyNameKey;
  std::string _legacyPasswordKey;
};

}  // namespace kq
