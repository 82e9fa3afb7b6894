#pragma once

#include "engine/base/math/quaternion.h"

namespace vexa {

/// Acts on column vectors and is stored by columns, as shaders take it.
struct Matrix4 {
  Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  /// Scales, then rotates, then moves.
  static constexpr Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    return {{WithW(rotation * Vector3{scale.x, 0, 0}, 0), WithW(rotation * Vector3{0, scale.y, 0}, 0),
             WithW(rotation * Vector3{0, 0, scale.z}, 0), WithW(position, 1)}};
  }

  constexpr Vector4 operator*(Vector4 v) const {
    return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
  }
  constexpr Matrix4 operator*(const Matrix4& other) const {
    const auto& [a, b, c, d] = other.columns;
    return {{*this * a, *this * b, *this * c, *this * d}};
  }

  /// Without the division by w that a projection needs.
  constexpr Vector3 TransformPoint(Vector3 p) const { return (*this * WithW(p, 1)).XYZ(); }
  constexpr Vector3 TransformVector(Vector3 v) const { return (*this * WithW(v, 0)).XYZ(); }

  /// All zeros when there is none.
  Matrix4 Inverse() const;
  Matrix4 Transposed() const;

  bool operator==(const Matrix4&) const = default;
};

}  // namespace vexa
