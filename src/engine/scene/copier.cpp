/*
 * Copies trees of scene objects and single assets through the getters and setters of their
 * described fields. For a tree, CopyStructure first builds bare counterparts and notes each pair;
 * then CopyFields and CopyWires fill them, and Redirect turns references inside the tree towards
 * the copies. Serialization listeners are told before the original is read and after the copy is
 * filled. Instantiate gives the finished copy a parent or hands it to the active scene only after
 * that.
 */
#include "engine/scene/copier.h"

#include <fmt/core.h>

#include "engine/base/error.h"
#include "engine/base/registry/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/wire.h"

namespace vexa {
namespace {

// Goes by the dynamic type, so a component held as a base pointer is copied as what it really is.
const Class& ExactClassOf(const EngineObject& object) {
  return Registry::Require(typeid(object));
}

/// Whether a value of the type can hold a reference or a shared object. A live collection is one, so a copy
/// gets a collection of its own.
bool MayRefer(const Type& type, int depth = 0) {
  if (type.kind == TypeKind::Object || type.kind == TypeKind::Shared || type.live) return true;
  // Collections pass the depth on unchanged; it counts nested records only.
  if (type.collection) return MayRefer(*type.element, depth) || (type.key && MayRefer(*type.key, depth));
  const Class* described = type.kind == TypeKind::Record ? type.Described() : nullptr;
  if (!described) return false;
  // A record that holds a list of itself would never end.
  if (depth > 4 || described->base) return true;
  // One field that may refer is enough. A needless true merely costs a rebuild, whereas a wrong
  // false would leave the copy tied to the original's objects.
  return std::any_of(described->properties.begin(), described->properties.end(), [&](const Property& each) {
    return each.isField && MayRefer(each.GetType(), depth + 1);
  });
}

void TellListeners(const SceneObject& root, void (SerializationListener::*callback)()) {
  for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include)) {
    if (auto* listener = dynamic_cast<SerializationListener*>(component.Get()))
      Guarded([&] { (listener->*callback)(); });
  }
}

Ref<SceneObject> DormantCopy(const SceneObject& original) {
  SerializationListener::BeforeReading(original);
  // Tested after the listeners have run, since one of them may have destroyed the original.
  if (original.IsDying()) throw MissingObjectError(fmt::format("\"{}\" is being destroyed", original.Name()));
  Ref<SceneObject> copy = SceneObject::CreateDormant();
  try {
    Copier::CopyTree(original, *copy);
  } catch (...) {
    // A half-filled copy must not outlive the failure; the error itself goes on to the caller.
    DestroyNow(copy);
    throw;
  }
  SerializationListener::AfterSetting(*copy);
  return copy;
}

}  // namespace

void SerializationListener::BeforeReading(const SceneObject& root) {
  TellListeners(root, &SerializationListener::OnBeforeSerialize);
}

void SerializationListener::AfterSetting(const SceneObject& root) {
  TellListeners(root, &SerializationListener::OnAfterDeserialize);
}

void Copier::CopyTree(const SceneObject& original, SceneObject& copy) {
  Copier copier;
  copier.CopyStructure(original, copy);
  // Starts only when the whole structure stands, because a field may refer to an object that comes
  // later in the tree, such as a parent's reference to its last child.
  for (const auto& [from, to] : copier._pairs) {
    copier.CopyFields(*from, *to);
    if (auto* component = dynamic_cast<Component*>(from))
      copier.CopyWires(*component, static_cast<Component&>(*to));
  }
}

Ref<EngineObject> Copier::CopyAsset(EngineObject& original) {
  const Class& type = ExactClassOf(original);
  // A component cannot stand without a scene object, so it is refused here along with classes that
  // have no factory.
  if (!type.createEngine || type.IsA(ClassOf<Component>()))
    throw ArgumentError(fmt::format("a {} cannot be copied", type.name));
  Ref<EngineObject> copy = type.createEngine();
  copy->SetName(original.Name());
  // This copier has noted no pairs, so references to engine objects stay as they are, while shared
  // plain objects are still duplicated.
  Copier().CopyFields(original, *copy);
  return copy;
}

void Copier::CopyStructure(const SceneObject& original, SceneObject& copy) {
  const auto pair = [&](const EngineObject& from, EngineObject& to) {
    _pairs.emplace_back(const_cast<EngineObject*>(&from), &to);
    // Keyed by id, which is what Redirect can read from a reference. Whatever is skipped below as
    // dying has no entry, so references to it are not redirected.
    _copies[from.Id()] = &to;
  };
  copy.SetName(original.Name());
  pair(original, copy);
  for (Component* component : original.Components()) {
    if (component->IsDying()) continue;
    const Class& type = ExactClassOf(*component);
    // The dormant copy already has a plain Transform, which is paired rather than added again. A
    // transform of a derived class goes through AddComponent like other components.
    pair(*component, &type == &ClassOf<Transform>() ? copy.GetTransform() : *copy.AddComponent(type));
  }
  for (const Transform* child : original.GetTransform().Children()) {
    if (child->Object().IsDying()) continue;
    const Ref<SceneObject> childCopy = SceneObject::CreateDormant();
    // The child is attached before its own subtree is built, so the tree grows from the top down
    // and children keep their order.
    childCopy->GetTransform().SetParent(copy.GetTransform(), false);
    CopyStructure(child->Object(), *childCopy);
  }
}

