/*
 * Cuts triangles to a rectangle on the CPU. ClipTail sorts each triangle by which edges its
 * corners are outside of, and sends those that cross an edge through Cut once per edge. The
 * resulting polygon is split into triangles again.
 */
#include "engine/ui/canvas/clipping.h"

#include <array>

namespace vexa {
namespace {

constexpr int kEdgeCount = 4;

/// A triangle gains at most one corner at each edge.
struct Polygon {
  std::array<Vertex, 3 + kEdgeCount> corners;
  std::size_t count = 0;

  void Add(const Vertex& corner) {
    if (count < corners.size()) corners[count++] = corner;
  }
};

/// Negative outside.
float DepthInside(const Rect& clip, int edge, Vector3 point) {
  // Edges 0 and 1 are the minimum x and y, 2 and 3 the maximum x and y.
  const int axis = edge % 2;
  return edge < 2 ? point[axis] - clip.Min()[axis] : clip.Max()[axis] - point[axis];
}

/// One bit for each edge that the point is outside of.
unsigned OutsideOf(const Rect& clip, Vector3 point) {
  unsigned edges = 0;
  for (int edge = 0; edge < kEdgeCount; ++edge) edges |= unsigned{DepthInside(clip, edge, point) < 0} << edge;
  return edges;
}

Vertex Between(const Vertex& a, const Vertex& b, float t) {
  const Color from = Color::From(a.color);
  return {Lerp(a.position, b.position, t), Lerp(from, Color::From(b.color), t).ToColor32(),
          Lerp(a.uv, b.uv, t), Lerp(a.uv2, b.uv2, t)};
}

// Walks the sides in order, so the corners keep their winding. With depths 3 and -1 the new corner
// lies 3 / (3 + 1) = 0.75 of the way out.
Polygon Cut(const Polygon& polygon, const Rect& clip, int edge) {
  Polygon kept;
  for (std::size_t i = 0; i < polygon.count; ++i) {
    const Vertex& from = polygon.corners[i];
    const Vertex& to = polygon.corners[(i + 1) % polygon.count];
    const float a = DepthInside(clip, edge, from.position);
    const float b = DepthInside(clip, edge, to.position);
    if (a >= 0) kept.Add(from);
    // Always from the inside out, so that two triangles cut their shared side at the very same point.
    if (a >= 0 && b < 0) kept.Add(Between(from, to, a / (a - b)));
    if (a < 0 && b >= 0) kept.Add(Between(to, from, b / (b - a)));
  }
  return kept;
}

}  // namespace

Rect Intersection(const Rect& a, const Rect& b) {
  const Vector2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
  const Vector2 max{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
  // Ranges 0 to 10 and 20 to 30 would give 20 to 10; raising the maximum to 20 avoids a rectangle
  // turned inside out.
  return Rect::Between(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
}

void ClipTail(std::vector<Vertex>& vertices, std::size_t firstVertex, std::vector<std::uint32_t>& indices,
              std::size_t firstIndex, const Rect& clip) {
  // The kept triangles are appended, and the originals erased afterwards.
  const std::size_t end = indices.size();
  for (std::size_t i = firstIndex; i + 2 < end; i += 3) {
    const std::array triangle{indices[i], indices[i + 1], indices[i + 2]};
    const auto outside = [&](int corner) { return OutsideOf(clip, vertices[triangle[corner]].position); };
    const unsigned a = outside(0), b = outside(1), c = outside(2);
    // A shared bit means all three corners are beyond the same edge, so nothing can show. A
    // triangle that misses the rectangle otherwise is left to Cut.
    if (a & b & c) continue;
    if ((a | b | c) == 0) {
      indices.insert(indices.end(), triangle.begin(), triangle.end());
      continue;
    }
    Polygon polygon;
    for (const std::uint32_t index : triangle) polygon.Add(vertices[index]);
    for (int edge = 0; edge < kEdgeCount; ++edge) polygon = Cut(polygon, clip, edge);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.corners.begin(), polygon.corners.begin() + polygon.count);
    // A fan around the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4, and fewer than
    // three give nothing.
    for (std::uint32_t corner = 2; corner < polygon.count; ++corner)
      indices.insert(indices.end(), {first, first + corner - 1, first + corner});
  }
  indices.erase(indices.begin() + firstIndex, indices.begin() + end);
  // Vertices can go only when no triangle is left; otherwise unused ones stay, as removing them
  // would shift the indices.
  if (indices.size() == firstIndex) vertices.resize(firstVertex);
}

}  // namespace vexa
