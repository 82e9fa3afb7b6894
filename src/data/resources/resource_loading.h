#pragma once

#include "data/resources/kq_resources.h"
#include "data/resources/resource_cache.h"

namespace vexa {
class AssetRequest;
}

namespace kq {

class ResourceLoadingHandler;

/// Does the work of KQResources: asks the cache, then the handler of the mode, and polls what is pending.
class ResourceLoading : public Component {
 public:
  static constexpr const char* kNoHandler = "not init ResourceLoadingHandler!";

  static bool IsValidPath(std::string_view path);

  void Initialize(const Ref<ResourceCache>& cache, KQBundleType bundleType,
                  std::optional<Live<KQResources::LoadedBundles>> dicLoadedAssets);

  Ref<EngineObject> GetResourceFromCache(std::string_view path, const Class* type) const;
  Ref<EngineObject> Load(std::string_view path, const Class* type, bool showErrorIfNotExisted);
  std::shared_ptr<KQResourceRequest> LoadAsync(std::string_view path, const Class* type,
                                               bool showErrorIfNotExisted);
  void LoadAsync(std::string_view path, const Class* type, KQResources::OnFinishLoad callback,
                 bool showErrorIfNotExisted);
  int asyncRequestsCount() const;

  void LoadSceneAB(std::string_view sceneAssetPath);
  std::string GetMP4LocalUrl(std::string_view mp4Name);
  void ClearBundle();

 private:
  struct AsyncLoadingRequset {
    std::string path;
    const Class* type = nullptr;
    /// One of these two brings the asset,
    std::shared_ptr<AssetRequest> asyncOperation;
    Ref<EngineObject> asyncLoadedObj;
    /// and one of these takes it.
    KQResources::OnFinishLoad callback;
    std::shared_ptr<ResourceRequestManualSet> manualSetReq;
  };

  void OnFrame() override;

  /// Shared, so that it outlives a switch of mode from within one of its loads.
  std::shared_ptr<ResourceLoadingHandler> RequireHandler() const;
  Ref<EngineObject> DoLoadResource(std::string_view path, const Class* type, bool showErrorIfNotExisted);
  /// Null when the handler has nothing to offer.
  AsyncLoadingRequset* StartAsyncRequest(std::string_view path, const Class* type,
                                         bool showErrorIfNotExisted);
  /// True once it has finished, with the result in asyncLoadedObj.
  bool DoUpdateAsyncRequest(AsyncLoadingRequset& request);
  void HandleAsyncRequestDone(const AsyncLoadingRequset& request);

  Ref<ResourceCache> _cache;
  /// During the frame's pass, finished ones are null.
  std::vector<std::shared_ptr<AsyncLoadingRequset>> _asyncRequests;
  std::shared_ptr<ResourceLoadingHandler> _customHandler;
};

}  // namespace kq
