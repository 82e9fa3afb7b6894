/*
 * Keeps a tree of local positions, rotations and scales, and derives world values from it on
 * demand. A change of a local value or of the parent marks the subtree stale through Moved, and
 * the next reading of LocalToWorld rebuilds the matrices it needs, going up through the parents.
 * The world setters convert into the parent's space and then use the local setters. SetParent
 * relinks the tree and settles the place first and runs the component hooks last, so that hooks
 * meet a finished tree.
 */
#include "engine/scene/transform.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"
#include "engine/scene/hooks.h"
#include "engine/scene/scene.h"

namespace vexa {
namespace {

// A zero divisor gives 0 on its axis: (6, 3, 5) by (2, 0, 5) is (3, 0, 1).
Vector3 DivideOrZero(Vector3 a, Vector3 b) {
  for (int axis = 0; axis < 3; ++axis) a[axis] = b[axis] == 0 ? 0 : a[axis] / b[axis];
  return a;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  if (std::exchange(_position, position) != position) Moved();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (rotation == _rotation) return;
  _rotation = rotation.Normalized();
  Moved();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (std::exchange(_scale, scale) != scale) Moved();
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is the parent's times the local one, so the parent's inverse goes on the left.
  SetLocalRotation(_parent ? _parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::Moved() {
  // Whatever is below a stale transform is stale already, so the walk can stop here. Repeated
  // moves between two readings thus cost next to nothing.
  if (std::exchange(_stale, true)) return;
  for (Transform* child : _children) child->Moved();
}

const Matrix4& Transform::LocalToWorld() const {
  // One counter serves every transform, so no two rebuilds share a number.
  static std::uint64_t lastVersion = 0;
  if (std::exchange(_stale, false)) {
    const Matrix4 local = Matrix4::Compose(_position, _rotation, _scale);
    // The parent is brought up to date as well. A fresh child under a stale parent would never
    // hear of the next move, because Moved stops at the parent.
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
    _version = ++lastVersion;
  }
  return _localToWorld;
}

std::uint64_t Transform::Version() const {
  // A pending move gets its number only in the rebuild, so that has to come first.
  LocalToWorld();
  return _version;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes the outermost parent first, then position, rotation and scale. At position (1, 0, 0)
  // with scale 2 and no rotation or parent, (5, 0, 0) becomes (2, 0, 0).
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  return DivideOrZero(_rotation.Inverse() * (inParent - _position), _scale);
}

bool Transform::IsWithin(const Transform& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPlace) {
  Transform* const from = _parent;
  Transform* const to = parent.Get();
  if (to == from || Object().IsDying()) return;
  // A parent from within this subtree would close a loop, and the recursion up the parents would
  // not end. The test precedes any change, so a throw leaves the tree as it was.
  if (to && (to->Object().IsDying() || to->IsWithin(*this))) {
    throw ArgumentError(fmt::format("\"{}\" cannot become a child of \"{}\"", Name(), to->Name()));
  }
  // Read before the relinking, since these values depend on the old parent.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = WorldScale();

  Detach();
  _parent = to;
  if (to) to->_children.push_back(this);
  // A transform that becomes a root stays in the scene it was in.
  Object().JoinScene(to ? to->Object()._scene : Object()._scene);
  Moved();
  FollowParent();
  if (keepWorldPlace) {
    SetPosition(position);
    SetRotation(rotation);
    SetLocalScale(to ? DivideOrZero(scale, to->WorldScale()) : scale);
  }

  // Has to precede the notifications: NotifyParentChanged passes over objects that are not active
  // under the new parent.
  Object().RefreshActive();
  NotifyParentChanged();
  if (from) Hooks::Notify(from->Object(), &Component::OnChildrenChanged);
  if (to) Hooks::Notify(to->Object(), &Component::OnChildrenChanged);
}

void Transform::Detach() {
  std::vector<Transform*>* siblings = _parent ? &_parent->_children : nullptr;
  // A root is listed by its scene instead of a parent, and a dormant root is listed by neither.
  if (siblings) {
    std::erase(*siblings, this);
  } else if (Scene* scene = Object()._scene) {
    scene->RemoveRoot(Object());
  }
  _parent = nullptr;
}

void Transform::NotifyParentChanged() {
  if (!Object().IsActive()) return;
  Hooks::Notify(Object(), &Component::OnParentChanged);
  // The copy lets a hook rearrange the children during the walk.
  for (const Ref<Transform>& child : CopyChildren()) {
    if (child) child->NotifyParentChanged();
  }
}

Transform& Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    throw ArgumentError(fmt::format("\"{}\" has no child {}", Name(), index));
  return *_children[index];
}

int Transform::SiblingIndex() const {
  if (!_parent) return 0;
  const std::vector<Transform*>& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  if (index < 0 || index >= _parent->ChildCount()) index = _parent->ChildCount() - 1;
  if (index == SiblingIndex()) return;
  std::vector<Transform*>& siblings = _parent->_children;
  std::erase(siblings, this);
  // The index is the place after the removal: moving A to 2 in A B C D leaves B C D and then gives
  // B C A D.
  siblings.insert(siblings.begin() + index, this);
  Scenes::NoteStructureChange();
  Hooks::Notify(_parent->Object(), &Component::OnChildrenChanged);
}

Ref<Transform> Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (Transform* child : _children) {
    if (child->Name() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    // A dead end does not stop the search: of two children named "Panel", the second is tried if
    // the first has no "Title".
    if (Ref<Transform> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::MayBeDestroyed() const {
  // The transform goes last, once it is the only component left and has finished itself.
  return Object().IsDying() && Object().ComponentsGone();
}

VEXA_DESCRIBE(Transform) {
  type.Base<Component>();
  type.Field("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
  type.Field("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation);
  type.Field("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
  type.Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
  type.Property("position", &Transform::Position, &Transform::SetPosition);
  type.Property("rotation", &Transform::Rotation, &Transform::SetRotation);
  type.Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles);
  type.Property("worldScale", &Transform::WorldScale);
  type.Property("right", &Transform::Right);
  type.Property("up", &Transform::Up);
  type.Property("forward", &Transform::Forward);
  type.Property("parent", &Transform::Parent);
  type.Property("root", &Transform::Root);
  type.Property("children", &Transform::CopyChildren);
  type.Property("childCount", &Transform::ChildCount);
  type.Property("siblingIndex", &Transform::SiblingIndex, &Transform::SetSiblingIndex);
  type.Method("LookAt", OnObject([](Transform& self, Vector3 point) { self.LookAt(point); }), {"point"});
  type.Method("TransformPoint", &Transform::TransformPoint, {"local"});
  type.Method("TransformVector", &Transform::TransformVector, {"local"});
  type.Method("InverseTransformPoint", &Transform::InverseTransformPoint, {"world"});
  // A member pointer carries no default arguments, so the default is repeated here.
  type.Method("SetParent", &Transform::SetParent, {"parent", {"keepWorldPlace", true}});
  type.Method("IsWithin", &Transform::IsWithin, {"ancestor"});
  type.Method("Child", &Transform::Child, {"index"});
  type.Method("Find", &Transform::Find, {"path"});
}

}  // namespace vexa
