// The checks that stand before Mono, which ends the process on most damaged assemblies and symbol files:
// they refuse with an ArgumentError, and never crash.
#include "engine/clr/image/image_check.h"
#include "fuzz/fuzz.h"

KQ_FUZZER(FuzzAssembly) {
  using namespace vexa;
  try {
    clr::CheckAssembly(input);
  } catch (const ArgumentError&) {
  }
  try {
    clr::CheckSymbols(input);
  } catch (const ArgumentError&) {
  }
}
