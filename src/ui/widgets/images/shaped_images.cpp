/*
 * Changes what an image draws or where it can be hit. One class only passes its material on to the
 * base, one tests the pointer against a polygon, and one copies a mesh asset into the builder. The
 * polygon is taken from a collider at the start and afterwards tested in the rectangle's own
 * space. The mesh is read at the first fill and kept until RefreshMesh drops the copy.
 */
#include "ui/widgets/images/shaped_images.h"

#include "engine/base/registry/describe.h"
#include "engine/scene/polygon_collider.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/rect_space.h"

namespace kq {

Ref<Material> UIImage::ModifiedMaterial(const Ref<Material>& material) const {
  KQ_PATCHABLE(Ref<Material>, this, material);
  return Image::ModifiedMaterial(material);
}

void UIPolygon::OnStart() {
  KQ_PATCHABLE(void, this);
  const Ref<PolygonCollider2D> collider = Object().GetComponent<PolygonCollider2D>();
  if (!collider) return;
  // Copied before the collider is switched off, so later hit tests do not need it. Without a
  // collider the outline stays unset and AllowsHit accepts every point.
  m_Vertexs = collider->points;
  collider->SetEnabled(false);
}

bool UIPolygon::AllowsHit(Vector2 screenPoint, const Ref<Camera>& camera) {
  KQ_PATCHABLE(bool, this, screenPoint, camera);
  if (!m_Vertexs) return true;
  // An overlay is seen through no camera, whichever there are.
  const Ref<SceneObject> named = camera ? Scenes::Find("CameraUI") : nullptr;
  const Ref<Camera> eye = named ? named->GetComponent<Camera>() : nullptr;
  const std::optional<Vector2> point =
      RectSpace::ScreenToLocal(GetRectTransform(), screenPoint, eye ? eye : camera);
  return point && _Contains(*m_Vertexs, *point);
}

bool UIPolygon::_Contains(std::span<const Vector2> pVertexs, Vector2 pPoint) {
  KQ_PATCHABLE(bool, pVertexs, pPoint);
  bool inside = false;
  for (std::size_t i = 0; i < pVertexs.size(); ++i) {
    const Vector2 a = pVertexs[i];
    const Vector2 b = pVertexs[(i + 1) % pVertexs.size()];
    // An edge with both ends at one height never straddles, so the division below cannot meet a
    // zero. For the square (0,0), (4,0), (4,4), (0,4) and the point (1,2), the right edge flips
    // `inside` since 1 < 4, and the left one does not since 1 < 0 fails.
    const bool straddles = (a.y <= pPoint.y) != (b.y <= pPoint.y);
    if (straddles && pPoint.x < a.x + (b.x - a.x) * (pPoint.y - a.y) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

void MeshImage::RefreshMesh() {
  KQ_PATCHABLE(void, this);
  _vertices.clear();
  _triangles.clear();
  MarkAllDirty();
}

void MeshImage::FillMesh(MeshBuilder& builder) {
  KQ_PATCHABLE(void, this, builder);
  if (!mesh || !mesh->readable) return RawImage::FillMesh(builder);
  // An empty copy means it was never read or was dropped by RefreshMesh. A new `mesh` alone does
  // not replace a filled copy.
  if (_vertices.empty()) {
    _vertices = mesh->Vertices();
    _triangles = mesh->Indices();
  }
  for (const Vertex& vertex : _vertices)
    builder.AddVertex({vertex.position, (GetColor() * Color::From(vertex.color)).ToColor32(), vertex.uv});
  for (std::size_t i = 0; i + 2 < _triangles.size(); i += 3)
    builder.AddTriangle(_triangles[i], _triangles[i + 1], _triangles[i + 2]);
}

KQ_DESCRIBE(UIImage) {
  type.Base<Image>();
}

KQ_DESCRIBE(UIPolygon) {
  type.Base<Image>();
  type.Method("_Contains", &UIPolygon::_Contains, {"pVertexs", "pPoint"});
}

KQ_DESCRIBE(MeshImage) {
  type.Base<RawImage>();
  type.Field("mesh", &MeshImage::mesh);
  type.Method("RefreshMesh", &MeshImage::RefreshMesh);
}

}  // namespace kq
