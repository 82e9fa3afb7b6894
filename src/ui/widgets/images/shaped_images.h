#pragma once

#include <optional>

#include "core/kq.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/image.h"

namespace kq {

/// An image under the client's own name, so that a patch can change what it is drawn with.
class UIImage : public Image {
 public:
  Ref<Material> ModifiedMaterial(const Ref<Material>& material) const override;
};

/// An image that the pointer hits only within the outline of the PolygonCollider2D on its object, as that
/// was at the start.
class UIPolygon : public Image, public RaycastFilter {
 public:
  /// By the even-odd rule. The left and lower edges are inside, the others not.
  // NOLINTNEXTLINE(bugprone-reserved-identifier): games call it by this name.
  static bool _Contains(std::span<const Vector2> pVertexs, Vector2 pPoint);

  bool AllowsHit(Vector2 screenPoint, const Ref<Camera>& camera) override;

 private:
  void OnStart() override;

  /// In the rectangle's space.
  std::optional<std::vector<Vector2>> m_Vertexs;
};

/// A raw image that draws a mesh instead of its rectangle.
class MeshImage : public RawImage {
 public:
  /// Reads the mesh again, after it was changed or replaced.
  void RefreshMesh();

  Ref<Mesh> mesh;

 protected:
  void FillMesh(MeshBuilder& builder) override;

 private:
  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _triangles;
};

}  // namespace kq
