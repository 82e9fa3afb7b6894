/*
 * Maps a path to the assets loaded from it, which may differ by class. The first one added becomes
 * the default of its entry and answers requests without a type. Later ones go to a list beside it,
 * where a new asset replaces the older one of the same type.
 */
#include "data/resources/resource_cache.h"

#include "engine/base/registry/describe.h"

namespace kq {

Ref<EngineObject> ResourceCache::AssetEntry::Get(const Class* type) const {
  KQ_PATCHABLE(Ref<EngineObject>, this, type);
  // The list comes before the default, so a newer asset of the default's own type wins for a typed
  // request, while a null type still gets the default.
  for (const AssetTypePair& pair : _samePathAssets) {
    if (pair.type == type && pair.asset) return pair.asset;
  }
  return !type || type == _default.type ? _default.asset : nullptr;
}

void ResourceCache::AssetEntry::Add(const Ref<EngineObject>& asset, const Class* type) {
  KQ_PATCHABLE(void, this, asset, type);
  // With a null type the asset must not be null, since its class is read here.
  const AssetTypePair added{asset, type ? type : &asset->GetClass()};
  std::erase_if(_samePathAssets, [&](const AssetTypePair& pair) { return pair.type == added.type; });
  // When its bundle has been unloaded, the default gives way to its successor, or it would miss for ever.
  const bool succeedsDefault = !_default.asset && (!type || type == _default.type);
  if (!_default.type || succeedsDefault) {
    _default = added;
  } else {
    _samePathAssets.push_back(added);
  }
}

Ref<EngineObject> ResourceCache::GetResource(std::string_view path, const Class* type) const {
  KQ_PATCHABLE(Ref<EngineObject>, this, path, type);
  const auto entry = _cache.find(path);
  return entry == _cache.end() ? nullptr : entry->second.Get(type);
}

void ResourceCache::AddResource(std::string_view path, const Ref<EngineObject>& asset, const Class* type) {
  KQ_PATCHABLE(void, this, path, asset, type);
  _cache[std::string(path)].Add(asset, type);
}

void ResourceCache::Clear() {
  KQ_PATCHABLE(void, this);
  _cache.clear();
}

KQ_DESCRIBE(ResourceCache) {
  type.Base<Component>();
  type.Method("GetResource", &ResourceCache::GetResource, {"path", "type"});
  type.Method("AddResource", &ResourceCache::AddResource, {"path", "asset", "type"});
  type.Method("Clear", &ResourceCache::Clear);
}

}  // namespace kq
