/*
 * Implements scan-line tests on a segment, conversion between points and barycentric weights, and
 * random points in a box. Triangle2 turns a flat point into weights, and Triangle3 turns such
 * weights into a point in space, so the two together map a point from one triangle to another.
 */
#include "core/geometry/shapes.h"

#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

// The order of the corners sets the sign: (0,0), (0,1), (1,0) give 0.5, and swapping two of them
// gives -0.5.
float SignedArea(Vector2 v0, Vector2 v1, Vector2 v2) {
  return ((v0.y - v2.y) * (v1.x - v2.x) + (v1.y - v2.y) * (v2.x - v0.x)) / 2;
}

template <class Triangle, class Corner>
void DescribeTriangle(ClassBuilder<Triangle>& type) {
  type.template Constructor<Corner, Corner, Corner>({"v0", "v1", "v2"});
  type.Field("v0", &Triangle::v0);
  type.Field("v1", &Triangle::v1);
  type.Field("v2", &Triangle::v2);
  type.Field("area", &Triangle::area);
}

}  // namespace

Segment2::Segment2(Vector2 v0, Vector2 v1) : v0(v0), v1(v1), direction(Normalized(v1 - v0)) {}

bool Segment2::IsOnTheRight(Vector2 v) const {
  KQ_PATCHABLE(bool, this, v);
  return v.x > (direction.y == 0 ? std::max(v0.x, v1.x) : PointAtY(v.y).x);
}

Vector2 Segment2::PointAtY(float y) const {
  KQ_PATCHABLE(Vector2, this, y);
  // The y may lie beyond the ends: for (0,0) to (4,4), y 8 gives (8,8). A level line would divide
  // by zero here.
  return direction.y == 0 ? v1 : v0 + direction * ((y - v0.y) / direction.y);
}

Triangle2::Triangle2(Vector2 v0, Vector2 v1, Vector2 v2)
    : v0(v0), v1(v1), v2(v2), area(SignedArea(v0, v1, v2)) {}

Vector3 Triangle2::CalculateBarycentric(Vector2 v) const {
  KQ_PATCHABLE(Vector3, this, v);
  if (area == 0) throw Error("degenerated triangle can not calculate barycentric");
  // Each weight is the signed area that v spans with the two other corners, over the whole area,
  // so the winding cancels out. With corners (0,0), (0,1), (1,0), the point (0.25,0.25) gives
  // (0.5,0.25,0.25). A point outside gets a negative weight.
  return Vector3{SignedArea(v, v1, v2), SignedArea(v, v2, v0), SignedArea(v, v0, v1)} / area;
}

Triangle3::Triangle3(Vector3 v0, Vector3 v1, Vector3 v2)
    : v0(v0), v1(v1), v2(v2), area(Length(Cross(v2 - v1, v0 - v2)) / 2) {}

Vector3 Triangle3::FromBarycentric(Vector3 b) const {
  KQ_PATCHABLE(Vector3, this, b);
  // The weights are not normalized. They must add up to 1 for the point to lie in the plane of the
  // triangle.
  return b.x * v0 + b.y * v1 + b.z * v2;
}

Vector3 KQRandom::RandomVector3(Vector3 min, Vector3 max) {
  KQ_PATCHABLE(Vector3, min, max);
  // Braces evaluate from left to right, so the numbers are drawn for x, then y, then z.
  return {Random::Range(min.x, max.x), Random::Range(min.y, max.y), Random::Range(min.z, max.z)};
}

VEXA_DESCRIBE_IN("KQGeom", Segment2) {
  type.Constructor<Vector2, Vector2>({"v0", "v1"});
  type.Field("v0", &Segment2::v0);
  type.Field("v1", &Segment2::v1);
  type.Field("direction", &Segment2::direction);
  type.Method("IsOnTheRight", &Segment2::IsOnTheRight, {"v"});
  type.Method("PointAtY", &Segment2::PointAtY, {"y"});
}

VEXA_DESCRIBE_IN("KQGeom", Triangle2) {
  DescribeTriangle<Triangle2, Vector2>(type);
  type.Method("CalculateBarycentric", &Triangle2::CalculateBarycentric, {"v"});
}

VEXA_DESCRIBE_IN("KQGeom", Triangle3) {
  DescribeTriangle<Triangle3, Vector3>(type);
  type.Method("FromBarycentric", &Triangle3::FromBarycentric, {"b"});
}

KQ_DESCRIBE(KQRandom) {
  type.Method("RandomVector3", &KQRandom::RandomVector3, {"min", "max"});
}

}  // namespace kq
