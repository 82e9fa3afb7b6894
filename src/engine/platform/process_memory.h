#pragma once

#include <cstdint>

namespace vexa {

/// What this process holds of the machine's memory.
struct ProcessMemory {
  /// The resident set, from /proc/self/statm.
  static std::int64_t ResidentBytes();

  struct Heap {
    /// What the C library's allocator has handed out and not had back, mapped blocks included.
    std::int64_t inUse = 0;
    /// What it holds from the system for that, mapped blocks included. Where this grows and `inUse` does not,
    /// the heap is in pieces.
    std::int64_t held = 0;
  };
  /// Zeros where the C library does not tell.
  static Heap CHeap();
};

}  // namespace vexa
