#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/transform.h"

namespace vexa {

class Any;
class RectTransform;
class Scene;

/// Whether a search also looks at inactive objects.
enum class Inactive { Skip, Include };

/// A node of a scene: a transform, and the components that give it behaviour.
///
/// An object that is in no scene is dormant: it is never active and none of its hooks run. Templates are
/// such trees, and so is whatever is still being built.
class SceneObject : public EngineObject {
 public:
  /// A root of the active scene.
  static Ref<SceneObject> Create(std::string name = {});
  /// The last child of `parent`, on its layer, with a RectTransform if the parent has one.
  static Ref<SceneObject> Create(std::string name, Transform& parent);
  static Ref<SceneObject> CreateDormant(std::string name = {});

  Transform& GetTransform() const { return *static_cast<Transform*>(_components.front()); }
  /// Turns the transform into one if it is not yet.
  RectTransform& RequireRectTransform();

  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int Layer() const { return _layer; }
  /// Throws an ArgumentError outside 0 to 31.
  void SetLayer(int layer);

  /// The object's own switch.
  bool ActiveSelf() const { return _activeSelf; }
  void SetActive(bool active);
  /// It is in a scene, and it and everything above it is switched on.
  bool IsActive() const { return _active; }

  /// Missing while the object is dormant.
  Ref<Scene> GetScene() const;
  /// Lets the whole tree that this object is in survive the loading of scenes.
  void KeepAcrossLoads();

  /// On an active object, OnWake and OnEnable have run when this returns.
  template <std::derived_from<Component> T>
  Ref<T> AddComponent() {
    if constexpr (std::is_same_v<T, RectTransform>) {
      return RequireRectTransform();
    } else {
      RequireAlive();
      Ref<T> component = new T();
      Adopt(*component);
      return component;
    }
  }
  /// Throws an ArgumentError for a class that is no component or cannot be created.
  Ref<Component> AddComponent(const Class& type);

  template <class T>
  Ref<T> GetComponent() const {
    return FindComponent<T>();
  }
  Ref<Component> GetComponent(const Class& type) const;

  template <class T>
  Ref<T> GetOrAddComponent() {
    T* found = FindComponent<T>();
    return found ? Ref<T>(found) : AddComponent<T>();
  }

  /// Like GetComponent, but T may also be an interface. The pointer is good for this frame.
  template <class T>
  T* FindComponent() const {
    for (Component* component : _components) {
      if (T* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    Collect(found);
    return found;
  }

  /// These search the object itself and then its descendants, depth first. Inactive::Skip leaves out the
  /// descendants that are switched off, with all below them.
  template <class T>
  Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    T* found = nullptr;
    Walk(inactive, [&](const SceneObject& each) { return !(found = each.FindComponent<T>()); });
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<Ref<T>> found;
    Walk(inactive, [&](const SceneObject& each) {
      each.Collect(found);
      return true;
    });
    return found;
  }

  /// The nearest at or above this object, active or not.
  template <class T>
  Ref<T> GetComponentInParent() const {
    for (const Transform* at = &GetTransform(); at; at = at->_parent) {
      if (T* found = at->Object().FindComponent<T>()) return found;
    }
    return nullptr;
  }

  /// The transform first. Valid until the components change: do not run callbacks while walking it.
  std::span<Component* const> Components() const { return _components; }

  /// Visits the components that are there now. The visitor may add and destroy components.
  template <class F>
  void ForEachComponent(F visit) {
    const std::uint32_t last = _componentsAdded;
    for (std::uint32_t next = 0; Component* component = ComponentFrom(next, last);) {
      next = component->_ordinal + 1;
      visit(*component);
    }
  }

  /// Visits this object and its descendants, parents first, until `visit` gives false. It must not change the
  /// tree.
  template <class F>
  bool Walk(Inactive inactive, F&& visit) const {
    if (!visit(const_cast<SceneObject&>(*this))) return false;
    for (const Transform* child : GetTransform().Children()) {
      const SceneObject& object = child->Object();
      if ((inactive == Inactive::Include || object._activeSelf) && !object.Walk(inactive, visit))
        return false;
    }
    return true;
  }

  /// Calls the described method of that name on each component that has one which takes the arguments,
  /// or takes none. Returns how many were called: none on an inactive object. What they throw is logged.
  int Send(std::string_view method, std::span<const Any> arguments);
  int Send(std::string_view method);

 protected:
  explicit SceneObject(std::string name);

  void Teardown() override;

 private:
  friend class Component;
  friend class Scene;
  friend class Transform;

  template <class T>
  void Collect(std::vector<Ref<T>>& found) const {
    for (Component* component : _components) {
      if (T* match = dynamic_cast<T*>(component)) found.emplace_back(match);
    }
  }

  Component* ComponentFrom(std::uint32_t first, std::uint32_t last) const;
  void RequireAlive() const;
  void Adopt(Component& component);
  void Forget(Component& component);
  bool ComponentsGone() const { return _components.size() == 1 && GetTransform()._finished; }

  /// Puts the tree into `scene`, as one of its roots if it has no parent. Runs no hooks.
  void JoinScene(Scene* scene);
  /// Brings IsActive up to date in this tree, and appends the objects for which it changed.
  void UpdateActive(std::vector<SceneObject*>& changed);
  static void RunActivationHooks(std::span<SceneObject* const> changed);
  void RefreshActive();

  std::vector<Component*> _components;
  std::uint32_t _componentsAdded = 0;
  Scene* _scene = nullptr;
  std::string _tag;
  int _layer = 0;
  bool _activeSelf = true;
  bool _active = false;
};

/// Copies a template or any other tree, fields and wires included; references within the tree lead to the
/// copy. It becomes a child of `parent` with the same local place, or a root of the active scene, and then
/// wakes.
Ref<SceneObject> Instantiate(const SceneObject& original, const Ref<Transform>& parent = nullptr);
Ref<SceneObject> Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation);

/// Creates a root that survives scene loads, with one T on it: the home of a singleton.
template <std::derived_from<Component> T>
Ref<T> CreatePersistent(std::string name) {
  const Ref<SceneObject> object = SceneObject::Create(std::move(name));
  object->KeepAcrossLoads();
  return object->AddComponent<T>();
}

}  // namespace vexa
