/*
 * Loads assets by path through a handler chosen by bundle mode, with the cache asked first and
 * filled afterwards. A synchronous load goes straight to the handler. An asynchronous one is put
 * in a list that OnFrame polls; when it finishes, its asset is cached and then passed to the
 * request object or callback that waits for it. Initialize has to run before any load with a valid
 * path, as it supplies both cache and handler.
 */
#include "data/resources/resource_loading.h"

#include "core/io/path_parts.h"
#include "core/platform/kq_util_platform.h"
#include "core/utils/kq_utils.h"
#include "data/resources/loading_handlers.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

constexpr std::string_view kNothingToLoad =
    "ResourceRequest and AssetBundleRequest can't be both null! asset path:";

std::string NameOrNull(const Class* type) {
  return type ? type->FullName() : "null";
}

std::shared_ptr<ResourceLoadingHandler> HandlerFor(KQBundleType mode,
                                                   std::optional<Live<KQResources::LoadedBundles>> bundles) {
  // Only the split mode makes use of the bundles; for the others they are dropped. A mode without
  // a handler gives null, which Initialize reports.
  switch (mode) {
    case KQBundleType::AssetDatabase:
      return std::make_shared<ResourceLoadingAssetDatabaseHandler>();
    case KQBundleType::Full:
      return std::make_shared<ResourceLoadingFullHandler>();
    case KQBundleType::Split:
      return std::make_shared<ResourceLoadingSplitHandler>(std::move(bundles));
    case KQBundleType::Mini:
      return std::make_shared<ResourceLoadingMiniHandler>();
    default:
      return nullptr;
  }
}

}  // namespace

bool ResourceLoading::IsValidPath(std::string_view path) {
  KQ_PATCHABLE(bool, path);
  // An empty stem or "0" means that there is no asset. The load methods then answer with null and
  // ask neither cache nor handler.
  const std::string_view name = StemOf(path);
  return !name.empty() && name != "0";
}

void ResourceLoading::Initialize(const Ref<ResourceCache>& cache, KQBundleType bundleType,
                                 std::optional<Live<KQResources::LoadedBundles>> dicLoadedAssets) {
  KQ_PATCHABLE(void, this, cache, bundleType, dicLoadedAssets);
  // The old handler has to clear its bundles while it is still held, before another takes its
  // place.
  ClearBundle();
  _cache = cache;
  if (auto handler = HandlerFor(bundleType, std::move(dicLoadedAssets))) {
    _customHandler = std::move(handler);
  } else {
    // The earlier handler, if there was one, stays in use, though the cache has already been
    // switched.
    Log::Error("KQBundleType not support! type:{}", EnumName(bundleType));
  }
}

std::shared_ptr<ResourceLoadingHandler> ResourceLoading::RequireHandler() const {
  KQ_PATCHABLE(std::shared_ptr<ResourceLoadingHandler>, this);
  if (!_customHandler) throw Error(kNoHandler);
  return _customHandler;
}

Ref<EngineObject> ResourceLoading::GetResourceFromCache(std::string_view path, const Class* type) const {
  KQ_PATCHABLE(Ref<EngineObject>, this, path, type);
  return _cache->GetResource(path, type);
}

Ref<EngineObject> ResourceLoading::Load(std::string_view path, const Class* type,
                                        bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<EngineObject>, this, path, type, showErrorIfNotExisted);
  if (!IsValidPath(path)) return nullptr;
  // A hit needs the exact type of an earlier load, so the same path with another type still goes
  // to the handler.
  if (Ref<EngineObject> cached = GetResourceFromCache(path, type)) return cached;
  return DoLoadResource(path, type, showErrorIfNotExisted);
}

