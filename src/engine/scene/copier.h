#pragma once

#include <unordered_map>

#include "engine/base/registry/any.h"
#include "engine/scene/scene_object.h"

namespace vexa {

/// A component that has this interface hears when its fields are about to be read, and when they have all
/// been set.
class SerializationListener {
 public:
  virtual ~SerializationListener() = default;

  virtual void OnBeforeSerialize() = 0;
  virtual void OnAfterDeserialize() = 0;

  /// Tell those of a tree. What they throw is logged.
  static void BeforeReading(const SceneObject& root);
  static void AfterSetting(const SceneObject& root);
};

/// Copies objects by their described fields. References among what one copier copies lead to the copies.
class Copier {
 public:
  /// Gives the bare, dormant `copy` everything that `original` has. Throws an Error, after which `copy`
  /// should be destroyed, for a component whose class is not described.
  static void CopyTree(const SceneObject& original, SceneObject& copy);

  /// A new asset with the name and fields of `original`.
  static Ref<EngineObject> CopyAsset(EngineObject& original);

 private:
  void CopyStructure(const SceneObject& original, SceneObject& copy);
  void CopyFields(Instance from, Instance to);
  void CopyWires(const Component& from, Component& to);
  /// Points the references in a value at the copies, and gives it its own shared objects.
  void Redirect(Any& value);

  std::vector<std::pair<EngineObject*, EngineObject*>> _pairs;
  std::unordered_map<ObjectId, EngineObject*> _copies;
  /// Shared objects, by the address of the original: what was one object stays one.
  std::unordered_map<const void*, std::shared_ptr<void>> _sharedCopies;
};

}  // namespace vexa
