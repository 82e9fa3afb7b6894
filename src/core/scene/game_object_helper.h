#pragma once

#include <string_view>

#include "core/kq.h"
#include "engine/base/registry/registry.h"
#include "engine/scene/scene_object.h"

namespace kq {

/// Where these take a component, its object is meant.
class GameObjectHelper {
 public:
  GameObjectHelper() = delete;

  /// The object's component of that class, which is added if there is none.
  static Ref<Component> AcquireComponent(const Class& type, const Ref<SceneObject>& go);
  static Ref<Component> AcquireComponent(const Class& type, const Ref<Component>& component);
  template <class T, class Owner>
  static Ref<T> AcquireComponent(const Ref<Owner>& owner) {
    return AcquireComponent(ClassOf<T>(), owner).template As<T>();
  }

  /// Destroys the object's component of that class, if it has one, later in this frame.
  static void DestroyComponent(const Class& type, const Ref<SceneObject>& go);
  static void DestroyComponent(const Class& type, const Ref<Component>& component);
  template <class T, class Owner>
  static void DestroyComponent(const Ref<Owner>& owner) {
    DestroyComponent(ClassOf<T>(), owner);
  }
};

class KQObjectFinder {
 public:
  /// Each name is a tag of scene objects.
  enum class Tag { BaseObject, MarkObject };

  KQObjectFinder() = delete;

  /// The first active object with that tag and exactly that name.
  static Ref<SceneObject> FindObjectWithTag(Tag tag, std::string_view name);
  static Ref<SceneObject> FindBaseObject(std::string_view name);
  static Ref<SceneObject> FindMarkObject(std::string_view name);
  /// A child by name, or a descendant by path.
  static Ref<SceneObject> FindChild(const Ref<SceneObject>& go, std::string_view name);
};

/// The names of sorting layers.
class KQSortingLayer {
 public:
  KQSortingLayer() = delete;

  static constexpr const char* GachaEffect = "GachaEffect";
  static constexpr const char* Top = "Top";
};

}  // namespace kq
