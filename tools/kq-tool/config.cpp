#include "boot/update/records.h"
#include "command.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/io/kq_util_file.h"
#include "engine/platform/files.h"

namespace kq::tool {
namespace {

void WriteConfig(const Arguments& given) {
  const std::string& in = given.at("IN.json");
  const std::string json = KQUtilFile::FilterBOM(files::ReadText(in));
  try {
    KQBuildConfig::Parse(json);
  } catch (const Error& error) {
    throw FileError(in, error.what());
  }
  files::Write(given.at("OUT"), KQUtilEncrypt::DESEncrypt(AsBytes(json)));
}

const Command command("config", "Enciphers the build configuration",
                      {{"IN.json",
                        "versionAddress (a list), productId, version, logonScript and releaseType"},
                       {"OUT", "config_build_public.ini in the data folder"}},
                      WriteConfig);

}  // namespace
}  // namespace kq::tool
