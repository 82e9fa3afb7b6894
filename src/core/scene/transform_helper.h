#pragma once

#include <string>
#include <string_view>

#include "core/kq.h"
#include "engine/base/registry/registry.h"
#include "engine/scene/scene_object.h"

namespace kq {

/// Everyday work on the tree below a transform. No search returns the transform itself.
class TransformHelper {
 public:
  TransformHelper() = delete;

  /// A name or a path. A direct child wins; after that, the first branch that has a match.
  static Ref<Transform> FindChildRecursive(const Ref<Transform>& transform, std::string_view name);
  /// Depth first.
  static Ref<Transform> FindChildContainsNameRecursive(const Ref<Transform>& transform, std::string_view name,
                                                       bool active);
  /// Depth first. The callback may change the tree.
  static void IterateChildRecursive(const Ref<Transform>& transform, const Action<Ref<Transform>>& callback);

  static void NormalizeLocal(const Ref<Transform>& transform);
  /// Resets the position and the rotation in the world.
  static void Normalize(const Ref<Transform>& transform, bool identifyLocalScale = true);
  static void DestroyAllChildren(const Ref<Transform>& transform, bool immediate = false);

  /// Puts the object at the transform's origin, unscaled and upright in the world, and returns its
  /// component of that class, which is added if need be.
  static Ref<Component> AddChildWithGameObject(const Class& type, const Ref<Transform>& transform,
                                               const Ref<SceneObject>& go, int siblingIndex = -1,
                                               const std::string& goName = {});
  /// The same with a copy of a template. A missing template is logged and gives nothing.
  static Ref<Component> AddChildWithPrefab(const Class& type, const Ref<Transform>& transform,
                                           const Ref<SceneObject>& prefab, int siblingIndex = -1,
                                           const std::string& goName = {});

  template <class T>
  static Ref<T> AddChildWithGameObject(const Ref<Transform>& transform, const Ref<SceneObject>& go,
                                       int siblingIndex = -1, const std::string& goName = {}) {
    return AddChildWithGameObject(ClassOf<T>(), transform, go, siblingIndex, goName).template As<T>();
  }
  template <class T>
  static Ref<T> AddChildWithPrefab(const Ref<Transform>& transform, const Ref<SceneObject>& prefab,
                                   int siblingIndex = -1, const std::string& goName = {}) {
    return AddChildWithPrefab(ClassOf<T>(), transform, prefab, siblingIndex, goName).template As<T>();
  }
};

}  // namespace kq
