#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "command.h"
#include "core/kq.h"
#include "engine/base/text.h"
#include "engine/clr/image/image_check.h"
#include "engine/clr/patches/patch_file.h"
#include "engine/platform/files.h"

namespace kq::tool {
namespace {

/// Only its owner can read the file, from the start. Builds in the field may depend on one that exists.
void WriteNewSecret(const std::string& path, std::string_view content) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (file < 0) throw FileError(path, std::strerror(errno));
  const bool isWritten =
      write(file, content.data(), content.size()) == std::ssize(content) && fsync(file) == 0;
  close(file);
  if (isWritten) return;
  std::filesystem::remove(path);
  throw FileError(path, "cannot be written");
}

void Keygen(const Arguments& given) {
  const std::string& folder = given.at("DIR");
  std::filesystem::create_directories(folder);
  const clr::PatchKeys keys = clr::PatchKeys::Generate();
  WriteNewSecret(folder + "/patch.key", ToHex(keys.privateKey) + "\n");
  files::Write(folder + "/patch.pub", AsBytes(ToHex(keys.publicKey) + "\n"));
}

void PackPatch(const Arguments& given) {
  const std::optional<Bytes> key = FromHex(text::Trim(files::ReadText(given.at("--key"))));
  if (!key || key->size() != 32) throw FileError(given.at("--key"), "is not a key that keygen has made");
  const Bytes assembly = files::Read(given.at("IN"));
  clr::CheckAssembly(assembly);
  files::Write(given.at("OUT"), clr::SignPatch(assembly, *key));
}

const Command keygen("keygen", "Makes the pair of keys for method patches",
                     {{"DIR",
                       "Gets patch.key, to be kept secret, and patch.pub, the setting patchPublicKey"}},
                     Keygen);

const Command packPatch("pack-patch", "Signs an assembly of method patches",
                        {{"--key", "The file patch.key"}, {"IN", "The assembly"}, {"OUT", "The patch file"}},
                        PackPatch);

}  // namespace
}  // namespace kq::tool
