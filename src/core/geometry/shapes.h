#pragma once

#include "core/kq.h"
#include "engine/base/math/vector.h"

// Hot code finds the three shapes in the namespace KQGeom. What is derived is computed once, on creation.
namespace kq {

/// Answers scan-line questions about the whole line through its ends.
struct Segment2 {
  Segment2(Vector2 v0, Vector2 v1);

  /// Strictly. For a level segment, whether the point is beyond both ends.
  bool IsOnTheRight(Vector2 v) const;
  /// For a level segment, v1.
  Vector2 PointAtY(float y) const;

  Vector2 v0;
  Vector2 v1;
  Vector2 direction;
};

struct Triangle2 {
  Triangle2(Vector2 v0, Vector2 v1, Vector2 v2);

  /// Throws an Error when the area is 0.
  Vector3 CalculateBarycentric(Vector2 v) const;

  Vector2 v0;
  Vector2 v1;
  Vector2 v2;
  /// Positive when the corners go clockwise.
  float area;
};

struct Triangle3 {
  Triangle3(Vector3 v0, Vector3 v1, Vector3 v2);

  Vector3 FromBarycentric(Vector3 b) const;

  Vector3 v0;
  Vector3 v1;
  Vector3 v2;
  float area;
};

class KQRandom {
 public:
  KQRandom() = delete;

  /// A point in the box, faces included.
  static Vector3 RandomVector3(Vector3 min, Vector3 max);
};

}  // namespace kq
