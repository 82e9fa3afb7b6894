#include "data/resources/kq_resource_request.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"

namespace kq {

bool KQResourceRequest::keepWaiting() const {
  KQ_PATCHABLE(bool, this);
  return !isDone();
}

std::shared_ptr<ResourceRequestNull> ResourceRequestNull::shared() {
  KQ_PATCHABLE(std::shared_ptr<ResourceRequestNull>);
  auto& instance = Immortal<std::shared_ptr<ResourceRequestNull>>();
  if (!instance) instance = std::make_shared<ResourceRequestNull>();
  return instance;
}

Ref<EngineObject> ResourceRequestNull::asset() const {
  KQ_PATCHABLE(Ref<EngineObject>, this);
  return nullptr;
}

bool ResourceRequestNull::isDone() const {
  KQ_PATCHABLE(bool, this);
  return true;
}

Ref<EngineObject> ResourceRequestLoaded::asset() const {
  KQ_PATCHABLE(Ref<EngineObject>, this);
  return _loadedAsset;
}

bool ResourceRequestLoaded::isDone() const {
  KQ_PATCHABLE(bool, this);
  return true;
}

void ResourceRequestManualSet::SetDone(const Ref<EngineObject>& asset) {
  KQ_PATCHABLE(void, this, asset);
  _asset = asset;
  _isDone = true;
}

Ref<EngineObject> ResourceRequestManualSet::asset() const {
  KQ_PATCHABLE(Ref<EngineObject>, this);
  return _asset;
}

bool ResourceRequestManualSet::isDone() const {
  KQ_PATCHABLE(bool, this);
  return _isDone;
}

std::shared_ptr<KQResourceRequest> ResourceRequestNested::innerRequest() const {
  KQ_PATCHABLE(std::shared_ptr<KQResourceRequest>, this);
  return _innerRequest;
}

void ResourceRequestNested::set_innerRequest(std::shared_ptr<KQResourceRequest> request) {
  KQ_PATCHABLE(void, this, request);
  _innerRequest = std::move(request);
}

Ref<EngineObject> ResourceRequestNested::asset() const {
  KQ_PATCHABLE(Ref<EngineObject>, this);
  return _innerRequest ? _innerRequest->asset() : nullptr;
}

bool ResourceRequestNested::isDone() const {
  KQ_PATCHABLE(bool, this);
  return _innerRequest && _innerRequest->isDone();
}

KQ_DESCRIBE(KQResourceRequest) {
  // Brings isDone along.
  type.Base<Waitable>();
  type.Property("keepWaiting", &KQResourceRequest::keepWaiting);
  type.Property("asset", &KQResourceRequest::asset);
}

VEXA_DESCRIBE_IN("KQResourcesInternal", ResourceRequestNull) {
  type.Base<KQResourceRequest>();
  type.Property("shared", &ResourceRequestNull::shared);
}

VEXA_DESCRIBE_IN("KQResourcesInternal", ResourceRequestLoaded) {
  type.Base<KQResourceRequest>();
  type.Constructor<Ref<EngineObject>>({"asset"});
}

VEXA_DESCRIBE_IN("KQResourcesInternal", ResourceRequestManualSet) {
  type.Base<KQResourceRequest>();
  type.Constructor<>();
  type.Method("SetDone", &ResourceRequestManualSet::SetDone, {"asset"});
}

VEXA_DESCRIBE_IN("KQResourcesInternal", ResourceRequestNested) {
  type.Base<KQResourceRequest>();
  type.Constructor<>();
  type.Property("innerRequest", &ResourceRequestNested::innerRequest,
                &ResourceRequestNested::set_innerRequest);
}

}  // namespace kq
