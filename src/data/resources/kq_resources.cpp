#include "data/resources/kq_resources.h"

#include "data/resources/resource_batching.h"
#include "data/resources/resource_cache.h"
#include "data/resources/resource_loading.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/garbage.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

struct State {
  Ref<ResourceLoading> loading;
  Ref<ResourceCache> cache;
  Ref<ResourceBatching> batching;
  std::optional<Live<KQResources::UpdatedBundles>> updated;
  std::optional<Live<KQResources::Dependencies>> dependencies;
};

State& Loader() {
  return Immortal<State>();
}

template <class T>
T& Initialised(const Ref<T>& component) {
  if (!component) throw Error(ResourceLoading::kNoHandler);
  return *component;
}

}  // namespace

void KQResources::Init(KQBundleType bundleType, std::optional<Live<LoadedBundles>> dicLoadedAssets) {
  KQ_PATCHABLE(void, bundleType, dicLoadedAssets);
  State& loader = Loader();
  const bool bootsAgain = inited();
  if (!bootsAgain) {
    loader.loading = CreatePersistent<ResourceLoading>("KQResources");
    loader.cache = loader.loading->Object().AddComponent<ResourceCache>();
    loader.batching = loader.loading->Object().AddComponent<ResourceBatching>();
  }
  loader.loading->Initialize(loader.cache, bundleType, std::move(dicLoadedAssets));
  // The version before is gone with its bundles, but what they made as they loaded, such as the materials of
  // its templates, nobody owns.
  if (bootsAgain) UnloadUnusedAssets();
}

bool KQResources::inited() {
  KQ_PATCHABLE(bool);
  return bool(Loader().loading);
}

Ref<ResourceLoading> KQResources::loading() {
  KQ_PATCHABLE(Ref<ResourceLoading>);
  return Loader().loading;
}

int KQResources::loadingResourcesCount() {
  KQ_PATCHABLE(int);
  return inited() ? Loader().loading->asyncRequestsCount() + Loader().batching->totalAssetsCount() : 0;
}

Ref<EngineObject> KQResources::Load(std::string_view path, bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<EngineObject>, path, showErrorIfNotExisted);
  return Load(path, nullptr, showErrorIfNotExisted);
}

Ref<EngineObject> KQResources::Load(std::string_view path, const Class* type, bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<EngineObject>, path, type, showErrorIfNotExisted);
  return Initialised(Loader().loading).Load(path, type, showErrorIfNotExisted);
}

std::shared_ptr<KQResourceRequest> KQResources::LoadAsync(std::string_view path, bool showErrorIfNotExisted) {
  KQ_PATCHABLE(std::shared_ptr<KQResourceRequest>, path, showErrorIfNotExisted);
  return Initialised(Loader().loading).LoadAsync(path, nullptr, showErrorIfNotExisted);
}

std::shared_ptr<KQResourceRequest> KQResources::LoadAsync(std::string_view path, const Class* type,
                                                          bool showErrorIfNotExisted) {
  KQ_PATCHABLE(std::shared_ptr<KQResourceRequest>, path, type, showErrorIfNotExisted);
  return Initialised(Loader().loading).LoadAsync(path, type, showErrorIfNotExisted);
}

void KQResources::LoadAsync(std::string_view path, OnFinishLoad callback, bool showErrorIfNotExisted) {
  KQ_PATCHABLE(void, path, callback, showErrorIfNotExisted);
  LoadAsync(path, nullptr, std::move(callback), showErrorIfNotExisted);
}

void KQResources::LoadAsync(std::string_view path, const Class* type, OnFinishLoad callback,
                            bool showErrorIfNotExisted) {
  KQ_PATCHABLE(void, path, type, callback, showErrorIfNotExisted);
  Initialised(Loader().loading).LoadAsync(path, type, std::move(callback), showErrorIfNotExisted);
}

void KQResources::LoadBatched(std::string_view path, const Class* type, bool async, OnFinishLoad callback) {
  KQ_PATCHABLE(void, path, type, async, callback);
  Initialised(Loader().batching).LoadBatched(path, type, async, std::move(callback));
}

void KQResources::FlushBatch() {
  KQ_PATCHABLE(void);
  Initialised(Loader().batching).FlushBatch();
}

void KQResources::LoadSceneAB(std::string_view sceneAssetPath) {
  KQ_PATCHABLE(void, sceneAssetPath);
  Initialised(Loader().loading).LoadSceneAB(sceneAssetPath);
}

std::string KQResources::GetMP4LocalUrl(std::string_view mp4Name) {
  KQ_PATCHABLE(std::string, mp4Name);
  return Initialised(Loader().loading).GetMP4LocalUrl(mp4Name);
}

void KQResources::ClearCache(bool unloadUnusedAssets) {
  KQ_PATCHABLE(void, unloadUnusedAssets);
  Log::Info("ClearCache {}", unloadUnusedAssets ? "True" : "False");
  Initialised(Loader().cache).Clear();
  if (!unloadUnusedAssets) return;
  // First, so that assets which only hot code's garbage names count as unused.
  GarbageCollection().Raise();
  UnloadUnusedAssets();
}

