#include "boot/hot/kq_hot_define.h"

#include <fmt/core.h>

#include <filesystem>

#include "core/io/kq_util_path.h"
#include "core/platform/kq_util_platform.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/scene/component.h"

namespace kq {
namespace {

constinit std::optional<bool> chosenIsHot;

/// A tool of the editor, which does nothing at run time.
class KQHotSearchTool final : public Component {};

}  // namespace

bool KQHotDefine::IsHot() {
  KQ_PATCHABLE(bool);
  return chosenIsHot ? *chosenIsHot : Registry::Find("HotBehaviour") == nullptr;
}

void KQHotDefine::SetIsHot(bool isHot) {
  KQ_PATCHABLE(void, isHot);
  chosenIsHot = isHot;
}

std::string KQHotDefine::HotDll_WWWPath_InStreamDir() {
  KQ_PATCHABLE(std::string);
  return KQUtilPath::GetStreamAssetsPathWWW() + "/KQHotBin/" + HotBytesName;
}

std::string KQHotDefine::HotDll_IOPath_InStreamDir_EDITOR() {
  KQ_PATCHABLE(std::string);
  return KQUtilPath::GetStreamAssetsPathIO() + "/KQHotBin/" + HotBytesName;
}

std::string KQHotDefine::HotResolutionDir() {
  KQ_PATCHABLE(std::string);
  return std::filesystem::path(Folders::Data()).parent_path() / HotResolutionSubDir;
}

std::string KQHotDefine::HotProjDir() {
  KQ_PATCHABLE(std::string);
  return HotResolutionDir() + "HotKscriptProject/";
}

std::string KQHotDefine::VexaProjScriptsDir_EDITOR() {
  KQ_PATCHABLE(std::string);
  return Folders::Data() + "/./ScriptsHot/";
}

std::string KQHotDefine::HotProjScriptsDir_EDITOR() {
  KQ_PATCHABLE(std::string);
  return HotProjDir() + "./ScriptsHot/";
}

std::string KQHotDefine::HotDll_IOPath_InHotProj() {
  KQ_PATCHABLE(std::string);
  if (!KQUtilPlatform::IsEditor()) throw Error("此接口只能在Editor下使用！");
  return HotProjDir() + HotBytesName;
}

std::string KQHotDefine::CLRTempPath() {
  KQ_PATCHABLE(std::string);
  return Folders::Data() + "/KQPlatform/KQHotKscript/KQHotKscript/Scripts/Redirections/auto/CLRBindings.cs";
}

std::string KQHotDefine::CLRBackupPath() {
  KQ_PATCHABLE(std::string);
  return Folders::Data() + "/../Library/CLRBindings.cs";
}

std::string KQHotDefine::HotDllName() {
  KQ_PATCHABLE(std::string);
  return fmt::format(
      "KQHotRelease_{}.dll",
      std::int64_t{text::Parse<int>(Preferences::GetString("dllVersion", "0")).value_or(0)} + 1);
}

KQ_DESCRIBE(KQHotDefine) {
  type.Property("IsHot", &KQHotDefine::IsHot, &KQHotDefine::SetIsHot);
  type.Property("HotResolutionSubDir", &KQHotDefine::HotResolutionSubDir);
  type.Property("HotDll_DebugFileExt", &KQHotDefine::HotDll_DebugFileExt);
  type.Property("HotBytesName", &KQHotDefine::HotBytesName);
  type.Property("EDITOR_KEY_HOTDLL_TEST_MODE", &KQHotDefine::EDITOR_KEY_HOTDLL_TEST_MODE);
  type.Property("EDITOR_KEY_HOTDLL_IL_QUICKMODE", &KQHotDefine::EDITOR_KEY_HOTDLL_IL_QUICKMODE);
  type.Property("CLRGenerateDir", &KQHotDefine::CLRGenerateDir);
  type.Property("HotDll_WWWPath_InStreamDir", &KQHotDefine::HotDll_WWWPath_InStreamDir);
  type.Property("HotDll_IOPath_InStreamDir_EDITOR", &KQHotDefine::HotDll_IOPath_InStreamDir_EDITOR);
  type.Property("HotResolutionDir", &KQHotDefine::HotResolutionDir);
  type.Property("HotProjDir", &KQHotDefine::HotProjDir);
  type.Property("VexaProjScriptsDir_EDITOR", &KQHotDefine::VexaProjScriptsDir_EDITOR);
  type.Property("HotProjScriptsDir_EDITOR", &KQHotDefine::HotProjScriptsDir_EDITOR);
  type.Property("HotDll_IOPath_InHotProj", &KQHotDefine::HotDll_IOPath_InHotProj);
  type.Property("CLRTempPath", &KQHotDefine::CLRTempPath);
  type.Property("CLRBackupPath", &KQHotDefine::CLRBackupPath);
  type.Property("HotDllName", &KQHotDefine::HotDllName);
}

KQ_DESCRIBE(KQHotSearchTool) {
  type.Base<Component>();
}

}  // namespace kq
