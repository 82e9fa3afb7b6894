/*
 * Builds, switches and destroys the objects of the scene tree together with their components. An
 * object starts with a Transform at the front of its component list and stays dormant until it
 * belongs to a scene. A change of activity takes two steps: UpdateActive sets the flags down the
 * tree and lists the objects that changed, then RunActivationHooks lets their components react.
 * Teardown switches the object off, ends its children and then its components, with the transform
 * last.
 */
#include "engine/scene/scene_object.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"
#include "engine/scene/hooks.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace vexa {

SceneObject::SceneObject(std::string name) {
  SetName(std::move(name));
  // Put in place without Adopt, so it draws no number from _componentsAdded and is not woken here.
  _components.push_back(new Transform());
  _components.front()->_object = this;
}

Ref<SceneObject> SceneObject::CreateDormant(std::string name) {
  return new SceneObject(std::move(name));
}

Ref<SceneObject> SceneObject::Create(std::string name) {
  Ref<SceneObject> object = CreateDormant(std::move(name));
  Scenes::Active().Adopt(*object);
  return object;
}

Ref<SceneObject> SceneObject::Create(std::string name, Transform& parent) {
  parent.Object().RequireAlive();
  Ref<SceneObject> object = CreateDormant(std::move(name));
  object->_layer = parent.Object()._layer;
  // The transform is exchanged before it is attached, so the child enters its parent's list with
  // the one it keeps.
  if (dynamic_cast<RectTransform*>(&parent)) object->RequireRectTransform();
  object->GetTransform().SetParent(parent, false);
  return object;
}

RectTransform& SceneObject::RequireRectTransform() {
  Transform& plain = GetTransform();
  if (auto* rect = dynamic_cast<RectTransform*>(&plain)) return *rect;
  RequireAlive();

  auto& rect = *new RectTransform();
  rect._object = this;
  rect._parent = plain._parent;
  rect._children = plain._children;
  rect._rotation = plain._rotation;
  rect._scale = plain._scale;
  // Rotation and scale are plain copies, but the position goes through the overridden setter,
  // after the parent is set, because a rectangle's place is kept relative to anchors in its
  // parent.
  rect.SetLocalPosition(plain._position);
  plain.Moved();
  // Takes over the same slot, so the order of siblings stays. A root needs no such step, because a
  // scene lists its roots as objects, not transforms.
  if (rect._parent) rect._parent->_children[plain.SiblingIndex()] = &rect;
  for (Transform* child : rect._children) child->_parent = &rect;
  // The old transform must let go of the children before it ends, as they now belong to the new
  // one.
  plain._children.clear();
  plain.Finish();
  _components.front() = &rect;
  rect.Supersede(plain);

  Scenes::NoteStructureChange();
  rect.WakeIfDue();
  rect.Refresh();
  for (std::size_t i = 0; i < rect._children.size(); ++i) rect._children[i]->FollowParent();
  return rect;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentError(fmt::format("layer {} is not between 0 and 31", layer));
  // Setting the same layer again leaves the structure version alone, so cached walks stay usable.
  // Children keep their own layers.
  if (std::exchange(_layer, layer) != layer) Scenes::NoteStructureChange();
}

void SceneObject::SetActive(bool active) {
  // Under an inactive parent only the object's own setting changes; RefreshActive then finds
  // nothing to report and no hooks run.
  if (std::exchange(_activeSelf, active) != active) RefreshActive();
}

Ref<Scene> SceneObject::GetScene() const {
  return _scene;
}

void SceneObject::KeepAcrossLoads() {
  // Moves the whole tree, from its root down. An object without a scene is left alone, since
  // adopting it would wake it.
  if (_scene) Scenes::Persistent().Adopt(GetTransform().Root().Object());
}

// Does not touch the root list of the former scene; Scene::Adopt detaches the object before it
// calls this.
void SceneObject::JoinScene(Scene* scene) {
  Walk(Inactive::Include, [&](SceneObject& each) {
    each._scene = scene;
    return true;
  });
  if (scene && !GetTransform()._parent) scene->AddRoot(*this);
  Scenes::NoteStructureChange();
}

void SceneObject::UpdateActive(std::vector<SceneObject*>& changed) {
  const Transform* parent = GetTransform()._parent;
  const bool active = _activeSelf && !IsDying() && (parent ? parent->Object()._active : _scene != nullptr);
  // Children depend on this object only through _active, so the descent ends where that is
  // unchanged. When a parent goes inactive, an active child is listed after it, while a child that
  // was already off is not listed, nor is anything below it.
  if (std::exchange(_active, active) == active) return;
  changed.push_back(this);
  for (Transform* child : GetTransform().Children()) child->Object().UpdateActive(changed);
}

