/*
 * Loads the sorting and object layer names from one built-in YAML resource and answers lookups by
 * name. Both classes read the same Immortal<LayerNames>() object, and the blocks at the end
 * describe the lookups to the registry.
 */
#include "engine/gfx/layers.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/field_reader.h"
#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

struct LayerNames {
  LayerNames() {
    Guarded([this] {
      AssetSource& source = BuiltinResources();
      const YamlNode file = YamlNode::Parse(AsText(source.Read(kFile)), source.Locate(kFile));
      // Both keys go through Require, and the sorting layers are filled before the object layers
      // are looked at.
      sorting = FieldReader().Read<std::vector<std::string>>(file.Require("sortingLayers"));
      objects = FieldReader().Read<std::map<std::string, int>>(file.Require("objectLayers"));
    });
  }

  static constexpr char kFile[] = "Layers.yaml";

  std::vector<std::string> sorting;
  std::map<std::string, int> objects;
};

}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
  return Immortal<LayerNames>().sorting;
}

int SortingLayers::RankOf(std::string_view name) {
  const std::vector<std::string>& names = Names();
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return 0;
  // The position counts from "Default", not from the start: in the list Back, Default, Front the
  // ranks are -1, 0 and 1.
  return static_cast<int>(found - std::find(names.begin(), names.end(), "Default"));
}

int ObjectLayers::Named(std::string_view name) {
  const std::map<std::string, int>& layers = Immortal<LayerNames>().objects;
  const auto found = layers.find(std::string(name));
  return found == layers.end() ? -1 : found->second;
}

VEXA_DESCRIBE(SortingLayers) {
  type.Property("names", &SortingLayers::Names);
  type.Method("RankOf", &SortingLayers::RankOf, {"name"});
}

VEXA_DESCRIBE(ObjectLayers) {
  type.Method("Named", &ObjectLayers::Named, {"name"});
}

}  // namespace vexa
