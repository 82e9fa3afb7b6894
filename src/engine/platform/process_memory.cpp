/*
 * Reads both figures anew on each call and keeps nothing between calls.
 */
#include "engine/platform/process_memory.h"

#include <unistd.h>

#include <fstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vexa {

std::int64_t ProcessMemory::ResidentBytes() {
  std::int64_t pages = 0;
  std::int64_t resident = 0;
  // The file counts in pages, the resident set second. If it cannot be read, `resident` stays 0
  // and so does the result.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

ProcessMemory::Heap ProcessMemory::CHeap() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return {static_cast<std::int64_t>(info.uordblks + info.hblkhd),
          static_cast<std::int64_t>(info.arena + info.hblkhd)};
#else
  return {};
#endif
}

}  // namespace vexa
