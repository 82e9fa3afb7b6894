#include "data/resources/loading_handlers.h"

#include "core/io/kq_util_path.h"
#include "core/io/path_parts.h"
#include "core/platform/kq_util_platform.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/gfx/material.h"

namespace kq {
namespace {

using AsyncLoad = ResourceLoadingHandler::AsyncLoad;

/// A mistake in the game's assets should stop its developer, but not alarm a player's crash report.
void Complain(std::string_view text) {
  Log::Write(KQUtilPlatform::IsEditor() ? LogLevel::Error : LogLevel::Warning, text);
}

std::string BuiltinName(std::string_view path) {
  return text::ReplaceAll(path, ExtensionOf(path), "");
}

std::string VideoAssetPath(std::string_view name) {
  const std::string_view extension = name.ends_with(KQUtilPath::MP4Ext) ? "" : KQUtilPath::MP4Ext;
  return fmt::format("{}/{}{}", KQUtilPath::DirBuildOutMP4, name, extension);
}

std::string ProjectVideoFile(std::string_view name) {
  return KQUtilPath::ProjectDir() + "/" + VideoAssetPath(name);
}

std::string BundleFile(const std::string& name) {
  return (KQResources::IsUpdated(name) ? KQUtilPath::BundleDownloadDir() : KQUtilPath::BundleStreamDirIO()) +
         "/" + name;
}

std::optional<std::string> BundleNameOf(const std::string& assetPath) {
  std::string name = KQUtilPath::GetBundleNameByAssetPath(assetPath);
  if (!name.empty()) return name;
  Log::Error("根据文件路径没有识别到ab包，文件路径：{}", assetPath);
  return std::nullopt;
}

}  // namespace

AsyncLoad ResourceLoadingHandler::DoLoadResourceAsync(std::string_view path, const Class* type,
                                                      bool showErrorIfNotExisted) {
  KQ_PATCHABLE(AsyncLoad, this, path, type, showErrorIfNotExisted);
  return {.asset = DoLoadResource(path, type, showErrorIfNotExisted)};
}

void ResourceLoadingHandler::LoadSceneAB(std::string_view sceneAssetPath) {
  KQ_PATCHABLE(void, this, sceneAssetPath);
}

std::string ResourceLoadingHandler::GetMP4LocalUrl(std::string_view mp4Name) {
  KQ_PATCHABLE(std::string, this, mp4Name);
  return {};
}

void ResourceLoadingHandler::ClearBundle() {
  KQ_PATCHABLE(void, this);
}

ResourceLoadingAssetDatabaseHandler::ResourceLoadingAssetDatabaseHandler() {
  if (!KQUtilPlatform::IsEditor()) return;
  _project = Make<AssetFolder>(KQUtilPath::ProjectDir() + "/Assets", "Assets/");
  _project->Mount();
}

ResourceLoadingAssetDatabaseHandler::~ResourceLoadingAssetDatabaseHandler() {
  Destroy(_project);
}

std::string ResourceLoadingAssetDatabaseHandler::ProcessAssetPath(std::string_view path, const Class* type) {
  KQ_PATCHABLE(std::string, path, type);
  return ResourceLoadingSplitHandler::ProcessPathExt(ResourceLoadingSplitHandler::GetAssetPath(path), type);
}

Ref<EngineObject> ResourceLoadingAssetDatabaseHandler::DoLoadResource(std::string_view path,
                                                                      const Class* type,
                                                                      bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<EngineObject>, this, path, type, showErrorIfNotExisted);
  if (!_project) throw Error("ERROR NOT IN EDITOR");
  const std::string name = ProcessAssetPath(path, type);
  // A bare file name is enough inside a bundle, but not in a whole project.
  return _project->Load(text::Contains(name, "/") ? name : ResourceLoadingSplitHandler::GetAssetPath(path),
                        type);
}

void ResourceLoadingAssetDatabaseHandler::LoadSceneAB(std::string_view sceneAssetPath) {
  KQ_PATCHABLE(void, this, sceneAssetPath);
  DoLoadResource(sceneAssetPath, nullptr, true);
}

