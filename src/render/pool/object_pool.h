#pragma once

#include <unordered_map>

#include "core/kq.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"

namespace kq {

/// The switched-off copies of one template, handed out again first in, first out.
class ObjectPool final : public Component {
 public:
  int Count() const;

  void PreInstantiate(int count);
  /// A copy that is used again gets its wake and start hooks again.
  Ref<SceneObject> Instantiate(Vector3 position, Quaternion rotation);
  void Recycle(const Ref<SceneObject>& obj);
  /// The pool is of no use afterwards.
  void DestroyAll();

  Ref<SceneObject> Prefab;

 private:
  std::vector<Ref<SceneObject>> _pool;
};

/// Keeps a pool for each template, for as long as the scene lasts.
class ObjectPoolManager final : public Component {
 public:
  static Ref<SceneObject> CreatePooled(const Ref<SceneObject>& prefab, Vector3 position, Quaternion rotation);
  /// Far out of sight.
  static Ref<SceneObject> CreatePooled(const Ref<SceneObject>& prefab);
  static void PreCreate(const Ref<SceneObject>& prefab, int count = 1);

  /// Gives the object back to its pool, or destroys it if it came from none.
  static void DestroyPooled(const Ref<SceneObject>& obj);
  static RoutineHandle DestroyPooled(const Ref<SceneObject>& obj, float delay);

  /// Lists the pools on the screen.
  bool debug = false;
  Rect debugGuiRect{5, 20, 600, 400};

 private:
  void OnWake() override;
  void OnDestroy() override;

  void ShowListing();

  static ObjectPoolManager& Instance();
  /// Logs an error for a missing template.
  Ref<ObjectPool> PoolOf(const Ref<SceneObject>& prefab);
  static Routine DestroyLater(Ref<SceneObject> obj, float delay);

  static inline Ref<ObjectPoolManager> _instance;
  OrderedMap<ObjectId, Ref<ObjectPool>> _prefab2pool;
  std::unordered_map<ObjectId, Ref<ObjectPool>> _instance2pool;
};

}  // namespace kq
