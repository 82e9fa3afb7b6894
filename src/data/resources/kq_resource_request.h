#pragma once

#include <memory>

#include "core/kq.h"
#include "engine/base/waitable.h"

namespace kq {

/// An asynchronous load, for a routine to await.
class KQResourceRequest : public Waitable {
 public:
  bool keepWaiting() const;
  /// Missing until it is done, and afterwards when nothing was loaded.
  virtual Ref<EngineObject> asset() const = 0;
  virtual bool isDone() const = 0;

  bool IsDone() const final { return !keepWaiting(); }
};

/// For a load that could not start.
class ResourceRequestNull final : public KQResourceRequest {
 public:
  static std::shared_ptr<ResourceRequestNull> shared();

  Ref<EngineObject> asset() const override;
  bool isDone() const override;
};

/// For an asset that was in the cache.
class ResourceRequestLoaded final : public KQResourceRequest {
 public:
  explicit ResourceRequestLoaded(Ref<EngineObject> asset) : _loadedAsset(std::move(asset)) {}

  Ref<EngineObject> asset() const override;
  bool isDone() const override;

 private:
  Ref<EngineObject> _loadedAsset;
};

class ResourceRequestManualSet final : public KQResourceRequest {
 public:
  void SetDone(const Ref<EngineObject>& asset);

  Ref<EngineObject> asset() const override;
  bool isDone() const override;

 private:
  Ref<EngineObject> _asset;
  bool _isDone = false;
};

/// Waits for another request to be attached, and then mirrors it.
class ResourceRequestNested final : public KQResourceRequest {
 public:
  std::shared_ptr<KQResourceRequest> innerRequest() const;
  void set_innerRequest(std::shared_ptr<KQResourceRequest> request);

  Ref<EngineObject> asset() const override;
  bool isDone() const override;

 private:
  std::shared_ptr<KQResourceRequest> _innerRequest;
};

}  // namespace kq
