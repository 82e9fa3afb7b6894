#include <filesystem>

#include "boot/hot/method_patches.h"
#include "boot/startup.h"
#include "boot/update/loading_downloader.h"
#include "boot/update/loading_remend_patch.h"
#include "core/io/kq_util_path.h"
#include "core/settings/build_settings.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/clr/patches/patch_file.h"
#include "engine/platform/files.h"

namespace kq {
namespace {

bool Exists(const std::string& path) {
  std::error_code unreadable;
  return std::filesystem::exists(path, unreadable);
}

std::vector<std::string> ListedPatches() {
  return Startup::versionConfig
             ? Startup::versionConfig->remendDownloadUrls.value_or(std::vector<std::string>())
             : std::vector<std::string>();
}

/// A stored file is never downloaded again, so a forged or damaged one would shut the real patch out for
/// good.
void DeleteIfUnsigned(const std::string& path) {
  if (!path.starts_with(KQUtilPath::GetRemendPatchDownloadDir())) return;
  try {
    clr::OpenPatch(files::Read(path), BuildSettings::Current().patchPublicKey);
  } catch (const Error&) {
    std::error_code absent;
    std::filesystem::remove(path, absent);
  }
}

}  // namespace

void Startup::DownloadRemendo(KQCallBackVoid onFinish) {
  KQ_PATCHABLE(void, this, onFinish);
  SetDownloadProgress(kPatchStage, 0);
  UnloadAllRemendPatch();
  const auto finish = [this, onFinish] {
    LoadAllRemendPatch(false, nullptr);
    SetDownloadProgress(kPatchStage, 1);
    onFinish();
  };
  if (ListedPatches().empty()) {
    Log::Info("没有Remend地址，不进行相关热修复");
    return finish();
  }

  std::vector<LoadingRemendPatch::File> missing;
  for (const std::string& url : ListedPatches()) {
    const std::string path = KQUtilPath::GetRemendPatchDownloadDir() + FileNameOfAddress(url);
    if (!Exists(path)) missing.push_back({path, url});
  }
  const auto report = [this](float downloaded) { SetDownloadProgress(kPatchStage, 0.9f * downloaded); };
  if (!missing.empty())
    return Object().AddComponent<LoadingRemendPatch>()->Begin(missing, {this, report}, {this, finish});
  report(1);
  finish();
}

void Startup::UnloadAllRemendPatch() {
  KQ_PATCHABLE(void);
  for (const std::string_view module : KQUtils::InjectAssemblysArry) MethodPatches::Unload(module);
}

void Startup::LoadAllRemendPatch(bool isEditor, KQCallBackFloat callbackProgress) {
  KQ_PATCHABLE(void, isEditor, callbackProgress);
  if (!isEditor) {
    for (const std::string& url : ListedPatches()) {
      const std::string name = FileNameOfAddress(url);
      LoadRemendo(name, KQUtilPath::GetRemendPatchDownloadDir() + name, nullptr);
    }
    return;
  }
  float done = 0;
  for (const std::string_view module : KQUtils::InjectAssemblysArry) {
    const std::string name = fmt::format("{}.patch.bytes", module);
    const std::string path = "./Assets/Remend/Resources/Editor/" + name;
    Log::Info("开始检测/Assets/Remend/Resources/Editor目录下是否存在{}", name);
    if (Exists(path)) {
      Log::Info("本地存在{}，尝试加载", name);
      LoadRemendo(name, path, nullptr);
    } else {
      Log::Info("本地没有{}，跳过", name);
    }
    callbackProgress(++done / KQUtils::InjectAssemblysArry.size());
  }
}

void Startup::LoadRemendo(const std::string& name, const std::string& path, KQCallBackVoid onFinish) {
  KQ_PATCHABLE(void, name, path, onFinish);
  try {
    MethodPatches::Load(path);
    Log::Info("{}程序集Remend热修复成功!", name);
  } catch (const std::exception& error) {
    Log::Error("Startup.LoadRemendo {} Remend error: {}", name, error.what());
    DeleteIfUnsigned(path);
  }
  onFinish();
}

}  // namespace kq
