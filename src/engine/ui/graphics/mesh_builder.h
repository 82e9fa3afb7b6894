#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/mesh.h"

namespace vexa {

/// Its position is in the graphic's own space.
using UiVertex = Vertex;

/// The triangles of one graphic. Clearing keeps the memory, so a rebuild of the same size allocates nothing.
class MeshBuilder {
 public:
  void Clear();

  int VertexCount() const { return static_cast<int>(_vertices.size()); }
  std::span<UiVertex> Vertices() { return _vertices; }
  std::span<const UiVertex> Vertices() const { return _vertices; }
  std::span<const std::uint32_t> Indices() const { return _indices; }

  /// Returns its index.
  int AddVertex(const UiVertex& vertex);
  /// Throws an ArgumentError for a vertex that has not been added.
  void AddTriangle(int a, int b, int c);

  /// Four vertices, and the triangles 0 1 2 and 2 3 0.
  void AddQuad(const UiVertex& topLeft, const UiVertex& topRight, const UiVertex& bottomRight,
               const UiVertex& bottomLeft);
  void AddQuad(const Rect& area, const Rect& uv, Color32 color);

  /// The mesh as a triangle stream, three vertices a triangle. Replaces what `stream` held.
  void GetStream(std::vector<UiVertex>& stream) const;
  /// Replaces the mesh.
  void SetStream(std::span<const UiVertex> stream);

 private:
  std::vector<UiVertex> _vertices;
  std::vector<std::uint32_t> _indices;
};

}  // namespace vexa
