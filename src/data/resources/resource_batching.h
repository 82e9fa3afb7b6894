#pragma once

#include "core/collections/kq_object_cache.h"
#include "data/resources/kq_resources.h"
#include "engine/scene/component.h"

namespace kq {

/// Serves one batch of at most five loads a frame. What is cached does not queue.
class ResourceBatching : public Component {
 public:
  void LoadBatched(std::string_view path, const Class* type, bool async, KQResources::OnFinishLoad callback);
  /// Closes the open batch, as every frame does.
  void FlushBatch();
  /// The loads in closed batches.
  int totalAssetsCount() const;

 private:
  static constexpr std::size_t kMaxAssetCountPerBatch = 5;

  struct AssetRequest {
    std::string path;
    const Class* type = nullptr;
    bool async = false;
    KQResources::OnFinishLoad callback;
  };

  struct Batch {
    std::vector<std::shared_ptr<AssetRequest>> requests;
  };

  void OnFrame() override;
  void UpdateBatches();
  /// Returns the record to its pool afterwards.
  void Serve(std::shared_ptr<AssetRequest> request);

  std::shared_ptr<Batch> _currentBatch;
  std::vector<std::shared_ptr<Batch>> _batchQueue;
  KQObjectCache<std::shared_ptr<Batch>> _batchCache;
  KQObjectCache<std::shared_ptr<AssetRequest>> _requestCache;
};

}  // namespace kq
