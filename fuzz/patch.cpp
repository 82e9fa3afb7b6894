// Patch files: only a file signed for the key opens, and it gives back the assembly that was signed. The
// input is the assembly, which is then checked as the runtime checks it before loading.
#include "engine/clr/image/image_check.h"
#include "engine/clr/patches/patch_file.h"
#include "fuzz/fuzz.h"

KQ_FUZZER(FuzzPatch) {
  using namespace vexa;
  static const clr::PatchKeys keys = clr::PatchKeys::Generate();

  bool opened = true;
  try {
    clr::OpenPatch(input, keys.publicKey);
  } catch (const Error&) {
    opened = false;
  }
  KQ_FUZZ_REQUIRE(!opened);

  Bytes file = clr::SignPatch(input, keys.privateKey);
  const ByteView assembly = clr::OpenPatch(file, keys.publicKey);
  KQ_FUZZ_REQUIRE(std::equal(assembly.begin(), assembly.end(), input.begin(), input.end()));
  try {
    clr::CheckAssembly(assembly);
  } catch (const ArgumentError&) {
  }

  // Any change to a signed file, wherever the input puts it, is refused.
  std::size_t at = 0;
  for (const std::uint8_t byte : input) at = at * 31 + byte;
  file[at % file.size()] ^= 1 + at % 255;
  try {
    clr::OpenPatch(file, keys.publicKey);
    opened = true;
  } catch (const Error&) {
  }
  KQ_FUZZ_REQUIRE(!opened);
}