std::string ResourceLoadingAssetDatabaseHandler::GetMP4LocalUrl(std::string_view mp4Name) {
  KQ_PATCHABLE(std::string, this, mp4Name);
  return ProjectVideoFile(mp4Name);
}

Ref<EngineObject> ResourceLoadingFullHandler::DoLoadResource(std::string_view path, const Class* type,
                                                             bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<EngineObject>, this, path, type, showErrorIfNotExisted);
  return BuiltinResources().Load(BuiltinName(path), type);
}

AsyncLoad ResourceLoadingFullHandler::DoLoadResourceAsync(std::string_view path, const Class* type,
                                                          bool showErrorIfNotExisted) {
  KQ_PATCHABLE(AsyncLoad, this, path, type, showErrorIfNotExisted);
  return {BuiltinResources().LoadAsync(BuiltinName(path), type)};
}

Ref<EngineObject> ResourceLoadingMiniHandler::DoLoadResource(std::string_view path, const Class* type,
                                                             bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<EngineObject>, this, path, type, showErrorIfNotExisted);
  throw Error("loading in the Mini mode is not implemented");
}

ResourceLoadingSplitHandler::ResourceLoadingSplitHandler(
    std::optional<Live<KQResources::LoadedBundles>> dicLoadedAssets)
    : _dicLoadedAssets(std::move(dicLoadedAssets).value_or(Live<KQResources::LoadedBundles>())) {
  LoadAB(KQUtilPath::GetBundleNameByAssetPath(GetAssetPath("SpriteAtlas/")), true);
}

std::string ResourceLoadingSplitHandler::GetAssetPath(std::string_view path) {
  KQ_PATCHABLE(std::string, path);
  if (path.starts_with("Assets/")) return std::string(path);
  if ((path.size() >= 2 && path.starts_with('/')) || path.starts_with('\\')) path.remove_prefix(1);
  return std::string(KQUtilPath::DirBuildOut).append(path);
}

std::string ResourceLoadingSplitHandler::ProcessPathExt(std::string_view assetPath, const Class* type) {
  KQ_PATCHABLE(std::string, assetPath, type);
  if (!ExtensionOf(assetPath).empty()) return std::string(assetPath);
  if (type == &ClassOf<SceneObject>() || type == &ClassOf<Template>())
    return std::string(assetPath) + ".prefab";
  if (type == &ClassOf<Material>()) return std::string(assetPath) + ".mat";
  Complain(fmt::format("传入路径没有后缀，如果同一个ab包出现同名文件则无法识别！ 资源路径：{}", assetPath));
  return std::string(StemOf(assetPath));
}

void ResourceLoadingSplitHandler::ReplaceABShader(const Ref<EngineObject>& obj) {
  KQ_PATCHABLE(void, obj);
  if (!KQUtilPlatform::IsEditor()) throw Error("ReplaceABShader only editor");
}

Ref<AssetBundle> ResourceLoadingSplitHandler::LoadAB(const std::string& bundleName, bool logFailure) {
  KQ_PATCHABLE(Ref<AssetBundle>, this, bundleName, logFailure);
  if (const auto known = _dicLoadedAssets->find(bundleName); known != _dicLoadedAssets->end())
    return known->second;
  const std::string file = BundleFile(bundleName);
  Ref<AssetBundle> bundle = AssetBundle::Open(file);
  if (!bundle && logFailure) Log::Error("ab load failed: {}", file);
  // Noted first, so that a cycle of dependencies ends.
  _dicLoadedAssets.Edit()->emplace(bundleName, bundle);
  if (const auto dependencies = KQResources::GetDependencies(bundleName)) {
    // A copy, since loading may run hot code that changes the list.
    const std::vector<std::string> names = **dependencies;
    for (const std::string& dependency : names) LoadAB(dependency, true);
  }
  return bundle;
}

