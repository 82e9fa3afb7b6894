#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <string>

/// Keeps a function out of line and its body out of sight of its callers, so that each call is measured.
/// Clang, which only reads these files, knows no noipa.
#ifdef __clang__
#define VEXA_BENCH_OPAQUE [[gnu::noinline]]
#else
#define VEXA_BENCH_OPAQUE [[gnu::noipa]]
#endif

namespace vexa::bench {

/// One speed goal. Define it at namespace scope; the program measures all of its goals, or those whose
/// text contains its argument, and prints a table row for each.
///
///     const Goal parse("Parse against a bare copy", 1.5, [] { return Ratio(Parse, Copy); });
struct Goal {
  /// The goal is met when `measure` gives at most `limit`.
  Goal(std::string text, double limit, std::function<double()> measure);
};

/// Seconds for one call: the best of several timed batches, which a busy machine disturbs least.
double SecondsOf(const std::function<void()>& work);

/// The time of `subject` over that of `yardstick`, taking their batches in turns.
double Ratio(const std::function<void()>& subject, const std::function<void()>& yardstick);

/// How often `work` calls operator new on this thread, after a first call to warm up.
double AllocationsOf(const std::function<void()>& work);

/// Installs a clock that moves only here, and runs one frame of 1/60 s.
void StepFrame();

}  // namespace vexa::bench
