#include "engine/assets/asset.h"

#include <filesystem>
#include <map>

#include "engine/assets/field_reader.h"
#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/work_queue.h"
#include "engine/scene/copier.h"

namespace vexa {
namespace {

struct Importers : std::map<std::string, Importer::Function> {};

Ref<EngineObject> ImportText(Import& import) {
  return Make<TextAsset>(std::move(import.content));
}

/// A template is in use while anything outside it names any of its objects or components. Telling that
/// from the references inside it would take a walk of every field, so those keep it loaded as well.
bool IsUnused(const EngineObject& object) {
  const auto* tree = dynamic_cast<const Template*>(&object);
  if (!tree) return object.HolderCount() == 0 && dynamic_cast<const Asset*>(&object);
  return tree->Walk(Inactive::Include, [](const SceneObject& each) {
    const auto isHeld = [](const Component* component) { return component->HolderCount() != 0; };
    return each.HolderCount() == 0 &&
           std::none_of(each.Components().begin(), each.Components().end(), isHeld);
  });
}

const Importer anyAsset({".asset"}, Importer::Fields<Asset>);

}  // namespace

std::string_view TextAsset::Text() const {
  const std::string_view text = AsText(_bytes);
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

void UnloadUnusedAssets() {
  // What a destroyed asset refers to is let go when its memory is freed, at the end of the frame.
  bool foundAny = false;
  Objects::ForEach([&](EngineObject& object) {
    if (!IsUnused(object)) return;
    DestroyNow(object);
    foundAny = true;
  });
  if (foundAny) WorkQueue::Post(&UnloadUnusedAssets);
}

Importer::Importer(std::initializer_list<const char*> extensions, Function function) {
  for (const char* extension : extensions) Immortal<Importers>()[extension] = function;
}

Importer::Function Importer::For(std::string_view path) {
  const Importers& importers = Immortal<Importers>();
  const auto found = importers.find(text::Lower(std::filesystem::path(path).extension().string()));
  return found == importers.end() ? ImportText : found->second;
}

Ref<EngineObject> Importer::ReadAsset(Import& import, const std::type_info& type) {
  const YamlNode root = YamlNode::Parse(AsText(import.content), import.file);
  if (!root.IsMap()) throw root.Mistake("expected keys with values");
  FieldReader reader(&import.source);
  Ref<EngineObject> asset = reader.ReadObject(root, Registry::Require(type));
  reader.Keep();
  return asset;
}

VEXA_DESCRIBE(Asset) {
  type.Base<EngineObject>();
  type.Method("Copy", OnObject([](Asset& self) { return Copier::CopyAsset(self); }));
  type.Method("UnloadUnused", &UnloadUnusedAssets);
}

VEXA_DESCRIBE(TextAsset) {
  type.Base<Asset>();
  type.Property("bytes", &TextAsset::GetBytes);
  type.Property("text", &TextAsset::Text);
}

VEXA_DESCRIBE(Template) {
  type.Base<SceneObject>();
}

}  // namespace vexa