void Copier::CopyFields(Instance from, Instance to) {
  for (const Property* field : from.type->Fields()) {
    void* target = to.As(*field->owner);
    // A template's root is copied into a plain object.
    if (!target) continue;
    // The getter writes straight into the storage of a fresh value, which can then be redirected
    // without touching the original.
    Any value = Any::Build(field->GetType(),
                           [&](void* room) { field->getter.Invoke(from.As(*field->owner), nullptr, room); });
    Redirect(value);
    // When the setter takes exactly the field's type, the value is passed in place; otherwise Set
    // gets the whole value to deal with.
    if (field->setter.signature->parameters[0].type == value.GetType()) {
      void* const arguments[] = {value.Data()};
      field->setter.Invoke(target, arguments, nullptr);
    } else {
      field->Set(to, std::move(value));
    }
  }
}

void Copier::CopyWires(const Component& from, Component& to) {
  for (Wire wire : from._wires) {
    // A wire whose target is gone is left out of the copy.
    if (!wire.target) continue;
    // A target within the copied tree is replaced by its counterpart; one outside it, such as a
    // shared manager, is kept.
    if (const auto copy = _copies.find(wire.target.Id()); copy != _copies.end()) wire.target = copy->second;
    for (Any& argument : wire.arguments) Redirect(argument);
    to.Connect(std::move(wire));
  }
}

void Copier::Redirect(Any& value) {
  if (!value.HasValue() || !MayRefer(*value.GetType())) return;
  const Type& type = *value.GetType();

  if (type.kind == TypeKind::Object) {
    // If a template's component refers to its own child and to an outside object, the first
    // reference moves to the copied child and the second finds no entry and stays.
    const auto copy = _copies.find(Type::GetObject(value.Data()).Id());
    if (copy != _copies.end()) type.SetObject(value.Data(), copy->second);
  } else if (type.collection) {
    // Rebuilt rather than changed in place, since redirecting may alter keys, and a live
    // collection must not be shared with the original.
    Any rebuilt = Any::DefaultOf(type);
    type.collection->forEach(value.Data(), [&](const void* key, const void* element) {
      Any newKey = key ? Any::CopyOf(*type.key, key) : Any();
      Any newElement = Any::CopyOf(*type.element, element);
      Redirect(newKey);
      Redirect(newElement);
      type.collection->add(rebuilt.Data(), newKey.Data(), newElement.Data());
    });
    value = std::move(rebuilt);
  } else if (const Instance original = value.GetInstance(); type.kind == TypeKind::Record) {
    // A record lies inside the value itself, so source and target are the same: each field is
    // read, redirected and written back.
    CopyFields(original, original);
  } else if (original && original.type->createPlain) {
    // The entry is made before the fields are copied. If A holds B and B holds A, the inner visit
    // to A finds its copy and the recursion ends.
    const auto [entry, isNew] = _sharedCopies.try_emplace(original.object);
    if (isNew) entry->second = original.type->createPlain();
    // A copy of the pointer, because the recursion below may add entries and so invalidate the
    // iterator.
    const std::shared_ptr<void> owner = entry->second;
    const Instance copy(original.type, owner.get());
    if (isNew) CopyFields(original, copy);
    // The pointer is adjusted to the declared type while ownership stays with the whole object, so
    // a field declared as a base class works too.
    type.shared->set(value.Data(), {owner, copy.As(*type.Described())});
  }
}

Ref<SceneObject> Instantiate(const SceneObject& original, const Ref<Transform>& parent) {
  if (parent && parent->Object().IsDying())
    throw MissingObjectError(fmt::format("\"{}\" is being destroyed", parent->Name()));
  Ref<SceneObject> copy = DormantCopy(original);
  if (parent) {
    copy->GetTransform().SetParent(parent, false);
  } else {
    Scenes::Active().Adopt(*copy);
  }
  return copy;
}

Ref<SceneObject> Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation) {
  Ref<SceneObject> copy = DormantCopy(original);
  // Placed before it is adopted, so that whatever adoption sets going finds the copy at its final
  // position.
  copy->GetTransform().SetPosition(position);
  copy->GetTransform().SetRotation(rotation);
  Scenes::Active().Adopt(*copy);
  return copy;
}

}  // namespace vexa
