#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/vector.h"
#include "engine/gfx/gpu_asset.h"

namespace vexa {

struct Vertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv;
  Vector2 uv2;

  bool operator==(const Vertex&) const = default;
};

/// Triangles. A ".mesh" file holds `vertices`, `triangles`, and any of `uv`, `uv2`, `colors` and `normals`.
/// A mesh with an index that names no vertex is logged and not drawn.
class Mesh final : public GpuAsset {
 public:
  /// Of side 1 about the origin; the quad faces a viewer who looks along z. Shared; do not change them.
  static Ref<Mesh> Quad();
  static Ref<Mesh> Cube();

  Ref<Mesh> Copy() const;

  const std::vector<Vertex>& Vertices() const { return _vertices; }
  /// Three for each triangle.
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  /// One for each vertex, or none.
  const std::vector<Vector3>& Normals() const { return _normals; }

  // Each counts as a change, so ask again after every draw. Refilling allocates nothing once the lists have
  // grown.
  std::vector<Vertex>& EditVertices();
  std::vector<std::uint32_t>& EditIndices();
  std::vector<Vector3>& EditNormals();
  void Clear();
  /// The corners in clockwise order, from the top left one.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void AddQuad(Rect area, Rect uv, Color32 color = {255, 255, 255, 255});

  /// Gives each vertex the mean direction of the triangles that use it.
  void RecalculateNormals();
  Bounds GetBounds() const;
  /// Whether every index names a vertex.
  bool IsSound() const;

  /// Whether others may copy from it. The data is here either way.
  bool readable = true;

 private:
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<Vector3> _normals;
};

}  // namespace vexa