Ref<EngineObject> ResourceLoading::DoLoadResource(std::string_view path, const Class* type,
                                                  bool showErrorIfNotExisted) {
  KQ_PATCHABLE(Ref<EngineObject>, this, path, type, showErrorIfNotExisted);
  const std::shared_ptr<ResourceLoadingHandler> handler = RequireHandler();
  Ref<EngineObject> asset = handler->DoLoadResource(path, type, showErrorIfNotExisted);
  if (asset) {
    // Stored under the type that was asked for, so that the same call finds it next time. A
    // failure is not stored, and a repeated call asks the handler again.
    _cache->AddResource(path, asset, type);
  } else if (showErrorIfNotExisted && KQUtilPlatform::IsEditor()) {
    const ResourceLoadingHandler& loader = *handler;
    Log::Error("{}: 资源加载失败: {} ( type:{} )", Registry::Require(typeid(loader)).FullName(), path,
               NameOrNull(type));
  }
  return asset;
}

std::shared_ptr<KQResourceRequest> ResourceLoading::LoadAsync(std::string_view path, const Class* type,
                                                              bool showErrorIfNotExisted) {
  KQ_PATCHABLE(std::shared_ptr<KQResourceRequest>, this, path, type, showErrorIfNotExisted);
  if (!IsValidPath(path)) return ResourceRequestNull::shared();
  // Nothing is pending for a cached asset, so the caller gets a request that already holds it.
  if (Ref<EngineObject> cached = GetResourceFromCache(path, type)) {
    return std::make_shared<ResourceRequestLoaded>(std::move(cached));
  }
  // Two calls for one path before the first has finished ask the handler twice, since the cache is
  // filled only on completion.
  if (AsyncLoadingRequset* request = StartAsyncRequest(path, type, showErrorIfNotExisted)) {
    // Set after the request has been queued, which is early enough: completion is handled only in
    // OnFrame, even if the handler delivered the asset at once.
    return request->manualSetReq = std::make_shared<ResourceRequestManualSet>();
  }
  Log::Error("{}{} type:{}", kNothingToLoad, path, NameOrNull(type));
  return ResourceRequestNull::shared();
}

void ResourceLoading::LoadAsync(std::string_view path, const Class* type, KQResources::OnFinishLoad callback,
                                bool showErrorIfNotExisted) {
  KQ_PATCHABLE(void, this, path, type, callback, showErrorIfNotExisted);
  // For a bad path or a cached asset the callback runs before this method returns; for a queued
  // load it runs later, from OnFrame. Callers have to cope with both.
  if (!IsValidPath(path)) return callback(nullptr);
  if (const Ref<EngineObject> cached = GetResourceFromCache(path, type)) return callback(cached);
  if (AsyncLoadingRequset* request = StartAsyncRequest(path, type, showErrorIfNotExisted)) {
    request->callback = std::move(callback);
    return;
  }
  Log::Error("{}{}， type:{}", kNothingToLoad, path, NameOrNull(type));
  callback(nullptr);
}

ResourceLoading::AsyncLoadingRequset* ResourceLoading::StartAsyncRequest(std::string_view path,
                                                                         const Class* type,
                                                                         bool showErrorIfNotExisted) {
  KQ_PATCHABLE(AsyncLoadingRequset*, this, path, type, showErrorIfNotExisted);
  auto [operation, asset] = RequireHandler()->DoLoadResourceAsync(path, type, showErrorIfNotExisted);
  if (!operation && !asset) return nullptr;
  // Fills the first four fields in the order of their declaration. The callback and the request
  // object stay empty for the caller to set.
  _asyncRequests.push_back(std::make_shared<AsyncLoadingRequset>(
      AsyncLoadingRequset{std::string(path), type, std::move(operation), std::move(asset)}));
  // The list holds shared pointers, so this address stays valid when the list grows, until the
  // request is finished.
  return _asyncRequests.back().get();
}

int ResourceLoading::asyncRequestsCount() const {
  KQ_PATCHABLE(int, this);
  // Entries nulled during a pass don't count. A callback that asks while a list of three has one
  // finished entry gets 2.
  return static_cast<int>(_asyncRequests.size() -
                          std::count(_asyncRequests.begin(), _asyncRequests.end(), nullptr));
}

