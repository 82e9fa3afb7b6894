#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>

#include <filesystem>

#include "boot_test.h"
#include "engine/base/scope_exit.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"

namespace {

namespace fs = std::filesystem;

/// Hears of each open and each change that this thread is about to make below the user folder. True makes it
/// fail.
thread_local const std::function<bool()>* beforeChange = nullptr;

bool Refuses(const char* path) {
  if (!beforeChange || !std::string_view(path).starts_with(vexa::Folders::User())) return false;
  const auto* const listener = std::exchange(beforeChange, nullptr);
  const bool refuses = (*listener)();
  beforeChange = listener;
  if (refuses) errno = ENOSPC;
  return refuses;
}

bool Refuses(int file) {
  return beforeChange && Refuses(fs::read_symlink(fmt::format("/proc/self/fd/{}", file)).c_str());
}

template <class Result, class Target, class... Rest>
Result Intercept(const char* name, Target target, Rest... rest) {
  return Refuses(target)
             ? -1
             : reinterpret_cast<Result (*)(Target, Rest...)>(dlsym(RTLD_NEXT, name))(target, rest...);
}

/// The mode of a file that an open may create.
mode_t ModeOf(int flags, va_list rest) {
  return flags & (O_CREAT | O_TMPFILE) ? va_arg(rest, mode_t) : 0;
}

}  // namespace

// These stand before the C library's, for the client's own files and for the database of the preferences.
extern "C" {
int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = ModeOf(flags, rest);
  va_end(rest);
  return Intercept<int>("open", path, flags, mode);
}
// The same call where files are 64-bit anyway.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
ssize_t write(int file, const void* bytes, size_t count) {
  return Intercept<ssize_t>("write", file, bytes, count);
}
ssize_t pwrite64(int file, const void* bytes, size_t count, off64_t at) {
  return Intercept<ssize_t>("pwrite64", file, bytes, count, at);
}
int fsync(int file) {
  return Intercept<int>("fsync", file);
}
int fdatasync(int file) {
  return Intercept<int>("fdatasync", file);
}
int rename(const char* from, const char* to) noexcept {
  return Intercept<int>("rename", from, to);
}
int unlink(const char* path) noexcept {
  return Intercept<int>("unlink", path);
}
int remove(const char* path) noexcept {
  return Intercept<int>("remove", path);
}
}

namespace kq {
namespace {

/// Version 1 is in the cache, and version 2 is published under the same name.
class InterruptedUpdate : public BootTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    Release(1, "one");
    ASSERT_EQ(Boot(), "one");
    Preferences::SetString("volume", "7");
    ASSERT_TRUE(Preferences::Save());
    Keep("before");
    Release(2, "two");
  }

  /// Each version under the same name, so that one's file takes the other's place.
  void Release(int version, const char* game) {
    server.Serve("/" + GetParam(), GetParam().ends_with(".kqbundle") ? Bundled(Game(game)) : Game(game));
    PublishGame(version, Md5(Game(game)), "~/" + GetParam());
  }

  void Keep(const std::string& state) { fs::copy(Path("user"), Path(state), fs::copy_options::recursive); }
  void Restore(const std::string& state) {
    fs::remove_all(Path("user"));
    fs::copy(Path(state), Path("user"), fs::copy_options::recursive);
  }

  /// Gives the game that was entered, or else the message of the dialog that ends the start. Time runs while
  /// an attempt has failed, so that the next one comes.
  std::string StartAfresh(const std::function<bool()>& listener = [] { return false; }) {
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("volume"), "7") << "a setting of the game's is lost";
    beforeChange = &listener;
    const ScopeExit end([] { beforeChange = nullptr; });
    Begin();
    EXPECT_TRUE(RunUntil([&] {
      if (TakeLog().find("[error]") != std::string::npos && RequestsTo("/" + GetParam()) > _downloads)
        RunFor(2.1);
      return !entered.empty() || Shows("AlertBox");
    }));
    _downloads = RequestsTo("/" + GetParam());
    return entered.empty() ? AwaitDialog() : entered;
  }

 private:
  int _downloads = 1;
};

TEST_P(InterruptedUpdate, AnyOneFileOperationMayFail) {
  int changes = 0;
  for (int failing = 1; failing <= changes + 1; ++failing) {
    Restore("before");
    changes = 0;
    // An assembly that cannot be read back ends the start, which must not keep it.
    ASSERT_THAT(StartAfresh([&] { return ++changes == failing; }),
                testing::AnyOf("two", "ERROR: PROJECT LOAD FAILED"))
        << "change " << failing;
    ASSERT_EQ(StartAfresh(), "two") << "the start after change " << failing;
  }
  EXPECT_GT(changes, 20);
}

TEST_P(InterruptedUpdate, TheProcessMayBeKilledAtAnyMoment) {
  // What a kill leaves behind is the folder as it stands between two changes.
  int moments = 0;
  StartAfresh([&] {
    Keep(std::to_string(moments++));
    return false;
  });
  EXPECT_GT(moments, 20);
  for (int moment = 0; moment < moments; ++moment) {
    Restore(std::to_string(moment));
    Release(2, "two");
    ASSERT_EQ(StartAfresh(), "two") << "moment " << moment;

    Restore(std::to_string(moment));
    Release(1, "one");
    ASSERT_EQ(StartAfresh(), "one") << "version 2 was withdrawn after moment " << moment;
  }
}

INSTANTIATE_TEST_SUITE_P(, InterruptedUpdate, testing::Values("hot.bytes", "hot.kqbundle"));

}  // namespace
}  // namespace kq