void SceneObject::RunActivationHooks(std::span<SceneObject* const> changed) {
  // A hook may switch or destroy any of these, so each step looks at the state of that moment.
  Scenes::NoteStructureChange();
  // Two passes, so that every component in the batch has had its chance to wake before the first
  // one is refreshed. Hooks in the second pass can thus rely on the others.
  for (SceneObject* object : changed) {
    object->ForEachComponent([&](Component& component) {
      if (!object->_active) component.StopRoutines();
      component.WakeIfDue();
    });
  }
  for (SceneObject* object : changed)
    object->ForEachComponent([](Component& component) { component.Refresh(); });
}

void SceneObject::RefreshActive() {
  // The list's memory is used again; a call from within a hook finds it taken and makes its own.
  static auto& spare = *new std::vector<SceneObject*>();
  std::vector<SceneObject*> changed = std::move(spare);
  // The list still holds the objects of the last call, which may be gone by now.
  changed.clear();
  UpdateActive(changed);
  if (!changed.empty()) RunActivationHooks(changed);
  spare = std::move(changed);
}

Component* SceneObject::ComponentFrom(std::uint32_t first, std::uint32_t last) const {
  for (Component* component : _components) {
    // Relies on rising ordinals, which hold because Adopt appends with the next number and removal
    // closes the gap without renumbering. With 1, 3 and 4 present, the range 2 to 3 gives 3, while
    // 2 to 2 meets 3 first and gives null.
    if (component->_ordinal >= first) return component->_ordinal <= last ? component : nullptr;
  }
  return nullptr;
}

void SceneObject::RequireAlive() const {
  if (IsDying()) throw MissingObjectError(fmt::format("\"{}\" is being destroyed", Name()));
}

void SceneObject::Adopt(Component& component) {
  // The component is fully registered before it wakes, so its hooks can reach the object and find
  // the component on it.
  component._object = this;
  component._ordinal = ++_componentsAdded;
  _components.push_back(&component);
  Scenes::NoteStructureChange();
  component.WakeIfDue();
  component.Refresh();
}

void SceneObject::Forget(Component& component) {
  // The transform keeps its place, so that code still running on a destroyed object finds one.
  if (&component != _components.front()) std::erase(_components, &component);
  Scenes::NoteStructureChange();
}

Ref<Component> SceneObject::AddComponent(const Class& type) {
  // The one transform is exchanged instead of a second being added. If it is a RectTransform
  // already, that one is returned.
  if (&type == &ClassOf<RectTransform>()) return RequireRectTransform();
  if (!type.IsA(ClassOf<Component>()) || !type.createEngine) {
    throw ArgumentError(fmt::format("{} cannot be added as a component", type.FullName()));
  }
  RequireAlive();
  Ref<Component> component = static_cast<Component*>(type.createEngine());
  Adopt(*component);
  // Hooks run by Adopt may already have destroyed the component, so the caller should expect a
  // null Ref.
  return component;
}

// The earliest match wins, derived classes included. Asking for Component itself gives the
// transform, which stands at the front.
Ref<Component> SceneObject::GetComponent(const Class& type) const {
  for (Component* component : _components) {
    if (component->GetClass().IsA(type)) return component;
  }
  return nullptr;
}

int SceneObject::Send(std::string_view method, std::span<const Any> arguments) {
  int receivers = 0;
  ForEachComponent([&](Component& component) {
    // Tested for each component, because an earlier handler may have switched the object off.
    if (!_active) return;
    std::vector<Any> passed(arguments.begin(), arguments.end());
    const Method* handler = component.GetClass().FindMethod(method, passed);
    // A handler that takes no arguments will do as well: sending "Hit" with 5 looks for a Hit that
    // accepts 5, then for a plain Hit. Each component gets its own copy of the arguments, so
    // clearing it here does not affect the next.
    if (!handler) {
      passed.clear();
      handler = component.GetClass().FindMethod(method, passed);
    }
    if (!handler) return;
    // Counted before the call, so a handler that fails is still a receiver, and the remaining
    // components still get theirs.
    ++receivers;
    Guarded([&] { handler->Call(component, passed); });
  });
  return receivers;
}

int SceneObject::Send(std::string_view method) {
  return Send(method, {});
}

