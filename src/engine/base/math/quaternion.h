#pragma once

#include "engine/base/math/vector.h"

namespace vexa {

/// A rotation. Angles are degrees; Euler angles turn about z, then x, then y.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(Vector3 degrees);
  /// Turns z to `forward` and y as near to `up` as that allows.
  static Quaternion Look(Vector3 forward, Vector3 up = Vector3::Up());
  /// By the shorter way. Does not clamp t.
  static Quaternion Slerp(Quaternion from, Quaternion to, float t);
  static float Angle(Quaternion a, Quaternion b);

  /// Each in [0, 360).
  Vector3 EulerAngles() const;
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;

  bool operator==(const Quaternion&) const = default;
};

/// First b, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 axis{q.x, q.y, q.z};
  const Vector3 twice = Cross(axis, v) * 2;
  return v + twice * q.w + Cross(axis, twice);
}

}  // namespace vexa
