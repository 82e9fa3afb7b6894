#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/resources/kq_resource_request.h"
#include "engine/base/registry/live.h"
#include "engine/base/registry/registry.h"

namespace vexa {
class AssetBundle;
}

namespace kq {

class ResourceLoading;

/// Where assets come from: loose files of the editor's project, built-in resources, bundles, or nowhere.
enum class KQBundleType { None, AssetDatabase, Full, Split, Mini };

/// Loads assets by path, through a cache. See docs/game-data.md.
///
/// A path whose file is called "0", or has no name, means "nothing" and gives nothing without a word.
/// Any other load throws an Error until Init has chosen a mode. A callback may run before its call returns.
class KQResources {
 public:
  using OnFinishLoad = Callback<"KQResources.OnFinishLoad", void(const Ref<EngineObject>&), "asset">;
  // The keys of these are the names of bundle files.
  /// A missing bundle is one that failed to open.
  using LoadedBundles = std::map<std::string, Ref<AssetBundle>>;
  using UpdatedBundles = OrderedMap<std::string, std::int64_t>;
  using Dependencies = OrderedMap<std::string, Live<std::vector<std::string>>>;

  KQResources() = delete;

  /// A later call closes the bundles and switches the mode, but keeps the cache and the pending loads.
  static void Init(KQBundleType bundleType,
                   std::optional<Live<LoadedBundles>> dicLoadedAssets = std::nullopt);
  static bool inited();
  static Ref<ResourceLoading> loading();
  /// The asynchronous loads under way and those in closed batches.
  static int loadingResourcesCount();

  static Ref<EngineObject> Load(std::string_view path, bool showErrorIfNotExisted = true);
  static Ref<EngineObject> Load(std::string_view path, const Class* type, bool showErrorIfNotExisted = true);
  template <class T>
  static Ref<T> Load(std::string_view path, bool showErrorIfNotExisted = true) {
    return Load(path, &ClassOf<T>(), showErrorIfNotExisted).template As<T>();
  }

  static std::shared_ptr<KQResourceRequest> LoadAsync(std::string_view path,
                                                      bool showErrorIfNotExisted = true);
  static std::shared_ptr<KQResourceRequest> LoadAsync(std::string_view path, const Class* type,
                                                      bool showErrorIfNotExisted = true);
  static void LoadAsync(std::string_view path, OnFinishLoad callback, bool showErrorIfNotExisted = true);
  static void LoadAsync(std::string_view path, const Class* type, OnFinishLoad callback,
                        bool showErrorIfNotExisted = true);

  /// Spreads many small loads over frames.
  static void LoadBatched(std::string_view path, const Class* type, bool async, OnFinishLoad callback);
  template <class T>
  static void LoadBatched(std::string_view path, bool async, OnFinishLoad callback) {
    LoadBatched(path, &ClassOf<T>(), async, std::move(callback));
  }
  static void FlushBatch();

  /// Makes the scene available to SceneLoader.
  static void LoadSceneAB(std::string_view sceneAssetPath);
  static std::string GetMP4LocalUrl(std::string_view mp4Name);

  static void ClearCache(bool unloadUnusedAssets = true);
  /// Destroys every asset that came from a bundle.
  static void ClearBundle();

  // The two tables are the collections that were given, and what their givers change in them counts. Set them
  // before choosing Split, which reads both.
  /// Whether the bundle is read from the download folder and not from the shipped one.
  static bool IsUpdated(std::string_view abName);
  static void SetUpdated(std::optional<Live<UpdatedBundles>> abUpdated);
  /// Without a table, the map becomes it. Throws an ArgumentError at the first name that is there already.
  static void AddUpdated(std::optional<Live<UpdatedBundles>> abUpdated);
  /// The list in the table.
  static std::optional<Live<std::vector<std::string>>> GetDependencies(std::string_view abName);
  static void SetDependencies(std::optional<Live<Dependencies>> abDependencies);
  /// The first list of a key stays.
  static void AddDependencies(const std::string& key, Live<std::vector<std::string>> dependencies);
};

}  // namespace kq
