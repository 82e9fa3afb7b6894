#pragma once

#include <string>

#include "engine/base/bytes.h"
#include "engine/clr/runtime.h"

/// Real C# for tests and benchmarks. The API is generated from the running program, so it holds the layers
/// that the program links and whatever the tests themselves describe. Compiled files are kept in the build
/// tree by their content.
namespace vexa::csharp {

struct Assembly {
  Bytes code;
  Bytes symbols;
};

/// Starts the runtime with this program's API. Later calls do nothing.
void StartRuntime(clr::Execution execution);

/// `source` is "test.cs", and may use System, its collections, Linq and Vexa without saying so. Throws an
/// Error that holds what the compiler said.
Assembly Compile(std::string_view source);

}  // namespace vexa::csharp
