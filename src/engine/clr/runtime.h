#pragma once

#include <cstdint>
#include <string>

namespace vexa::clr {

enum class Execution { Interpreter, Jit };

/// The process's one CLI runtime. Like everything in this layer, it belongs to the main thread.
class Runtime {
 public:
  /// `apiFile` is the generated assembly that hot code is compiled against. The runtime cannot be started
  /// twice in a process, so the first call decides and later ones do nothing.
  static void Start(Execution execution, const std::string& apiFile);

  static bool IsStarted();

  /// Collects the garbage of every domain and lets go of the native objects that only it held. Each frame
  /// does the second half by itself.
  static void CollectGarbage();

  /// What the managed heap of every domain holds now, live objects and garbage alike; 0 before the start.
  static std::int64_t HeapBytes();
};

}  // namespace vexa::clr
