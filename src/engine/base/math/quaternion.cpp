#include "engine/base/math/quaternion.h"

namespace vexa {
namespace {

Vector4 AsVector(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}

Quaternion FromVector(Vector4 v) {
  const Vector4 unit = Normalized(v);
  return unit == Vector4() ? Quaternion() : Quaternion{unit.x, unit.y, unit.z, unit.w};
}

float ToDegrees(double radians) {
  const float degrees = static_cast<float>(radians / kRadiansPerDegree);
  // Rounding just below zero must not read as almost a full turn.
  return std::abs(degrees) < 1e-4f ? 0 : Repeat(degrees, 360);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const float half = degrees * kRadiansPerDegree / 2;
  return FromVector(WithW(vexa::Normalized(axis) * std::sin(half), std::cos(half)));
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
         AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::Look(Vector3 forward, Vector3 up) {
  const float yaw = std::atan2(forward.x, forward.z);
  const float pitch = std::atan2(-forward.y, std::hypot(forward.x, forward.z));
  const Quaternion aimed = Euler(Vector3{pitch, yaw, 0} / kRadiansPerDegree);
  const Vector3 localUp = aimed.Inverse() * up;
  if (Length(localUp.XY()) < 1e-5f) return aimed;
  return aimed * AngleAxis(std::atan2(-localUp.x, localUp.y) / kRadiansPerDegree, Vector3::Forward());
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
  const Vector4 a = AsVector(from);
  const Vector4 b = Dot(a, AsVector(to)) < 0 ? -AsVector(to) : AsVector(to);
  if (Dot(a, b) > 0.9995f) return FromVector(Lerp(a, b, t));
  const float angle = std::acos(Dot(a, b));
  return FromVector(a * std::sin((1 - t) * angle) + b * std::sin(t * angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const Vector4 turn = AsVector(a.Inverse() * b);
  return 2 * std::atan2(Length(turn.XYZ()), std::abs(turn.w)) / kRadiansPerDegree;
}

Vector3 Quaternion::EulerAngles() const {
  const Vector3 right = *this * Vector3::Right();
  const Vector3 up = *this * Vector3::Up();
  const Vector3 forward = *this * Vector3::Forward();
  const float level = std::hypot(forward.x, forward.z);
  const float pitch = ToDegrees(std::atan2(-forward.y, level));
  // Looking straight up or down, yaw and roll are one turn: call it yaw.
  if (level < 1e-4f) return {pitch, ToDegrees(std::atan2(-right.z, right.x)), 0};
  return {pitch, ToDegrees(std::atan2(forward.x, forward.z)), ToDegrees(std::atan2(right.y, up.y))};
}

Quaternion Quaternion::Normalized() const {
  return FromVector(AsVector(*this));
}

}  // namespace vexa
