#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace vexa {

/// A component that works on its object's rectangle. Whoever overrides a hook of a toolkit class calls
/// the one it hides.
class UiComponent : public Component {
 public:
  /// Gives the object one if it has none.
  RectTransform& GetRectTransform() const { return Object().RequireRectTransform(); }

 protected:
  UiComponent() = default;
};

/// The first running component of the object that is a T, which may be an interface.
template <class T>
T* FindRunning(const SceneObject& object) {
  for (Component* component : object.Components()) {
    if (T* found = component->IsRunning() ? dynamic_cast<T*>(component) : nullptr) return found;
  }
  return nullptr;
}

/// Null for a root. The pointer is good for this frame.
inline SceneObject* ParentOf(const SceneObject& object) {
  const Transform* parent = object.GetTransform().Parent().Get();
  return parent ? &parent->Object() : nullptr;
}

/// Where something sits in a larger space.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// The share of the spare room that lies to the left (x) and above (y).
constexpr Vector2 SpareShares(Alignment alignment) {
  const int row = static_cast<int>(alignment) / 3;
  const int column = static_cast<int>(alignment) % 3;
  return {column * 0.5f, row * 0.5f};
}

}  // namespace vexa
