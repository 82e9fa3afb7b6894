#include "core/scene/transform_helper.h"

#include "core/scene/game_object_helper.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/scene/rect_transform.h"

namespace kq {

Ref<Transform> TransformHelper::FindChildRecursive(const Ref<Transform>& transform, std::string_view name) {
  KQ_PATCHABLE(Ref<Transform>, transform, name);
  if (Ref<Transform> found = transform->Find(name)) return found;
  for (Transform* child : transform->Children()) {
    if (Ref<Transform> found = FindChildRecursive(child, name)) return found;
  }
  return nullptr;
}

Ref<Transform> TransformHelper::FindChildContainsNameRecursive(const Ref<Transform>& transform,
                                                               std::string_view name, bool active) {
  KQ_PATCHABLE(Ref<Transform>, transform, name, active);
  for (Transform* child : transform->Children()) {
    if (text::Contains(child->Name(), name) && (!active || child->Object().IsActive())) return child;
    if (Ref<Transform> found = FindChildContainsNameRecursive(child, name, active)) return found;
  }
  return nullptr;
}

void TransformHelper::IterateChildRecursive(const Ref<Transform>& transform,
                                            const Action<Ref<Transform>>& callback) {
  KQ_PATCHABLE(void, transform, callback);
  for (const Ref<Transform>& child : transform->CopyChildren()) {
    if (child) callback(child);
    if (child) IterateChildRecursive(child, callback);
  }
}

void TransformHelper::NormalizeLocal(const Ref<Transform>& transform) {
  KQ_PATCHABLE(void, transform);
  transform->SetLocalPosition(Vector3::Zero());
  transform->SetLocalScale(Vector3::One());
  transform->SetLocalRotation(Quaternion::Identity());
}

void TransformHelper::Normalize(const Ref<Transform>& transform, bool identifyLocalScale) {
  KQ_PATCHABLE(void, transform, identifyLocalScale);
  transform->SetPosition(Vector3::Zero());
  transform->SetRotation(Quaternion::Identity());
  if (identifyLocalScale) transform->SetLocalScale(Vector3::One());
}

void TransformHelper::DestroyAllChildren(const Ref<Transform>& transform, bool immediate) {
  KQ_PATCHABLE(void, transform, immediate);
  for (const Ref<Transform>& child : transform->CopyChildren()) {
    if (child) (immediate ? DestroyNow : Destroy)(child->Object());
  }
}

Ref<Component> TransformHelper::AddChildWithGameObject(const Class& type, const Ref<Transform>& transform,
                                                       const Ref<SceneObject>& go, int siblingIndex,
                                                       const std::string& goName) {
  KQ_PATCHABLE(Ref<Component>, type, transform, go, siblingIndex, goName);
  const Ref<Transform> child = go->GetTransform();
  child->SetParent(transform);
  child->SetLocalPosition(Vector3::Zero());
  if (const Ref<RectTransform> rectangle = child.As<RectTransform>())
    rectangle->SetSizeDelta(Vector2::Zero());
  child->SetLocalScale(Vector3::One());
  child->SetRotation(Quaternion::Identity());
  if (siblingIndex != -1) child->SetSiblingIndex(siblingIndex);
  if (!goName.empty()) go->SetName(goName);
  return GameObjectHelper::AcquireComponent(type, go);
}

Ref<Component> TransformHelper::AddChildWithPrefab(const Class& type, const Ref<Transform>& transform,
                                                   const Ref<SceneObject>& prefab, int siblingIndex,
                                                   const std::string& goName) {
  KQ_PATCHABLE(Ref<Component>, type, transform, prefab, siblingIndex, goName);
  if (!prefab) {
    Log::Error("预置不能为null！");
    return nullptr;
  }
  return AddChildWithGameObject(type, transform, Instantiate(*prefab), siblingIndex, goName);
}

KQ_DESCRIBE(TransformHelper) {
  using Self = TransformHelper;
  using AddChild = Ref<Component> (*)(const Class&, const Ref<Transform>&, const Ref<SceneObject>&, int,
                                      const std::string&);
  type.Method("FindChildRecursive", &Self::FindChildRecursive, {"transform", "name"}).Extension();
  type.Method("FindChildContainsNameRecursive", &Self::FindChildContainsNameRecursive,
              {"transform", "name", "active"})
      .Extension();
  type.Method("IterateChildRecursive", &Self::IterateChildRecursive, {"transform", "callback"}).Extension();
  type.Method("NormalizeLocal", &Self::NormalizeLocal, {"transform"}).Extension();
  type.Method("Normalize", &Self::Normalize, {"transform", {"identifyLocalScale", true}}).Extension();
  type.Method("DestroyAllChildren", &Self::DestroyAllChildren, {"transform", {"immediate", false}})
      .Extension();
  type.Method("AddChildWithGameObject", AddChild{Self::AddChildWithGameObject},
              {"type", "transform", "go", {"siblingIndex", -1}, {"goName", ""}})
      .Generic()
      .Extension();
  type.Method("AddChildWithPrefab", AddChild{Self::AddChildWithPrefab},
              {"type", "transform", "prefab", {"siblingIndex", -1}, {"goName", ""}})
      .Generic()
      .Extension();
}

}  // namespace kq
