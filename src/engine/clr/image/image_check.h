#pragma once

#include "engine/base/bytes.h"

/// Mono ends the process on most damaged files instead of refusing them, so their structure is checked
/// first. Whether well-formed code makes sense is not. Each throws an ArgumentError that says what is wrong.
namespace vexa::clr {

void CheckAssembly(ByteView file);
/// Takes Mono's ".mdb" and the portable ".pdb".
void CheckSymbols(ByteView file);

}  // namespace vexa::clr
