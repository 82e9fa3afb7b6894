#pragma once

#include <list>
#include <unordered_map>

#include "engine/base/event.h"
#include "engine/scene/scene_object.h"

namespace vexa {

/// A set of trees that are loaded and unloaded together. Destroying it unloads it.
class Scene final : public EngineObject {
 public:
  std::vector<Ref<SceneObject>> Roots() const { return {_roots.begin(), _roots.end()}; }

  /// Makes the objects roots of this scene. Those that were dormant wake, together.
  void Adopt(std::span<const Ref<SceneObject>> objects);
  void Adopt(SceneObject& object);

 private:
  friend class SceneObject;
  friend class Scenes;
  friend class Transform;

  explicit Scene(std::string name) { SetName(std::move(name)); }

  void Teardown() override;
  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);

  std::list<SceneObject*> _roots;
  std::unordered_map<const SceneObject*, std::list<SceneObject*>::iterator> _places;
};

enum class SceneMode {
  /// Ends every other scene, and becomes the active one.
  Single,
  Additive,
};

/// The open scenes, and searches through them. Loading one by name is SceneLoader's job (engine/assets).
class Scenes {
 public:
  /// Where new roots go. An unnamed scene is opened when there is none.
  static Scene& Active();
  /// Holds what is kept across loads.
  static Scene& Persistent();
  static Ref<Scene> Named(std::string_view name);

  /// Opens a scene with these dormant roots, wakes them and raises Opened.
  static Ref<Scene> Open(std::string name, SceneMode mode, std::span<const Ref<SceneObject>> roots = {});
  static Event<Ref<Scene>>& Opened();

  /// The first active object of that name, or at that path ("Panel/Title"). A leading slash means a root.
  static Ref<SceneObject> Find(std::string_view path);
  static Ref<SceneObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

  template <class T>
  static Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    T* found = nullptr;
    Walk(inactive, [&](SceneObject& each) { return !(found = each.FindComponent<T>()); });
    return found;
  }
  template <class T>
  static std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> found;
    Walk(inactive, [&](SceneObject& each) {
      for (Ref<T>& component : each.GetComponents<T>()) found.push_back(std::move(component));
      return true;
    });
    return found;
  }

  /// SceneObject::Walk over every open scene in the order of opening, and the persistent objects last.
  static void Walk(Inactive inactive, const std::function<bool(SceneObject&)>& visit);

  /// Differs from an earlier reading if any object has since changed its parent, its place among its
  /// siblings, its layer, its components or whether it is active. For those who cache a walk of the tree.
  static std::uint64_t StructureVersion() { return _structureVersion; }
  static void NoteStructureChange() { ++_structureVersion; }

  /// The persistent objects too.
  static void DestroyEverything();

 private:
  static inline std::uint64_t _structureVersion = 1;
};

}  // namespace vexa
