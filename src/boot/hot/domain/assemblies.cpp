#include "boot/hot/domain/assemblies.h"

#include "boot/hot/kq_hot_define.h"
#include "boot/hot/method_patches.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/io/kq_util_file.h"
#include "engine/platform/files.h"

namespace kq {

std::shared_ptr<clr::Domain> LoadDomain(const LoadDllResult& bytes) {
  StartHotRuntime();
  auto domain = std::make_shared<clr::Domain>("hot");
  domain->Load(bytes.dllBytes, bytes.mdbBytes ? ByteView(*bytes.mdbBytes) : ByteView());
  return domain;
}

std::vector<Any> TypesIn(const clr::Domain& domain) {
  std::vector<Any> types;
  for (const clr::ManagedClass* each : domain.Classes()) types.push_back(each->TypeObject());
  return types;
}

std::shared_ptr<LoadDllResult> ReadEditorBuild() {
  const std::string path = KQHotDefine::HotDll_IOPath_InHotProj();
  std::optional<Bytes> plain = KQUtilEncrypt::KQDecrypt(files::Read(path), true);
  if (!plain) throw FileError(path, "it cannot be unscrambled");
  return std::make_shared<LoadDllResult>(LoadDllResult{
      std::move(*plain), KQUtilFile::IOReadBytes(path + KQHotDefine::HotDll_DebugFileExt), true});
}

}  // namespace kq
