#pragma once

#include <map>
#include <set>

#include "engine/assets/field_reader.h"
#include "engine/scene/scene_object.h"

namespace vexa {

/// Builds dormant trees from the YAML of a template or a scene (see docs/templates.md).
///
/// All objects and components are made first and their fields set afterwards, so references may point
/// anywhere in the document. After a mistake nothing of it is left.
class TreeReader final : private FieldReader {
 public:
  static Ref<SceneObject> ReadTemplate(const YamlNode& document, AssetSource& source);
  static std::vector<Ref<SceneObject>> ReadScene(const YamlNode& document, AssetSource& source);

 private:
  /// A map whose fields are still to be set.
  struct Pending {
    const YamlNode* fields;
    Ref<EngineObject> target;
    Ref<SceneObject> object;
  };

  explicit TreeReader(AssetSource& source) : FieldReader(&source) {}

  void AddRoot(const YamlNode& node, const Ref<SceneObject>& root);
  void Build(const YamlNode& node, SceneObject& object);
  void CopyTemplate(const YamlNode& path, SceneObject& object);
  void BuildComponent(const YamlNode& node, SceneObject& object);
  void BuildChild(const YamlNode& node, SceneObject& parent);
  void Finish();

  SceneObject& FindObject(const YamlNode& node, std::string_view path) const;
  Ref<EngineObject> ResolveInner(const YamlNode& node, const Class& wanted) override;
  void ReadWires(const YamlNode& node, Instance object) override;
  void ReadWire(const YamlNode& node, const std::string& source, Component& component);

  std::vector<Ref<SceneObject>> _roots;
  std::vector<Pending> _pending;
  std::map<std::string, Ref<SceneObject>, std::less<>> _ids;
  /// What the document itself has spoken of; the rest came from a nested template and may be overridden once.
  std::set<ObjectId> _claimed;
  /// The object whose fields are being read.
  Ref<SceneObject> _current;
};

}  // namespace vexa
