#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/error.h"

// Each fuzzer is one entry point, LLVMFuzzerTestOneInput, over a reader of the client. The fuzz preset links
// it to libFuzzer; the other presets link it to replay.cpp, which feeds it the files of fuzz/cases.
namespace kq::fuzz {

/// Once per process: logs go nowhere, and the program's folders lie in a temporary folder of their own.
void Start();

/// The program's data folder, as Start set it.
std::string DataFolder();

/// What the frame loop does at the end of a frame: destroys what is doomed, and frees what is destroyed.
void EndFrame();

/// Writes the input to a file of the temporary folder, for readers that take a path.
std::string WriteInput(vexa::ByteView input);

/// For fuzzers that build a container: the input as names and contents, each followed by a zero byte.
std::vector<std::pair<std::string, std::string>> NamedParts(std::string_view input);

/// A property that must hold for every input. Breaking it aborts, so that the fuzzer keeps the input.
[[noreturn]] void Broken(std::string_view property);

}  // namespace kq::fuzz

#define KQ_FUZZ_REQUIRE(condition)                    \
  do {                                                \
    if (!(condition)) ::kq::fuzz::Broken(#condition); \
  } while (false)

#define KQ_FUZZER(name)                                                               \
  static void name(vexa::ByteView input);                                             \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    ::kq::fuzz::Start();                                                              \
    name(vexa::ByteView(data, size));                                                 \
    ::kq::fuzz::EndFrame();                                                           \
    return 0;                                                                         \
  }                                                                                   \
  static void name(vexa::ByteView input)
