#pragma once

#include "engine/base/bytes.h"

namespace vexa::clr {

/// Mono ends the process on most damaged files instead of refusing them, so they are checked first.
/// Each throws an ArgumentError that says what is wrong.
void CheckAssembly(ByteView file);
/// Takes Mono's ".mdb" and the portable ".pdb".
void CheckSymbols(ByteView file);

}  // namespace vexa::clr
