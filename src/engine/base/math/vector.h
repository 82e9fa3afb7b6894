#pragma once

#include <concepts>

#include "engine/base/math/scalar.h"

// Space is left-handed: x to the right, y up, z away from the viewer. Equality is exact.
namespace vexa {

struct Vector2 {
  float x = 0;
  float y = 0;

  static constexpr Vector2 Zero() { return {}; }
  static constexpr Vector2 One() { return {1, 1}; }

  float& operator[](int axis) { return axis == 0 ? x : y; }
  float operator[](int axis) const { return axis == 0 ? x : y; }
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  static constexpr Vector3 Zero() { return {}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }

  constexpr Vector2 XY() const { return {x, y}; }
  float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vector3 XYZ() const { return {x, y, z}; }
  bool operator==(const Vector4&) const = default;
};

constexpr Vector3 WithZ(Vector2 v, float z = 0) {
  return {v.x, v.y, z};
}

constexpr Vector4 WithW(Vector3 v, float w) {
  return {v.x, v.y, v.z, w};
}

// Each is applied component by component; the rest of the arithmetic follows from these.
constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator*(Vector2 a, float k) {
  return {a.x * k, a.y * k};
}
constexpr Vector2 operator/(Vector2 a, float k) {
  return {a.x / k, a.y / k};
}
constexpr float Dot(Vector2 a, Vector2 b) {
  return a.x * b.x + a.y * b.y;
}

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator*(Vector3 a, Vector3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vector3 operator*(Vector3 a, float k) {
  return {a.x * k, a.y * k, a.z * k};
}
constexpr Vector3 operator/(Vector3 a, float k) {
  return {a.x / k, a.y / k, a.z / k};
}
constexpr float Dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator*(Vector4 a, Vector4 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
constexpr Vector4 operator*(Vector4 a, float k) {
  return {a.x * k, a.y * k, a.z * k, a.w * k};
}
constexpr Vector4 operator/(Vector4 a, float k) {
  return {a.x / k, a.y / k, a.z / k, a.w / k};
}
constexpr float Dot(Vector4 a, Vector4 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

template <class V>
concept AnyVector = std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Vector4>;

template <AnyVector V>
constexpr V operator-(V a) {
  return a * -1.0f;
}
template <AnyVector V>
constexpr V operator-(V a, V b) {
  return a + -b;
}
template <AnyVector V>
constexpr V operator*(float k, V a) {
  return a * k;
}
template <AnyVector V>
constexpr V& operator+=(V& a, V b) {
  return a = a + b;
}
template <AnyVector V>
constexpr V& operator-=(V& a, V b) {
  return a = a - b;
}
template <AnyVector V>
constexpr V& operator*=(V& a, float k) {
  return a = a * k;
}
template <AnyVector V>
constexpr V& operator/=(V& a, float k) {
  return a = a / k;
}

template <AnyVector V>
constexpr float SquaredLength(V a) {
  return Dot(a, a);
}
template <AnyVector V>
float Length(V a) {
  return std::sqrt(Dot(a, a));
}
template <AnyVector V>
float Distance(V a, V b) {
  return Length(a - b);
}

/// The zero vector for one too short to have a direction.
template <AnyVector V>
V Normalized(V a) {
  const float length = Length(a);
  return length > 1e-5f ? a / length : V();
}

constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// An upright rectangle from its lower left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect Between(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  /// The lower and left edges are inside, the others not.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

/// An upright box.
struct Bounds {
  Vector3 min;
  Vector3 max;

  constexpr Vector3 Center() const { return (min + max) / 2; }
  constexpr Vector3 Size() const { return max - min; }
  constexpr void Include(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace vexa
