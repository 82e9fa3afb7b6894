#pragma once

#include <span>
#include <string_view>

#include "engine/base/math/matrix.h"
#include "engine/scene/component.h"

namespace vexa {

/// Where an object is: its place in the tree, and its position, rotation and scale relative to its parent.
class Transform : public Component {
 public:
  Vector3 LocalPosition() const { return _position; }
  Quaternion LocalRotation() const { return _rotation; }
  Vector3 LocalScale() const { return _scale; }
  Vector3 LocalEulerAngles() const { return _rotation.EulerAngles(); }
  virtual void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalScale(Vector3 scale);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // In world space.
  Vector3 Position() const { return LocalToWorld().columns[3].XYZ(); }
  Quaternion Rotation() const { return _parent ? _parent->Rotation() * _rotation : _rotation; }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  /// Exact unless a rotated child sits under an unevenly scaled parent.
  Vector3 WorldScale() const { return _parent ? _parent->WorldScale() * _scale : _scale; }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void LookAt(Vector3 point, Vector3 up = Vector3::Up()) {
    SetRotation(Quaternion::Look(point - Position(), up));
  }

  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().TransformPoint(local); }
  Vector3 TransformVector(Vector3 local) const { return LocalToWorld().TransformVector(local); }
  /// An axis that is scaled to nothing gives 0.
  Vector3 InverseTransformPoint(Vector3 world) const;

  /// Differs from an earlier reading if the transform may have moved in the world since.
  std::uint64_t Version() const;

  Ref<Transform> Parent() const { return _parent; }
  Transform& Root() { return _parent ? _parent->Root() : *this; }
  /// True for the transform itself as well.
  bool IsWithin(const Transform& ancestor) const;

  /// Makes this the last child of `parent`, in that one's scene; a missing parent makes it a root.
  /// Throws an ArgumentError for a parent that is being destroyed or lies within this transform.
  void SetParent(const Ref<Transform>& parent, bool keepWorldPlace = true);

  /// Valid until the children change: do not run callbacks while walking it.
  std::span<Transform* const> Children() const { return _children; }
  /// A list that stays good whatever happens to the tree.
  std::vector<Ref<Transform>> CopyChildren() const { return {_children.begin(), _children.end()}; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  /// Throws an ArgumentError for an index out of range.
  Transform& Child(int index) const;

  int SiblingIndex() const;
  /// An index out of range means the last place.
  void SetSiblingIndex(int index);

  /// A child by name, or a descendant by a path such as "Panel/Title", active or not.
  Ref<Transform> Find(std::string_view path) const;

 protected:
  friend class SceneObject;

  Transform() = default;

  bool MayBeDestroyed() const override;

  /// The parent is another, or its rectangle is.
  virtual void FollowParent() {}

 private:
  friend class RectTransform;
  friend class Scene;

  void Moved();
  void Detach();
  void NotifyParentChanged();

  Vector3 _position;
  Quaternion _rotation;
  Vector3 _scale = Vector3::One();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;

  /// While a transform is stale, so is everything below it.
  mutable bool _stale = true;
  mutable std::uint64_t _version = 0;
  mutable Matrix4 _localToWorld;
};

}  // namespace vexa
