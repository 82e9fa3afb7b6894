/*
 * Exercises saved preferences through their public calls and then looks at the file or store
 * behind them. Values are set in memory, written by Save() or at shutdown, and read back after
 * Reload(), which discards what was not saved. Other tests put a counting store in between, block
 * or damage the database file, or kill a process in the middle of saving.
 */
#include "engine/platform/preferences.h"

#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/frame_loop.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

using StoredPreferences = EngineTest;

TEST_F(StoredPreferences, KeepWhatWasSavedWithItsType) {
  // The explicit length of 9 keeps the bytes after the embedded null: three ASCII characters,
  // three bytes for 名, the null and two dashes. The quote would end a string literal in a query
  // built by joining text.
  const std::string awkward("'; 名\0--", 9);
  Preferences::SetString(awkward, awkward);
  Preferences::SetString("digits", "12");
  Preferences::SetInt("count", -3);
  Preferences::SetFloat("volume", 2);
  Preferences::Save();
  Preferences::SetInt("unsaved", 1);
  Preferences::Reload();

  EXPECT_EQ(Preferences::GetString(awkward), awkward);
  EXPECT_EQ(Preferences::GetString("digits"), "12");
  // The stored value is the text "12". Asking for an integer does not convert it but yields the
  // fallback 7.
  EXPECT_EQ(Preferences::GetInt("digits", 7), 7);
  EXPECT_EQ(Preferences::GetInt("count"), -3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 2);
  EXPECT_FALSE(Preferences::Has("unsaved"));
}

TEST_F(StoredPreferences, AreSavedAtQuitAndLeaveNoTraceOfDeletedValues) {
  Preferences::SetString("password", "open sesame");
  Preferences::Save();
  Preferences::Delete("password");
  // Nothing saves the deletion explicitly, so the shutdown has to write it.
  FrameLoop::Shutdown();
  Preferences::Reload();

  EXPECT_FALSE(Preferences::Has("password"));
  // Searches the raw file, because a database may drop a record and still leave its old bytes in
  // place.
  EXPECT_FALSE(text::Contains(files::ReadText(Path("user/preferences.db")), "sesame"));
}

TEST_F(StoredPreferences, WriteOnlyWhatChanged) {
  // Forwards to the system store, so values really are written, and notes how many changes came
  // with each commit.
  struct Counting final : PreferenceStore {
    ValueMap Load() override { return PreferenceStore::System().Load(); }
    void Commit(const ValueMap& changes) override {
      commits.push_back(changes.size());
      PreferenceStore::System().Commit(changes);
    }
    std::vector<std::size_t> commits;
  } store;
  PreferenceStore::Install(&store);
  Preferences::SetString("path", "a");
  Preferences::SetInt("version", 1);
  Preferences::Save();
  Preferences::SetString("path", "a");
  Preferences::SetInt("version", 1);
  Preferences::Delete("absent");
  Preferences::Save();
  Preferences::SetInt("version", 2);
  Preferences::SetString("path", "a");
  Preferences::Save();
  // Set back before a save: the pending change must still be written.
  Preferences::SetInt("version", 3);
  Preferences::SetInt("version", 2);
  Preferences::Save();
  Preferences::Reload();

  // The first save writes two values. The second finds nothing changed and makes no commit, not
  // even an empty one. The third carries the new version alone, and the fourth the version that
  // went to 3 and back to 2.
  EXPECT_EQ(store.commits, (std::vector<std::size_t>{2, 1, 1}));
  EXPECT_EQ(Preferences::GetInt("version"), 2);
}

TEST_F(StoredPreferences, AFailedSaveIsReportedAndCanBeRepeated) {
  Preferences::SetInt("level", 4);
  // A directory under the database's name keeps the file from being opened. The change must stay
  // pending after the failure, as the second Save() is not preceded by another SetInt().
  std::filesystem::create_directory(Path("user/preferences.db"));
  EXPECT_FALSE(Preferences::Save());
  EXPECT_TRUE(LoggedError("preferences.db"));

  std::filesystem::remove(Path("user/preferences.db"));
  EXPECT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("level"), 4);
}

TEST_F(StoredPreferences, ADamagedFileIsSetAside) {
  const std::string junk(2000, 'j');
  WriteFile("user/preferences.db", junk);
  // The first access already loads the file and reports the damage, before anything is saved.
  Preferences::SetInt("level", 4);
  EXPECT_TRUE(LoggedError("preferences.db"));
  EXPECT_TRUE(Preferences::Save());
  EXPECT_EQ(files::ReadText(Path("user/preferences.db.damaged")), junk);
}

TEST_F(StoredPreferences, AKilledSaveLeavesTheOldValuesOrTheNew) {
  constexpr int kKeys = 200;
  const auto save = [](int round) {
    for (int key = 0; key < kKeys; ++key)
      Preferences::SetString(std::to_string(key), std::to_string(round) + std::string(500, '.'));
    Preferences::Save();
  };
  save(0);
  // Attempts are killed after 3, 6 and up to 36 milliseconds, so that the signal lands at
  // different points of a save.
  for (int attempt = 1; attempt <= 12; ++attempt) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // The child never leaves this loop, so it cannot go on to run the rest of the test. Rounds
      // begin at 1000, 2000 and so on, which tells the attempts' values apart.
      for (int round = attempt * 1000;; ++round) save(round);
    }
    usleep(attempt * 3000);
    kill(writer, SIGKILL);
    // The writer must be gone before the reload, or the file could still change underneath it.
    waitpid(writer, nullptr, 0);

    Preferences::Reload();
    // Without this check an empty store would pass, since missing keys all read as the same
    // default. Equal values then show that no save was left half done.
    ASSERT_TRUE(Preferences::Has("0"));
    for (int key = 1; key < kKeys; ++key)
      ASSERT_EQ(Preferences::GetString(std::to_string(key)), Preferences::GetString("0"));
  }
}

}  // namespace
}  // namespace vexa
