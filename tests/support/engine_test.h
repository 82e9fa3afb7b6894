#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene_object.h"

namespace vexa {

class AssetSource;

/// Stands still until a test moves it.
class ManualClock final : public Clock {
 public:
  double Monotonic() const override { return monotonic; }
  void SleepUntil(double moment) override { Advance(moment - monotonic); }
  std::chrono::microseconds UnixTime() const override { return unixTime; }
  std::chrono::seconds UtcOffset(std::chrono::seconds) const override { return utcOffset; }

  /// Moves the wall clock along too.
  void Advance(double seconds);

  std::atomic<double> monotonic = 1000;
  /// 2024-05-01 12:00:00 UTC.
  std::atomic<std::chrono::microseconds> unixTime{std::chrono::seconds(1714564800)};
  std::atomic<std::chrono::seconds> utcOffset{};
};

/// Runs frames on a manual clock, in folders of its own. A warning or an error that the test has not
/// taken with Logged fails it.
class EngineTest : public testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  EngineTest();
  ~EngineTest() override;

  /// Runs one frame, that long after the last.
  void Step(double seconds = kFrame);
  /// Runs frames until that much time has passed.
  void RunFor(double seconds);
  /// For work on other threads: runs frames until `done`, giving up after 20 real seconds. The clock
  /// moves by `frameSeconds` each frame, which by default keeps time-outs from firing.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double frameSeconds = 0);

  /// Takes the oldest entry of that level that contains `part`: EXPECT_TRUE(Logged(LogLevel::Error, "no")).
  [[nodiscard]] testing::AssertionResult Logged(LogLevel level, std::string_view part);
  [[nodiscard]] testing::AssertionResult LoggedError(std::string_view part) {
    return Logged(LogLevel::Error, part);
  }
  [[nodiscard]] testing::AssertionResult LoggedWarning(std::string_view part) {
    return Logged(LogLevel::Warning, part);
  }
  /// Takes every entry so far, one a line, with its prefix.
  std::string TakeLog();

  /// A path in the test's own folder, in which "data" and "user" are the program's folders.
  std::string Path(std::string_view relative) const;
  /// Creates the file and its folders, and returns its path.
  std::string WriteFile(std::string_view relative, std::string_view content) const;

  /// The files below Path("assets").
  AssetSource& Assets();
  /// Reads a template from text and instantiates it. A mistake in it is thrown.
  Ref<SceneObject> Spawn(std::string_view yaml, const Ref<Transform>& parent = nullptr);

  ManualClock& clock;

 private:
  struct Entry {
    LogLevel level;
    std::string text;
  };

  std::string _folder;
  Ref<EngineObject> _assets;
  std::mutex _logLock;
  std::vector<Entry> _log;
};

}  // namespace vexa
