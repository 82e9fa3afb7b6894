/*
 * Times two methods that differ only in the patch line, and reports the difference for one call.
 */
#include "engine/base/patch.h"
#include "support/goal.h"

namespace vexa::bench {
namespace {

struct Counter {
  VEXA_BENCH_OPAQUE int Plain(int step) { return total += step; }
  VEXA_BENCH_OPAQUE int Patchable(int step) {
    VEXA_PATCHABLE(int, this, step);
    return total += step;
  }

  int total = 0;
};

// As a template argument the method is a constant, so no pointer has to be loaded for the call.
template <int (Counter::*Method)(int)>
double NanosecondsOf() {
  constexpr int calls = 1000;
  // 2 microseconds for the 1000 calls come out as 2 ns each.
  return 1e9 / calls * SecondsOf([] {
           Counter counter;
           for (int i = 0; i < calls; ++i) (counter.*Method)(i);
         });
}

const Goal patchLine("The patch line, nanoseconds added to a call", 1,
                     [] { return NanosecondsOf<&Counter::Patchable>() - NanosecondsOf<&Counter::Plain>(); });

}  // namespace
}  // namespace vexa::bench
