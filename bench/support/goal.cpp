/*
 * Collects goals as the program's globals are constructed, then measures them one after another
 * from main and prints a row for each. Times come from Stopwatch, allocation counts from the
 * replaced operator new, and frames run on a clock that StepFrame moves by hand. The list of
 * goals, that clock and the counter are state that outlives a single goal.
 */
#include "support/goal.h"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/text.h"
#include "engine/platform/clock.h"
#include "engine/scene/frame_loop.h"

namespace {

thread_local std::size_t allocations = 0;

}  // namespace

// Replaces the program-wide operator new. The default array form calls this one, so arrays count
// too. The counter is per thread, so what another thread allocates stays out of AllocationsOf.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace vexa::bench {
namespace {

constexpr int kBatches = 15;

struct Entry {
  std::string text;
  double limit;
  std::function<double()> measure;
};

struct Goals : std::vector<Entry> {};

double SecondsOfBatch(const std::function<void()>& work, long calls) {
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < calls; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Times `work` in batches of at least 10 ms and keeps the best.
class Stopwatch {
 public:
  // Keeps a reference, so the work must outlive the stopwatch. The first call is an untimed
  // warm-up; then the batch doubles until it lasts 10 ms. Work of 1 ms settles at 16 calls, since
  // 8 take only 8 ms.
  explicit Stopwatch(const std::function<void()>& work) : _work(work) {
    work();
    while (SecondsOfBatch(work, _calls) < 0.01) _calls *= 2;
  }

  void RunBatch() { _best = std::min(_best, SecondsOfBatch(_work, _calls) / static_cast<double>(_calls)); }
  double Best() const { return _best; }

 private:
  const std::function<void()>& _work;
  long _calls = 1;
  double _best = 1e300;
};

struct SteppedClock final : Clock {
  double Monotonic() const override { return now; }
  void SleepUntil(double moment) override { now = moment; }
  std::chrono::microseconds UnixTime() const override {
    return std::chrono::microseconds(static_cast<long>(now * 1e6));
  }
  std::chrono::seconds UtcOffset(std::chrono::seconds) const override { return {}; }

  // Taken from the clock in use at construction, which StepFrame reaches before it installs this
  // one, so time carries on from there.
  std::atomic<double> now = Clock::Current().Monotonic();
};

}  // namespace

Goal::Goal(std::string text, double limit, std::function<double()> measure) {
  Immortal<Goals>().push_back({std::move(text), limit, std::move(measure)});
}

double SecondsOf(const std::function<void()>& work) {
  Stopwatch watch(work);
  for (int i = 0; i < kBatches; ++i) watch.RunBatch();
  return watch.Best();
}

// Alternating lets a slow spell of the machine fall on both sides. Each side finds its own batch
// size, which is harmless as the times compared are per call.
double Ratio(const std::function<void()>& subject, const std::function<void()>& yardstick) {
  Stopwatch measured(subject);
  Stopwatch reference(yardstick);
  for (int i = 0; i < kBatches; ++i) {
    measured.RunBatch();
    reference.RunBatch();
  }
  return measured.Best() / reference.Best();
}

double AllocationsOf(const std::function<void()>& work) {
  work();
  const std::size_t before = allocations;
  work();
  return static_cast<double>(allocations - before);
}

void StepFrame() {
  SteppedClock& clock = Immortal<SteppedClock>();
  Clock::Install(&clock);
  clock.now = clock.now + 1.0 / 60;
  FrameLoop::Step();
}

}  // namespace vexa::bench

int main(int count, char** arguments) {
  using namespace vexa;
  for (const auto& [text, limit, measure] : Immortal<bench::Goals>()) {
    if (count > 1 && !text::Contains(text, arguments[1])) continue;
    const double figure = measure();
    // The unrounded figure is compared: 1.104 against a limit of 1.1 prints as 1.10 and is still
    // MISSED.
    fmt::print("| {} | {:.2f} | {:g} | {} |\n", text, figure, limit, figure <= limit ? "met" : "MISSED");
    std::fflush(stdout);
    FrameLoop::Shutdown();
  }
}