Ref<AssetBundle> ResourceLoadingSplitHandler::GetAssetBundle(const std::string& assetPath,
                                                             const std::string& loadName,
                                                             bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<AssetBundle>, this, assetPath, loadName, showErrorIfNotExisted);
  const std::string& path = text::Contains(loadName, "/") ? loadName : assetPath;
  const std::optional<std::string> bundleName = BundleNameOf(path);
  if (!bundleName) return nullptr;
  Ref<AssetBundle> bundle = LoadAB(*bundleName, false);
  if (!bundle && showErrorIfNotExisted) {
    Complain(
        fmt::format("根据文件路径没有找到已加载的ab包，文件路径：{}，bundleName：{}", path, *bundleName));
  }
  return bundle;
}

Ref<EngineObject> ResourceLoadingSplitHandler::DoLoadResource(std::string_view path, const Class* type,
                                                              bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<EngineObject>, this, path, type, showErrorIfNotExisted);
  try {
    const std::string assetPath = GetAssetPath(path);
    const std::string loadName = ProcessPathExt(assetPath, type);
    const Ref<AssetBundle> bundle = GetAssetBundle(assetPath, loadName, showErrorIfNotExisted);
    if (!bundle) return nullptr;
    Ref<EngineObject> asset = bundle->LoadOrThrow(loadName, type);
    if (!asset && showErrorIfNotExisted) {
      Complain(fmt::format("没有在ab包中找到资源文件：{}，type：{}，bundleName：{}", loadName,
                           type ? type->FullName() : "", bundle->Name()));
    }
    return asset;
  } catch (const std::exception& error) {
    Log::Error("ResourceLoading.DoLoadResource error: {}", error.what());
    return nullptr;
  }
}

AsyncLoad ResourceLoadingSplitHandler::DoLoadResourceAsync(std::string_view path, const Class* type,
                                                           bool showErrorIfNotExisted) {
  KQ_PATCHABLE(AsyncLoad, this, path, type, showErrorIfNotExisted);
  const std::string assetPath = GetAssetPath(path);
  const std::string loadName = ProcessPathExt(assetPath, type);
  const Ref<AssetBundle> bundle = GetAssetBundle(assetPath, loadName, showErrorIfNotExisted);
  return {bundle ? bundle->LoadAsync(loadName, type) : nullptr};
}

void ResourceLoadingSplitHandler::LoadSceneAB(std::string_view sceneAssetPath) {
  KQ_PATCHABLE(void, this, sceneAssetPath);
  if (const auto bundleName = BundleNameOf(GetAssetPath(sceneAssetPath))) LoadAB(*bundleName, true);
}

std::string ResourceLoadingSplitHandler::GetMP4LocalUrl(std::string_view mp4Name) {
  KQ_PATCHABLE(std::string, this, mp4Name);
  const std::string name = KQUtilPath::GetBundleNameByAssetPath(VideoAssetPath(mp4Name));
  return KQUtilPlatform::IsEditor() && !KQResources::IsUpdated(name) ? ProjectVideoFile(mp4Name)
                                                                     : BundleFile(name);
}

void ResourceLoadingSplitHandler::ClearBundle() {
  KQ_PATCHABLE(void, this);
  for (const auto& [name, bundle] : std::exchange(*_dicLoadedAssets.Edit(), {})) {
    if (bundle) bundle->UnloadWithAssets();
  }
}

KQ_DESCRIBE(ResourceLoadingHandler) {}

KQ_DESCRIBE(ResourceLoadingAssetDatabaseHandler) {
  type.Base<ResourceLoadingHandler>();
  type.Method("ProcessAssetPath", &ResourceLoadingAssetDatabaseHandler::ProcessAssetPath, {"path", "type"});
}

KQ_DESCRIBE(ResourceLoadingFullHandler) {
  type.Base<ResourceLoadingHandler>();
}

KQ_DESCRIBE(ResourceLoadingMiniHandler) {
  type.Base<ResourceLoadingHandler>();
}

KQ_DESCRIBE(ResourceLoadingSplitHandler) {
  type.Base<ResourceLoadingHandler>();
  type.Method("GetAssetPath", &ResourceLoadingSplitHandler::GetAssetPath, {"path"});
  type.Method("ProcessPathExt", &ResourceLoadingSplitHandler::ProcessPathExt, {"assetPath", "type"});
  type.Method("ReplaceABShader", &ResourceLoadingSplitHandler::ReplaceABShader, {"obj"});
}

}  // namespace kq
