#include "boot/hot/method_patches.h"

#include "core/settings/build_settings.h"
#include "engine/clr/patches/patch_file.h"
#include "engine/clr/patches/patches.h"
#include "engine/clr/runtime.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"

namespace kq {

void StartHotRuntime() {
  const BuildSettings& settings = BuildSettings::Current();
  const bool interprets = settings.isVKCOMP && !settings.isEditor;
  clr::Runtime::Start(interprets ? clr::Execution::Interpreter : clr::Execution::Jit,
                      Folders::Install() + "/managed/KQ.Resident.dll");
}

void MethodPatches::Load(const std::string& path) {
  const Bytes file = files::Read(path);
  const Bytes& key = BuildSettings::Current().patchPublicKey;
  // A file that is refused is no reason to start the runtime.
  clr::OpenPatch(file, key);
  StartHotRuntime();
  clr::Patches::Load(file, key);
}

void MethodPatches::Unload(std::string_view module) {
  clr::Patches::Unload([&](const PatchSite& site) { return ModuleOf(site.File()) == module; });
}

std::string_view MethodPatches::ModuleOf(std::string_view sourceFile) {
  static constexpr std::pair<std::string_view, std::string_view> kModules[] = {
      {"src/core/", "KQUtils"},    {"src/data/", "KQResources"},
      {"src/net/", "KQRpcClient"}, {"src/ui/alerts/", "KQAlerts"},
      {"src/account/", "KQSDK"},   {"src/ui/widgets/", "Assembly-Kscript-firstpass"},
  };
  const std::string_view inTree = sourceFile.substr(std::min(sourceFile.rfind("src/"), sourceFile.size()));
  for (const auto& [folder, module] : kModules) {
    if (inTree.starts_with(folder)) return module;
  }
  return "Assembly-Kscript";
}

}  // namespace kq
