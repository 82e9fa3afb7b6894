#include "boot/hot/kq_hot_app_domain.h"

#include "boot/hot/domain/hot_domains.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/io/kq_util_file.h"
#include "core/platform/kq_util_platform.h"
#include "core/utils/kq_utils.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

struct Host {
  std::shared_ptr<KQHotAppDomainBase> domain;
  KQHotType mode = KQHotType::None;
};

std::shared_ptr<LoadDllResult> Unscrambled(const std::string& dllPath, ByteView stored,
                                           std::optional<Bytes> symbols, bool needMdb) {
  const std::string extension = KQHotDefine::HotDll_DebugFileExt;
  std::optional<Bytes> plain = KQUtilEncrypt::KQDecrypt(stored, true);
  if (!plain) Log::Error("DLL解密失败：{}", dllPath);
  if (needMdb && !symbols)
    Log::Error("未找到{}文件，例外中无法显示堆栈！dllPath所在路径：{}", extension, dllPath);
  return std::make_shared<LoadDllResult>(
      LoadDllResult{plain ? std::move(*plain) : Bytes(stored.begin(), stored.end()), std::move(symbols),
                    needMdb, extension == ".mdb"});
}

KQHotType ModeOfBuild() {
  if (!KQHotDefine::IsHot()) return KQHotType::LegacyNoHot;
  return KQUtilPlatform::IsVKCOMP() && !KQUtilPlatform::IsEditor() ? KQHotType::Interpa
                                                                   : KQHotType::LegacyHotDll;
}

}  // namespace

std::shared_ptr<KQHotAppDomainBase> KQHotAppDomain::inst() {
  KQ_PATCHABLE(std::shared_ptr<KQHotAppDomainBase>);
  return Immortal<Host>().domain;
}

bool KQHotAppDomain::Inited() {
  KQ_PATCHABLE(bool);
  return Immortal<Host>().domain != nullptr;
}

KQHotType KQHotAppDomain::HotType() {
  KQ_PATCHABLE(KQHotType);
  return Immortal<Host>().mode;
}

void KQHotAppDomain::Init(std::shared_ptr<HotILInterfaceDelegate> ilDelegates,
                          std::shared_ptr<HotILInterfaceAdapters> ilAdapters,
                          std::shared_ptr<HotILInterfaceCLRBinding> ilCLRBinding,
                          const std::string& dllDownloadPath) {
  KQ_PATCHABLE(void, ilDelegates, ilAdapters, ilCLRBinding, dllDownloadPath);
  LoadDomain(std::move(ilDelegates), std::move(ilAdapters), std::move(ilCLRBinding), [&] {
    return !dllDownloadPath.empty() ? LoadDllBytes(false, dllDownloadPath, false)
           : KQUtilPlatform::IsEditor()
               ? LoadDllBytes(false, KQHotDefine::HotDll_IOPath_InHotProj(), true)
               : LoadDllBytes(true, KQHotDefine::HotDll_WWWPath_InStreamDir(), false);
  });
}

void KQHotAppDomain::Init(std::shared_ptr<HotILInterfaceDelegate> ilDelegates,
                          std::shared_ptr<HotILInterfaceAdapters> ilAdapters,
                          std::shared_ptr<HotILInterfaceCLRBinding> ilCLRBinding, const std::string& dllPath,
                          const Bytes& dllBytes) {
  KQ_PATCHABLE(void, ilDelegates, ilAdapters, ilCLRBinding, dllPath, dllBytes);
  LoadDomain(std::move(ilDelegates), std::move(ilAdapters), std::move(ilCLRBinding), [&] {
    Log::Info("dll load path: {}", dllPath);
    return Unscrambled(dllPath, dllBytes, std::nullopt, false);
  });
}

void KQHotAppDomain::LoadDomain(std::shared_ptr<HotILInterfaceDelegate> ilDelegates,
                                std::shared_ptr<HotILInterfaceAdapters> ilAdapters,
                                std::shared_ptr<HotILInterfaceCLRBinding> ilCLRBinding, const Reader& read) {
  KQ_PATCHABLE(void, ilDelegates, ilAdapters, ilCLRBinding, read);
  Host& host = Immortal<Host>();
  if (host.domain) KQUtils::Assert(host.mode == KQHotType::Interpa, "只有Interpa模式才允许二次加载DLL");

  const KQHotType mode = ModeOfBuild();
  const std::shared_ptr<LoadDllResult> bytes = mode != KQHotType::LegacyNoHot ? read() : nullptr;
  host.mode = mode;
  Log::Info("是否是VKCOMP: {}", KQUtilPlatform::IsVKCOMP() ? "True" : "False");
  Log::Info("HotType: {}", EnumName(mode));

  // Its callbacks and routines would otherwise run on beside the new code.
  if (host.domain) host.domain->Dispose();
  if (mode == KQHotType::Interpa) {
    host.domain = std::make_shared<KQHotAppDomainInterpa>(std::move(ilDelegates), std::move(ilAdapters),
                                                          std::move(ilCLRBinding));
  } else {
    host.domain = std::make_shared<KQHotAppDomainLegacy>(mode == KQHotType::LegacyHotDll);
  }
  host.domain->LoadHotAssembly(bytes);
}

std::shared_ptr<LoadDllResult> KQHotAppDomain::LoadDllBytes(bool isInStreamDir, const std::string& dllPath,
                                                            bool needMdb) {
  KQ_PATCHABLE(std::shared_ptr<LoadDllResult>, isInStreamDir, dllPath, needMdb);
  const auto read = [&](const std::string& path) {
    return isInStreamDir ? KQUtilFile::WWWReadBytes(path, true) : KQUtilFile::IOReadBytes(path);
  };
  std::optional<Bytes> stored = read(dllPath);
  std::optional<Bytes> symbols = needMdb ? read(dllPath + KQHotDefine::HotDll_DebugFileExt) : std::nullopt;
  Log::Info("dll load path: {}", dllPath);
  if (!stored) throw Error("没有找到DLL路径：" + dllPath);
  return Unscrambled(dllPath, *stored, std::move(symbols), needMdb);
}

std::vector<const Class*> KQHotAppDomain::GetMainAssembly() {
  KQ_PATCHABLE(std::vector<const Class*>);
  std::vector<const Class*> classes(Registry::Classes().begin(), Registry::Classes().end());
  std::erase_if(classes, [](const Class* each) { return each->space == "Vexa"; });
  return classes;
}

KQ_DESCRIBE(KQHotType) {
  type.Values({{"None", KQHotType::None},
               {"Interpa", KQHotType::Interpa},
               {"LegacyHotDll", KQHotType::LegacyHotDll},
               {"LegacyNoHot", KQHotType::LegacyNoHot}});
}

KQ_DESCRIBE(KQHotAppDomain) {
  type.Property("inst", &KQHotAppDomain::inst);
  type.Property("Inited", &KQHotAppDomain::Inited);
  type.Property("HotType", &KQHotAppDomain::HotType);
  // The game may load an assembly by path; the overload with bytes is the loader's own.
  void (*const byPath)(std::shared_ptr<HotILInterfaceDelegate>, std::shared_ptr<HotILInterfaceAdapters>,
                       std::shared_ptr<HotILInterfaceCLRBinding>, const std::string&) = &KQHotAppDomain::Init;
  type.Method("Init", byPath, {"ilDelegates", "ilAdapters", "ilCLRBinding", {"dllDownloadPath", ""}});
}

}  // namespace kq
