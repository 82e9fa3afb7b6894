#include "engine/base/math/matrix.h"

namespace vexa {

Matrix4 Matrix4::Transposed() const {
  const auto& [a, b, c, d] = columns;
  return {{{a.x, b.x, c.x, d.x}, {a.y, b.y, c.y, d.y}, {a.z, b.z, c.z, d.z}, {a.w, b.w, c.w, d.w}}};
}

Matrix4 Matrix4::Inverse() const {
  // Expansion by pairs of columns, whose 2x2 minors are these four vectors.
  const auto& [a, b, c, d] = columns;
  const Vector3 s = Cross(a.XYZ(), b.XYZ());
  const Vector3 t = Cross(c.XYZ(), d.XYZ());
  const Vector3 u = a.XYZ() * b.w - b.XYZ() * a.w;
  const Vector3 v = c.XYZ() * d.w - d.XYZ() * c.w;
  const float determinant = Dot(s, v) + Dot(t, u);
  if (!std::isnormal(determinant)) return {{{}, {}, {}, {}}};

  const Matrix4 rows{{WithW(Cross(b.XYZ(), v) + t * b.w, -Dot(b.XYZ(), t)) / determinant,
                      WithW(Cross(v, a.XYZ()) - t * a.w, Dot(a.XYZ(), t)) / determinant,
                      WithW(Cross(d.XYZ(), u) + s * d.w, -Dot(d.XYZ(), s)) / determinant,
                      WithW(Cross(u, c.XYZ()) - s * c.w, Dot(c.XYZ(), s)) / determinant}};
  return rows.Transposed();
}

}  // namespace vexa
