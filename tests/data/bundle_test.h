#pragma once

#include <map>

#include "data/resources/kq_resources.h"
#include "engine/assets/asset_bundle.h"
#include "support/engine_test.h"

namespace kq {

class BundleTest : public EngineTest {
 protected:
  /// The entries are by their path below the root of the hot resources.
  void WriteBundle(const std::string& name, const std::map<std::string, std::string>& entries,
                   const std::string& folder = "data") {
    std::map<std::string, Bytes> packed;
    for (const auto& [path, content] : entries) packed["Assets/ResourcesHot/" + path] = ToBytes(content);
    WriteFile(folder + "/KQAssetBundles/" + name, AsText(AssetBundle::Pack(packed)));
  }

  static std::string TextOf(const Ref<EngineObject>& asset) {
    return asset ? std::string(asset.As<TextAsset>()->Text()) : "null";
  }
};

}  // namespace kq
