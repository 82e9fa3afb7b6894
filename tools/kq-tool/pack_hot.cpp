#include <fmt/core.h>

#include "command.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/crypto/zlib_compress.h"
#include "engine/clr/image/image_check.h"
#include "engine/platform/files.h"

namespace kq::tool {
namespace {

void PackHot(const Arguments& given) {
  const std::string& in = given.at("IN.dll");
  const std::string& out = given.at("OUT");
  const Bytes assembly = files::Read(in);
  try {
    clr::CheckAssembly(assembly);
  } catch (const Error& error) {
    throw FileError(in, error.what());
  }
  const Bytes scrambled = KQUtilEncrypt::KQEncrypt(assembly, true);
  files::Write(out, out.ends_with(".kqbundle") ? ZlibCompress::CompressBytes(scrambled).value() : scrambled);
  // The client checks the file that it loads, which is a bundle's content.
  fmt::print("{}\n", KQUtilEncrypt::MD5Encrypt(ByteView(scrambled)));
}

const Command command("pack-hot", "Packs the game's assembly, and prints the MD5 for the version document",
                      {{"IN.dll", "The assembly"},
                       {"OUT",
                        "KQHotRelease.bytes, or any other name; one that ends in .kqbundle makes a bundle"}},
                      PackHot);

}  // namespace
}  // namespace kq::tool
