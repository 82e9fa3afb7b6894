/*
 * Converts points between the screen, the world and rectangles, and measures rectangles in the
 * space of another transform. The screen conversions and the hit test all rest on Meet, which
 * crosses a line of sight with the rectangle's plane and may find nothing. The bounds functions do
 * not involve the screen.
 */
#include "engine/ui/canvas/rect_space.h"

#include "engine/base/registry/describe.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"

namespace vexa {
namespace {

/// The rectangle's own coordinates of where a line of sight meets its plane.
std::optional<Vector2> Meet(const Matrix4& toWorld, Vector2 screenPoint, const Ref<Camera>& camera) {
  const Ray ray = camera ? camera->RayThrough(screenPoint) : Ray{WithZ(screenPoint), Vector3::Forward()};
  const Vector3 right = toWorld.columns[0].XYZ();
  const Vector3 up = toWorld.columns[1].XYZ();
  const Vector3 offset = ray.origin - toWorld.columns[3].XYZ();
  const Vector3 normal = Cross(right, up);
  const float facing = Dot(normal, ray.direction);
  // Comparing with the normal's length makes the limit independent of the rectangle's scale. A
  // rectangle scaled to nothing has a zero normal and ends here too, before the divisions by
  // `facing`.
  if (facing * facing <= 1e-12f * SquaredLength(normal)) return std::nullopt;
  // The distance along the ray is minus this quotient, so a positive value lies behind the ray's
  // origin. Without a camera the plane may lie on either side.
  if (camera && Dot(normal, offset) / facing > 0) return std::nullopt;
  // Solves for the multiples of `right` and `up` by Cramer's rule. For axes of length 2, an origin
  // at (100, 50) and the point (110, 60), both come to 20 / 4 = 5.
  return Vector2{Dot(Cross(offset, up), ray.direction), Dot(Cross(right, offset), ray.direction)} / facing;
}

// Recasts an optional result as a bool and an out parameter for the description below. When
// nothing is found, the point is set to its default value.
template <class V, auto Convert>
bool ConvertInto(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera, V& point) {
  const std::optional<V> found = Convert(rect, screenPoint, camera);
  point = found.value_or(V());
  return found.has_value();
}

}  // namespace

std::optional<Vector2> RectSpace::ScreenToLocal(const RectTransform& rect, Vector2 screenPoint,
                                                const Ref<Camera>& camera) {
  return Meet(rect.LocalToWorld(), screenPoint, camera);
}

std::optional<Vector3> RectSpace::ScreenToWorld(const RectTransform& rect, Vector2 screenPoint,
                                                const Ref<Camera>& camera) {
  const std::optional<Vector2> local = ScreenToLocal(rect, screenPoint, camera);
  return local ? std::optional(rect.TransformPoint(WithZ(*local))) : std::nullopt;
}

Vector2 RectSpace::WorldToScreen(Vector3 worldPoint, const Ref<Camera>& camera) {
  return (camera ? camera->WorldToScreen(worldPoint) : worldPoint).XY();
}

bool RectSpace::Contains(const RectTransform& rect, Vector2 screenPoint, const Ref<Camera>& camera) {
  const std::optional<Vector2> local = ScreenToLocal(rect, screenPoint, camera);
  return local && rect.GetRect().Contains(*local);
}

Bounds RectSpace::BoundsIn(const Transform& space, const RectTransform& rect) {
  // Up the tree where that leads there: it is exact, and holds even while `space` is scaled to nothing.
  const bool within = rect.IsWithin(space);
  // Each step up applies scale, then rotation, then position: 10 under scale 2 and position 5
  // becomes 25. When `rect` is `space` itself the loop does not run and the corner stays as it is.
  const auto convert = [&](Vector2 corner) {
    Vector3 point = WithZ(corner);
    if (!within) return space.InverseTransformPoint(rect.TransformPoint(point));
    for (const Transform* at = &rect; at != &space; at = at->Parent().Get())
      point = at->LocalPosition() + at->LocalRotation() * (point * at->LocalScale());
    return point;
  };
  const Vector2 min = rect.GetRect().Min();
  const Vector2 max = rect.GetRect().Max();
  Bounds bounds;
  // Starting from a real corner keeps the origin out of the box. All four corners are needed
  // because a rotation can make any of them the extreme one.
  bounds.min = bounds.max = convert(min);
  for (const Vector2 corner : {Vector2{min.x, max.y}, max, Vector2{max.x, min.y}})
    bounds.Include(convert(corner));
  return bounds;
}

Bounds RectSpace::RelativeBounds(const Transform& space, const Transform& tree) {
  // Stays empty until the first rectangle, so a default box at the origin cannot widen the result.
  // Objects without a RectTransform add nothing, and a tree without any gives a default box.
  std::optional<Bounds> whole;
  tree.Object().Walk(Inactive::Skip, [&](const SceneObject& object) {
    if (const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform())) {
      const Bounds part = BoundsIn(space, *rect);
      if (!whole) whole = part;
      whole->Include(part.min);
      whole->Include(part.max);
    }
    return true;
  });
  return whole.value_or(Bounds());
}

VEXA_DESCRIBE(RectSpace) {
  type.Method("ScreenToWorld", &ConvertInto<Vector3, RectSpace::ScreenToWorld>,
              {"rect", "screenPoint", "camera", Out("worldPoint")});
  type.Method("ScreenToLocal", &ConvertInto<Vector2, RectSpace::ScreenToLocal>,
              {"rect", "screenPoint", "camera", Out("localPoint")});
  type.Method("WorldToScreen", &RectSpace::WorldToScreen, {"worldPoint", {"camera", nullptr}});
  type.Method("Contains", &RectSpace::Contains, {"rect", "screenPoint", {"camera", nullptr}});
  type.Method("RelativeBounds", Overload<const Transform&, const Transform&>(&RectSpace::RelativeBounds),
              {"space", "tree"});
}

}  // namespace vexa