void SceneObject::Teardown() {
  // UpdateActive takes a dying object as inactive, so this switches off the whole tree and stops
  // its routines while children and components are still in place.
  RefreshActive();
  ForEachComponent([](Component& component) { component.Finish(); });

  Transform& transform = GetTransform();
  // Works on a copy of Refs, since destroying one child may destroy or move others. Those that are
  // gone or have a new parent by their turn are passed over.
  for (const Ref<Transform>& child : transform.CopyChildren()) {
    if (child && child->_parent == &transform) DestroyNow(child->Object());
  }
  // What is left began to die earlier, further up the stack, and must not come back to this object.
  for (Transform* child : std::exchange(transform._children, {})) child->_parent = nullptr;

  // Goes from the newest component to the oldest and leaves the transform at the front. Popping
  // before destroying makes the loop end.
  while (_components.size() > 1) {
    Component& component = *_components.back();
    _components.pop_back();
    DestroyNow(component);
  }
  // Read before Detach, because the parent is told last, when this object has left the tree.
  Transform* parent = transform._parent;
  transform.Detach();
  _scene = nullptr;
  DestroyNow(transform);
  if (parent) Hooks::Notify(parent->Object(), &Component::OnChildrenChanged);
}

namespace {

std::vector<Ref<Component>> OfClass(const Class& type, std::vector<Ref<Component>> components) {
  std::erase_if(components, [&](const Ref<Component>& each) { return !each->GetClass().IsA(type); });
  return components;
}

// The class is known only at run time, so this gathers every component and lets OfClass drop those
// of other classes.
std::vector<Ref<Component>> InChildren(SceneObject& self, const Class& type, bool includeInactive) {
  return OfClass(
      type, self.GetComponentsInChildren<Component>(includeInactive ? Inactive::Include : Inactive::Skip));
}

Ref<Component> FirstInChildren(SceneObject& self, const Class& type, bool includeInactive) {
  const std::vector<Ref<Component>> found = InChildren(self, type, includeInactive);
  return found.empty() ? nullptr : found.front();
}

// Starts with the object itself and climbs until a match or the root. Inactive objects on the way
// count too.
Ref<Component> InParent(SceneObject& self, const Class& type) {
  Ref<Component> found = self.GetComponent(type);
  const Ref<Transform> parent = self.GetTransform().Parent();
  return found || !parent ? found : InParent(parent->Object(), type);
}

}  // namespace

VEXA_DESCRIBE(SceneObject) {
  type.Base<EngineObject>();
  type.Factory(Overload<std::string>(&SceneObject::Create), {{"name", ""}});
  type.Factory(Overload<std::string, Transform&>(&SceneObject::Create), {"name", "parent"});
  type.Field("tag", &SceneObject::Tag, &SceneObject::SetTag);
  type.Field("layer", &SceneObject::Layer, &SceneObject::SetLayer);
  // This is the object's own setting; "isActive" also depends on its parents and on having a
  // scene.
  type.Field("active", &SceneObject::ActiveSelf, &SceneObject::SetActive);
  type.Property("isActive", &SceneObject::IsActive);
  type.Property("transform", &SceneObject::GetTransform);
  type.Property("scene", &SceneObject::GetScene);
  type.Method("SetActive", &SceneObject::SetActive, {"active"});
  type.Method("KeepAcrossLoads", &SceneObject::KeepAcrossLoads);

  type.Method("AddComponent",
              OnObject([](SceneObject& self, const Class& kind) { return self.AddComponent(kind); }),
              {"type"})
      .Generic();
  type.Method("GetComponent",
              OnObject([](SceneObject& self, const Class& kind) { return self.GetComponent(kind); }),
              {"type"})
      .Generic();
  type.Method("GetComponents", OnObject([](SceneObject& self, const Class& kind) {
                return OfClass(kind, self.GetComponents<Component>());
              }),
              {"type"})
      .Generic();
  type.Method("GetComponentInChildren", OnObject(&FirstInChildren), {"type", {"includeInactive", false}})
      .Generic();
  type.Method("GetComponentsInChildren", OnObject(&InChildren), {"type", {"includeInactive", false}})
      .Generic();
  type.Method("GetComponentInParent", OnObject(&InParent), {"type"}).Generic();

  type.Method("Send", Overload<std::string_view>(&SceneObject::Send), {"method"});
  // Wraps the single argument as a span of length one, without copying it first.
  type.Method("Send", OnObject([](SceneObject& self, std::string_view method, const Any& argument) {
                return self.Send(method, {&argument, 1});
              }),
              {"method", "argument"});
  type.Method("Instantiate", Overload<const SceneObject&, const Ref<Transform>&>(&Instantiate),
              {"original", {"parent", nullptr}});
  type.Method("Instantiate", Overload<const SceneObject&, Vector3, Quaternion>(&Instantiate),
              {"original", "position", "rotation"});
}

}  // namespace vexa
