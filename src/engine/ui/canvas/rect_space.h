#pragma once

#include <optional>

#include "engine/scene/rect_transform.h"

namespace vexa {

class Camera;

/// Conversions between the screen, the world and a rectangle's own space. Without a camera, world
/// coordinates are screen pixels, as they are on an overlay canvas.
class RectSpace {
 public:
  /// The point of the rectangle's plane that shows at the screen point. None if the plane is seen edge-on
  /// or lies behind the camera.
  static std::optional<Vector3> ScreenToWorld(const RectTransform& rect, Vector2 screenPoint,
                                              const Ref<Camera>& camera);
  static std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 screenPoint,
                                              const Ref<Camera>& camera);
  static Vector2 WorldToScreen(Vector3 worldPoint, const Ref<Camera>& camera);

  static bool Contains(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera);

  /// The box around the rectangle alone, in the space of `space`.
  static Bounds BoundsIn(const Transform& space, const RectTransform& rect);
  /// The box around the rectangles of `tree` and of its descendants that are switched on.
  static Bounds RelativeBounds(const Transform& space, const Transform& tree);
  static Bounds RelativeBounds(const Transform& tree) { return RelativeBounds(tree, tree); }
};

}  // namespace vexa
