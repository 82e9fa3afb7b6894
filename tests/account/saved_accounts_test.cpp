#include "account/saved_accounts.h"

#include <filesystem>

#include "account/account_test.h"
#include "engine/platform/credentials.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/preferences.h"

namespace kq {
namespace {

class Saved : public EngineTest {
 protected:
  Saved() { UseCredentialFile(Path("keys/keyring")); }

  /// As "name=password ...", after a restart.
  static std::string Pairs(bool isGuest = false) {
    Preferences::Reload();
    const auto [names, passwords] = SavedAccounts(isGuest).Load();
    std::string pairs;
    for (std::size_t i = 0; i < names.size(); ++i)
      pairs += fmt::format("{}{}={}", i ? " " : "", names[i], passwords.at(i));
    return pairs;
  }

  static void Seed(const TextMap& preferences) {
    for (const auto& [key, value] : preferences) Preferences::SetString(key, value);
    Preferences::Save();
  }

  SavedAccounts accounts{false};
};

TEST_F(Saved, TheNewestComesLastAndPasswordsStayOutOfThePreferences) {
  accounts.Save("a", "1");
  accounts.Save("b", "密\"");
  accounts.Save("a", "3");
  SavedAccounts(true).Save("g", "");
  EXPECT_EQ(Pairs(), "b=密\" a=3");
  EXPECT_EQ(Pairs(true), "g=");
  EXPECT_EQ(Preferences::GetString("kqsdk_usernames"), R"(["b","a"])");
  EXPECT_EQ(Credentials::Read("kqsdk_passwords"), R"(["\u5bc6\"","3"])");
  EXPECT_FALSE(Preferences::Has("kqsdk_passwords"));
}

TEST_F(Saved, WhatEarlierVersionsLeftMovesIntoTheStore) {
  Seed({{"kqsdk_usernames", R"(["a"])"},
        {"kqsdk_passwords", R"(["1"])"},
        {"username", "old"},
        {"password", "0"}});
  EXPECT_EQ(Pairs(), "a=1 old=0");
  accounts.Save("a", "2");
  EXPECT_EQ(Pairs(), "old=0 a=2");
  EXPECT_FALSE(Preferences::Has("kqsdk_passwords") || Preferences::Has("password"));
}

TEST_F(Saved, WithoutAStoreNamesAreKeptAndNoOldPasswordIsLost) {
  UseCredentialFile("");
  Seed({{"kqsdk_usernames", R"(["a","b","c"])"},
        {"kqsdk_passwords", R"(["1","2","3"])"},
        {"username", "old"},
        {"password", "0"}});
  EXPECT_EQ(Pairs(), "a=1 b=2 c=3 old=0");
  accounts.Save("a", "1");
  accounts.Save("b", "changed");
  accounts.Save("new", "4");
  EXPECT_EQ(Pairs(), "c=3 old=0 a=1 b= new=");
  EXPECT_EQ(Preferences::GetString("kqsdk_passwords"), R"(["1","2","3"])");
  EXPECT_TRUE(LoggedWarning("passwords are not remembered"));
}

TEST_F(Saved, DamagedListsLosePasswordsRatherThanMixThem) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {R"(["a","b"])", R"(["2"])", "a= b="}, {R"(["b"])", R"(["1","2"])", "b="},
      {R"(["a"])", R"({"a":"1"})", "a="},    {R"(["a","b"])", R"(["1","2)", "a= b="},
      {"nonsense", R"(["1"])", ""},          {R"([7,"b"])", R"(["1",2])", "7=1 b=2"},
  };
  for (const auto& [names, passwords, pairs] : cases) {
    Seed({{"kqsdk_usernames", names}, {"kqsdk_passwords", passwords}});
    EXPECT_EQ(Pairs(), pairs) << names << passwords;
  }
}

TEST_F(Saved, ASaveThatIsCutShortNeverSwapsPasswords) {
  struct Failing : PreferenceStore {
    ValueMap Load() override { return System().Load(); }
    void Commit(const ValueMap& changes) override {
      if (commitsLeft-- <= 0) throw Error("power cut");
      System().Commit(changes);
    }
    int commitsLeft = 0;
  };
  for (const int commits : {0, 1, 2}) {
    accounts.Save("a", "1");
    accounts.Save("b", "2");
    {
      Failing store;
      store.commitsLeft = commits;
      PreferenceStore::Install(&store);
      accounts.Save("a", "1");
    }
    EXPECT_THAT(Pairs(), testing::AnyOf("a=1 b=2", "a= b=", "b=2 a=1")) << commits;
  }
  TakeLog();
}

}  // namespace

}  // namespace kq
