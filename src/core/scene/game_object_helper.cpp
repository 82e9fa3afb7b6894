#include "core/scene/game_object_helper.h"

#include "core/utils/kq_utils.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/scene.h"

namespace kq {
namespace {

template <class Owner>
void DescribeFor(ClassBuilder<GameObjectHelper>& type, const char* owner) {
  using Acquire = Ref<Component> (*)(const Class&, const Ref<Owner>&);
  using Remove = void (*)(const Class&, const Ref<Owner>&);
  type.Method("AcquireComponent", Acquire{GameObjectHelper::AcquireComponent}, {"type", owner})
      .Generic()
      .Extension();
  type.Method("DestroyComponent", Remove{GameObjectHelper::DestroyComponent}, {"type", owner})
      .Generic()
      .Extension();
}

}  // namespace

Ref<Component> GameObjectHelper::AcquireComponent(const Class& type, const Ref<SceneObject>& go) {
  KQ_PATCHABLE(Ref<Component>, type, go);
  return KQUtils::RequireComponent(type, go);
}

Ref<Component> GameObjectHelper::AcquireComponent(const Class& type, const Ref<Component>& component) {
  KQ_PATCHABLE(Ref<Component>, type, component);
  return AcquireComponent(type, component->Object());
}

void GameObjectHelper::DestroyComponent(const Class& type, const Ref<SceneObject>& go) {
  KQ_PATCHABLE(void, type, go);
  Destroy(go->GetComponent(type));
}

void GameObjectHelper::DestroyComponent(const Class& type, const Ref<Component>& component) {
  KQ_PATCHABLE(void, type, component);
  DestroyComponent(type, component->Object());
}

Ref<SceneObject> KQObjectFinder::FindObjectWithTag(Tag tag, std::string_view name) {
  KQ_PATCHABLE(Ref<SceneObject>, tag, name);
  for (const Ref<SceneObject>& object : Scenes::FindAllWithTag(EnumName(tag))) {
    if (object->Name() == name) return object;
  }
  return nullptr;
}

Ref<SceneObject> KQObjectFinder::FindBaseObject(std::string_view name) {
  KQ_PATCHABLE(Ref<SceneObject>, name);
  return FindObjectWithTag(Tag::BaseObject, name);
}

Ref<SceneObject> KQObjectFinder::FindMarkObject(std::string_view name) {
  KQ_PATCHABLE(Ref<SceneObject>, name);
  return FindObjectWithTag(Tag::MarkObject, name);
}

Ref<SceneObject> KQObjectFinder::FindChild(const Ref<SceneObject>& go, std::string_view name) {
  KQ_PATCHABLE(Ref<SceneObject>, go, name);
  const Ref<Transform> child = go->GetTransform().Find(name);
  return child ? &child->Object() : nullptr;
}

KQ_DESCRIBE(GameObjectHelper) {
  DescribeFor<SceneObject>(type, "go");
  DescribeFor<Component>(type, "component");
}

KQ_DESCRIBE(KQObjectFinder::Tag) {
  type.Values(
      {{"BaseObject", KQObjectFinder::Tag::BaseObject}, {"MarkObject", KQObjectFinder::Tag::MarkObject}});
}

KQ_DESCRIBE(KQObjectFinder) {
  type.Method("FindObjectWithTag", &KQObjectFinder::FindObjectWithTag, {"tag", "name"});
  type.Method("FindBaseObject", &KQObjectFinder::FindBaseObject, {"name"});
  type.Method("FindMarkObject", &KQObjectFinder::FindMarkObject, {"name"});
  type.Method("FindChild", &KQObjectFinder::FindChild, {"go", "name"});
}

KQ_DESCRIBE(KQSortingLayer) {
  type.Property("GachaEffect", &KQSortingLayer::GachaEffect);
  type.Property("Top", &KQSortingLayer::Top);
}

}  // namespace kq
