#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/kq.h"
#include "engine/scene/component.h"

namespace kq {

/// Every asset that has been loaded, by its path as the caller wrote it and by the class asked for. Holding
/// them keeps them loaded.
class ResourceCache : public Component {
 public:
  /// A null type gives the first asset of the path; any other must be exactly the one it was added with.
  Ref<EngineObject> GetResource(std::string_view path, const Class* type) const;
  /// A null type stands for the asset's own class.
  void AddResource(std::string_view path, const Ref<EngineObject>& asset, const Class* type);
  void Clear();

 private:
  struct AssetTypePair {
    Ref<EngineObject> asset;
    const Class* type;
  };

  class AssetEntry {
   public:
    Ref<EngineObject> Get(const Class* type) const;
    void Add(const Ref<EngineObject>& asset, const Class* type);

   private:
    AssetTypePair _default{};
    /// The newest of each type.
    std::vector<AssetTypePair> _samePathAssets;
  };

  struct PathHash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  std::unordered_map<std::string, AssetEntry, PathHash, std::equal_to<>> _cache;
};

}  // namespace kq