void KQResources::ClearBundle() {
  KQ_PATCHABLE(void);
  if (inited()) Loader().loading->ClearBundle();
}

bool KQResources::IsUpdated(std::string_view abName) {
  KQ_PATCHABLE(bool, abName);
  return Loader().updated && (*Loader().updated)->Contains(abName);
}

void KQResources::SetUpdated(std::optional<Live<UpdatedBundles>> abUpdated) {
  KQ_PATCHABLE(void, abUpdated);
  Loader().updated = std::move(abUpdated);
}

void KQResources::AddUpdated(std::optional<Live<UpdatedBundles>> abUpdated) {
  KQ_PATCHABLE(void, abUpdated);
  std::optional<Live<UpdatedBundles>>& table = Loader().updated;
  if (!table) return SetUpdated(std::move(abUpdated));
  if (!abUpdated) throw ArgumentError("abUpdated is null");
  // Read before the table is changed, which may be the same map.
  const UpdatedBundles added = **abUpdated;
  const auto edit = table->Edit();
  for (const auto& [name, value] : added) {
    if (edit->Contains(name)) throw ArgumentError(fmt::format("the key \"{}\" has already been added", name));
    edit->Set(name, value);
  }
}

std::optional<Live<std::vector<std::string>>> KQResources::GetDependencies(std::string_view abName) {
  KQ_PATCHABLE(std::optional<Live<std::vector<std::string>>>, abName);
  const auto* names = Loader().dependencies ? (*Loader().dependencies)->Find(abName) : nullptr;
  return names ? std::optional(*names) : std::nullopt;
}

void KQResources::SetDependencies(std::optional<Live<Dependencies>> abDependencies) {
  KQ_PATCHABLE(void, abDependencies);
  Loader().dependencies = std::move(abDependencies);
}

void KQResources::AddDependencies(const std::string& key, Live<std::vector<std::string>> dependencies) {
  KQ_PATCHABLE(void, key, dependencies);
  std::optional<Live<Dependencies>>& table = Loader().dependencies;
  if (!table) table.emplace();
  if (!(*table)->Contains(key)) table->Edit()->Set(key, std::move(dependencies));
}

KQ_DESCRIBE(KQBundleType) {
  type.Values({{"None", KQBundleType::None},
               {"AssetDatabase", KQBundleType::AssetDatabase},
               {"Full", KQBundleType::Full},
               {"Split", KQBundleType::Split},
               {"Mini", KQBundleType::Mini}});
}

KQ_DESCRIBE(KQResources) {
  using Self = KQResources;
  using Path = std::string_view;
  using Callback = Self::OnFinishLoad;
  const Parameter showError{"showErrorIfNotExisted", true};

  type.Method("Init", &Self::Init, {"bundleType", {"dicLoadedAssets", nullptr}});
  type.Property("inited", &Self::inited);
  type.Property("loading", &Self::loading);
  type.Property("loadingResourcesCount", &Self::loadingResourcesCount);

  type.Method("Load", [](Path path, bool show) { return Self::Load(path, show); }, {"path", showError});
  type.Method("Load", [](Path path, const Class* kind, bool show) { return Self::Load(path, kind, show); },
              {"path", "type", showError});
  type.Method("Load", [](const Class& kind, Path path, bool show) { return Self::Load(path, &kind, show); },
              {"type", "path", showError})
      .Generic();
  type.Method("LoadAsync", Overload<Path, bool>(&Self::LoadAsync), {"path", showError});
  type.Method("LoadAsync", Overload<Path, const Class*, bool>(&Self::LoadAsync), {"path", "type", showError});
  type.Method("LoadAsync", Overload<Path, Callback, bool>(&Self::LoadAsync), {"path", "callback", showError});
  type.Method("LoadAsync", Overload<Path, const Class*, Callback, bool>(&Self::LoadAsync),
              {"path", "type", "callback", showError});
  type.Method("LoadBatched",
              [](const Class& kind, Path path, bool async, Callback callback) {
                Self::LoadBatched(path, &kind, async, std::move(callback));
              },
              {"type", "path", "async", "callback"})
      .Generic();
  type.Method("FlushBatch", &Self::FlushBatch);

  type.Method("LoadSceneAB", &Self::LoadSceneAB, {"sceneAssetPath"});
  type.Method("GetMP4LocalUrl", &Self::GetMP4LocalUrl, {"mp4Name"});
  type.Method("ClearCache", &Self::ClearCache, {{"unloadUnusedAssets", true}});
  type.Method("ClearBundle", &Self::ClearBundle);

  type.Method("IsUpdated", &Self::IsUpdated, {"abName"});
  type.Method("SetUpdated", &Self::SetUpdated, {"abUpdated"});
  type.Method("AddUpdated", &Self::AddUpdated, {"abUpdated"});
  type.Method("GetDependencies", &Self::GetDependencies, {"abName"});
  type.Method("SetDependencies", &Self::SetDependencies, {"abDependencies"});
  type.Method("AddDependencies", &Self::AddDependencies, {"key", "dependencies"});
}

}  // namespace kq
