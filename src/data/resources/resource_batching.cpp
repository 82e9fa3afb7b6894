/*
 * Spreads asset loads over frames. A load that is already cached is served at once; the others
 * collect in an open batch, which joins a queue when it is full or at the next frame. A frame
 * serves only the oldest batch of that queue, through KQResources. Request and batch records come
 * from pools and go back to them after use.
 */
#include "data/resources/resource_batching.h"

#include "data/resources/resource_loading.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

template <class T>
std::shared_ptr<T> TakeOrMake(KQObjectCache<std::shared_ptr<T>>& pool) {
  return pool.count() > 0 ? pool.Take() : std::make_shared<T>();
}

}  // namespace

void ResourceBatching::LoadBatched(std::string_view path, const Class* type, bool async,
                                   KQResources::OnFinishLoad callback) {
  KQ_PATCHABLE(void, this, path, type, async, callback);
  if (callback && !ResourceLoading::IsValidPath(path)) return callback(nullptr);

  std::shared_ptr<AssetRequest> request = TakeOrMake(_requestCache);
  // A pooled record still holds its former path, type and flag, so each field is set again.
  request->path = path;
  request->type = type;
  request->async = async;
  request->callback = std::move(callback);
  if (KQResources::loading()->GetResourceFromCache(path, type)) return Serve(std::move(request));

  if (!_currentBatch) _currentBatch = TakeOrMake(_batchCache);
  _currentBatch->requests.push_back(std::move(request));
  if (_currentBatch->requests.size() >= kMaxAssetCountPerBatch) FlushBatch();
}

void ResourceBatching::FlushBatch() {
  KQ_PATCHABLE(void, this);
  // The move leaves _currentBatch null, so the next load that has to queue starts a new batch.
  if (_currentBatch) _batchQueue.push_back(std::move(_currentBatch));
}

int ResourceBatching::totalAssetsCount() const {
  KQ_PATCHABLE(int, this);
  std::size_t count = 0;
  for (const std::shared_ptr<Batch>& batch : _batchQueue) count += batch->requests.size();
  return static_cast<int>(count);
}

void ResourceBatching::OnFrame() {
  KQ_PATCHABLE(void, this);
  UpdateBatches();
}

void ResourceBatching::UpdateBatches() {
  KQ_PATCHABLE(void, this);
  // With 12 uncached loads waiting, two full batches are queued and this adds the last 2. Five are
  // served now, and 7 stay for the next two frames.
  FlushBatch();
  if (_batchQueue.empty()) return;
  // Off the queue before it is served, so that a callback may queue more loads without disturbing
  // this walk.
  std::shared_ptr<Batch> batch = std::move(_batchQueue.front());
  _batchQueue.erase(_batchQueue.begin());
  for (std::shared_ptr<AssetRequest>& request : batch->requests) Serve(std::move(request));
  // The entries have been moved from. Left here, they would be served as null requests when the
  // batch is reused.
  batch->requests.clear();
  _batchCache.Put(std::move(batch));
}

void ResourceBatching::Serve(std::shared_ptr<AssetRequest> request) {
  KQ_PATCHABLE(void, this, request);
  // Whatever one load or its callback throws, the rest of the batch is still served.
  Guarded([&] {
    if (request->async) {
      KQResources::LoadAsync(request->path, request->type, request->callback, true);
    } else {
      request->callback(KQResources::Load(request->path, request->type, false));
    }
  });
  // Releases what the callback captured, which would otherwise live on in the pool.
  request->callback = nullptr;
  _requestCache.Put(std::move(request));
}

KQ_DESCRIBE(ResourceBatching) {
  type.Base<Component>();
  type.Method("LoadBatched", &ResourceBatching::LoadBatched, {"path", "type", "async", "callback"});
  type.Method("FlushBatch", &ResourceBatching::FlushBatch);
  type.Property("totalAssetsCount", &ResourceBatching::totalAssetsCount);
}

}  // namespace kq