void ResourceLoading::OnFrame() {
  KQ_PATCHABLE(void, this);
  // Nulls are removed only after the loop, because removing them earlier would shift the indices.
  // The guard does so even when something in the loop throws.
  const ScopeExit compact([&] { KQUtils::RemoveListNullItems(_asyncRequests); });
  // By index, since a callback may start further loads.
  for (std::size_t i = 0; i < _asyncRequests.size(); ++i) {
    // The slot is nulled before the request is handled, so it no longer counts as pending. The
    // pointer returned by the exchange keeps the request alive until its handler is done.
    if (DoUpdateAsyncRequest(*_asyncRequests[i]))
      HandleAsyncRequestDone(*std::exchange(_asyncRequests[i], nullptr));
  }
}

bool ResourceLoading::DoUpdateAsyncRequest(AsyncLoadingRequset& request) {
  KQ_PATCHABLE(bool, this, request);
  if (request.asyncLoadedObj) return true;
  // Returning true ends such a request with a null asset instead of polling it for ever.
  if (!request.asyncOperation) {
    Log::Error("not async operation: {}", request.path);
    return true;
  }
  request.asyncLoadedObj = request.asyncOperation->GetAsset();
  // An operation may be done without an asset; the callback then receives null.
  return request.asyncOperation->IsDone();
}

void ResourceLoading::HandleAsyncRequestDone(const AsyncLoadingRequset& request) {
  KQ_PATCHABLE(void, this, request);
  const Ref<EngineObject>& asset = request.asyncLoadedObj;
  // Cached before anyone is told, so that a callback which loads the same path again gets a hit.
  if (asset) _cache->AddResource(request.path, asset, request.type);
  if (request.manualSetReq) request.manualSetReq->SetDone(asset);
  // A standard exception from the callback is logged here, and OnFrame goes on with the other
  // requests.
  try {
    request.callback(asset);
  } catch (const std::exception& error) {
    Log::Error("ResourceLoading.HandleAsyncRequestDone error: {}", error.what());
  }
}

void ResourceLoading::LoadSceneAB(std::string_view sceneAssetPath) {
  KQ_PATCHABLE(void, this, sceneAssetPath);
  // Without a handler this throws, whereas ClearBundle does nothing, which lets the first
  // Initialize call it.
  RequireHandler()->LoadSceneAB(sceneAssetPath);
}

std::string ResourceLoading::GetMP4LocalUrl(std::string_view mp4Name) {
  KQ_PATCHABLE(std::string, this, mp4Name);
  return RequireHandler()->GetMP4LocalUrl(mp4Name);
}

void ResourceLoading::ClearBundle() {
  KQ_PATCHABLE(void, this);
  if (_customHandler) _customHandler->ClearBundle();
}

KQ_DESCRIBE(ResourceLoading) {
  using Self = ResourceLoading;
  // The default of true holds for calls through the registry. C++ callers have to pass the flag.
  const Parameter showError{"showErrorIfNotExisted", true};
  type.Base<Component>();
  type.Method("IsValidPath", &Self::IsValidPath, {"path"});
  type.Method("Initialize", &Self::Initialize, {"cache", "bundleType", "dicLoadedAssets"});
  type.Method("GetResourceFromCache", &Self::GetResourceFromCache, {"path", "type"});
  type.Method("Load", &Self::Load, {"path", "type", showError});
  type.Method("LoadAsync", Overload<std::string_view, const Class*, bool>(&Self::LoadAsync),
              {"path", "type", showError});
  type.Method("LoadAsync",
              Overload<std::string_view, const Class*, KQResources::OnFinishLoad, bool>(&Self::LoadAsync),
              {"path", "type", "callback", showError});
  type.Property("asyncRequestsCount", &Self::asyncRequestsCount);
  type.Method("LoadSceneAB", &Self::LoadSceneAB, {"sceneAssetPath"});
  type.Method("GetMP4LocalUrl", &Self::GetMP4LocalUrl, {"mp4Name"});
  type.Method("ClearBundle", &Self::ClearBundle);
}

}  // namespace kq
