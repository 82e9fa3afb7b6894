// The YAML of templates and scenes, read into dormant trees as a bundle's are: every class of every layer
// may be named. The first byte says whether the rest is a template or a scene.
#include "engine/assets/asset_bundle.h"
#include "engine/assets/tree_reader.h"
#include "engine/assets/yaml.h"
#include "engine/platform/files.h"
#include "fuzz/fuzz.h"

namespace {

using namespace vexa;

/// Where the trees look up what they name: a bundle of one asset.
AssetBundle& Source() {
  static const Ref<AssetBundle> bundle = [] {
    const std::string file = kq::fuzz::DataFolder() + "/source.bundle";
    files::Write(file, AssetBundle::Pack({{"Data/empty.asset", ToBytes(std::string_view("{}"))}}));
    return AssetBundle::Open(file);
  }();
  return *bundle;
}

/// Scene objects and components: those of the trees, and those of the templates that they copy.
int LivingParts() {
  int count = 0;
  Objects::ForEach([&](EngineObject& object) {
    count += dynamic_cast<SceneObject*>(&object) || dynamic_cast<Component*>(&object);
  });
  return count;
}

/// Reads the tree, and destroys it.
void Read(const YamlNode& document, bool scene) {
  try {
    if (scene) {
      for (const Ref<SceneObject>& root : TreeReader::ReadScene(document, Source())) DestroyNow(root);
    } else {
      DestroyNow(TreeReader::ReadTemplate(document, Source()));
    }
  } catch (const Error&) {
  }
  Objects::DestroyDoomed();
}

}  // namespace

KQ_FUZZER(FuzzTemplate) {
  if (input.empty()) return;
  const bool scene = input[0] & 1;
  YamlNode document;
  try {
    document = YamlNode::Parse(AsText(input.subspan(1)), "fuzzed");
  } catch (const FileError&) {
    return;
  }
  // The first reading loads the templates that the tree copies, which then stay loaded as assets do.
  Read(document, scene);
  const int before = LivingParts();
  Read(document, scene);
  // A tree that was read and destroyed, or refused, leaves nothing behind.
  KQ_FUZZ_REQUIRE(LivingParts() == before);
}
