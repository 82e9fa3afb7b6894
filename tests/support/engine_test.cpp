/*
 * Gives a test its own temporary folder, a clock that moves only on request, and a log that is
 * collected rather than printed. Step moves the clock and then runs one frame, and the longer runs
 * are built from it. Entries stay in the log until Logged or TakeLog removes them, and the
 * destructor turns remaining ones above Info into failures.
 */
#include "support/engine_test.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/asset_source.h"
#include "engine/assets/tree_reader.h"
#include "engine/base/immortal.h"
#include "engine/base/text.h"
#include "engine/platform/folders.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"

namespace vexa {

namespace fs = std::filesystem;

void ManualClock::Advance(double seconds) {
  monotonic = monotonic + seconds;
  // The wall clock counts whole microseconds, so 0.02 seconds adds 20000.
  unixTime = unixTime.load() + std::chrono::microseconds(std::llround(seconds * 1e6));
}

EngineTest::EngineTest()
    : clock(Immortal<ManualClock>()), _folder(fs::temp_directory_path() / "kq-test-XXXXXX") {
  // mkdtemp replaces the X's in place, so from here on _folder holds the real name that Path
  // builds on.
  VEXA_ASSERT(mkdtemp(_folder.data()) != nullptr);
  fs::create_directory(Path("data"));
  Folders::Set(Path("data"), Path("user"));
  Clock::Install(&clock);
  // Fixes the origin of frame time, so that the first Step is as long as it says.
  Time::Real();
  // The lock is needed because work on other threads may log while the test reads the entries.
  Log::Redirect([this](LogLevel level, std::string_view text) {
    const std::lock_guard hold(_logLock);
    _log.push_back({level, std::string(text)});
  });
}

EngineTest::~EngineTest() {
  // Shutdown comes before the redirect ends, so that what it logs is still collected and judged
  // below. The redirect must end before _log goes, as the callback writes to it.
  FrameLoop::Shutdown();
  Log::Redirect(nullptr);
  for (const Entry& entry : _log) {
    if (entry.level != LogLevel::Info)
      ADD_FAILURE() << "unexpected log entry: " << Log::Prefix(entry.level) << entry.text;
  }
  std::error_code ignored;
  fs::remove_all(_folder, ignored);
}

void EngineTest::Step(double seconds) {
  clock.Advance(seconds);
  FrameLoop::Step();
}

void EngineTest::RunFor(double seconds) {
  // The last frame takes what is left: 0.05 runs as 0.02, 0.02 and 0.01. The small threshold keeps
  // a rounding remainder from adding another frame.
  for (; seconds > 1e-9; seconds -= kFrame) Step(std::min(seconds, kFrame));
}

bool EngineTest::RunUntil(const std::function<bool()>& done, double frameSeconds) {
  // The limit uses real time, as the manual clock stands still when `frameSeconds` is 0.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    Step(frameSeconds);
  }
  return true;
}

testing::AssertionResult EngineTest::Logged(LogLevel level, std::string_view part) {
  const std::lock_guard hold(_logLock);
  testing::AssertionResult failure = testing::AssertionFailure() << "no such entry among:";
  for (auto entry = _log.begin(); entry != _log.end(); ++entry) {
    if (entry->level == level && text::Contains(entry->text, part)) {
      // Removing the entry means that two equal warnings need two calls.
      _log.erase(entry);
      return testing::AssertionSuccess();
    }
    failure << "\n  " << Log::Prefix(entry->level) << entry->text;
  }
  return failure;
}

std::string EngineTest::TakeLog() {
  const std::lock_guard hold(_logLock);
  std::string all;
  for (const Entry& entry : std::exchange(_log, {}))
    all += fmt::format("{}{}\n", Log::Prefix(entry.level), entry.text);
  return all;
}

std::string EngineTest::Path(std::string_view relative) const {
  return fmt::format("{}/{}", _folder, relative);
}

std::string EngineTest::WriteFile(std::string_view relative, std::string_view content) const {
  std::string path = Path(relative);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

AssetSource& EngineTest::Assets() {
  if (!_assets) _assets = Make<AssetFolder>(Path("assets"));
  return *_assets.As<AssetSource>();
}

Ref<SceneObject> EngineTest::Spawn(std::string_view yaml, const Ref<Transform>& parent) {
  const Ref<SceneObject> original = TreeReader::ReadTemplate(YamlNode::Parse(yaml, "test.prefab"), Assets());
  // The template serves only as the model for the copy, and is destroyed even if Instantiate
  // throws.
  const ScopeExit discard([&] { DestroyNow(original); });
  return Instantiate(*original, parent);
}

}  // namespace vexa
