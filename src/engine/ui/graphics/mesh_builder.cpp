/*
 * Keeps a mesh as vertices plus indices into them, three for each triangle. A vertex must be added
 * before a triangle names it; the quads do both at once. The stream form gives up shared vertices
 * for a plain list of corners.
 */
#include "engine/ui/graphics/mesh_builder.h"

#include <fmt/core.h>

#include <numeric>

#include "engine/base/error.h"

namespace vexa {

void MeshBuilder::Clear() {
  _vertices.clear();
  _indices.clear();
}

int MeshBuilder::AddVertex(const UiVertex& vertex) {
  _vertices.push_back(vertex);
  return VertexCount() - 1;
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
  // All three are checked before one is stored, so a throw leaves the mesh unchanged.
  for (const int index : {a, b, c}) {
    if (index < 0 || index >= VertexCount())
      throw ArgumentError(fmt::format("a mesh of {} vertices has no vertex {}", VertexCount(), index));
  }
  for (const int index : {a, b, c}) _indices.push_back(index);
}

void MeshBuilder::AddQuad(const UiVertex& topLeft, const UiVertex& topRight, const UiVertex& bottomRight,
                          const UiVertex& bottomLeft) {
  // Taken before the insertion: with 4 vertices present the indices are 4 5 6 and 6 7 4.
  const std::uint32_t first = VertexCount();
  _vertices.insert(_vertices.end(), {topLeft, topRight, bottomRight, bottomLeft});
  _indices.insert(_indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void MeshBuilder::AddQuad(const Rect& area, const Rect& uv, Color32 color) {
  const auto corner = [&](Vector2 share) {
    return UiVertex{WithZ(area.Min() + area.Size() * share), color, uv.Min() + uv.Size() * share};
  };
  AddQuad(corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0}));
}

void MeshBuilder::GetStream(std::vector<UiVertex>& stream) const {
  stream.clear();
  // Shared vertices are repeated, so a quad's four come out as six.
  for (const std::uint32_t index : _indices) stream.push_back(_vertices[index]);
}

void MeshBuilder::SetStream(std::span<const UiVertex> stream) {
  _vertices.assign(stream.begin(), stream.end());
  // Rounds down to whole triangles: of 7 vertices the last is kept, but no index names it.
  _indices.resize(stream.size() / 3 * 3);
  std::iota(_indices.begin(), _indices.end(), 0);
}

}  // namespace vexa
