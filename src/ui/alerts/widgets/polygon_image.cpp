/*
 * Replaces the quad of a simple image with the triangles of its sprite's outline, mapping each
 * corner into both the rect and the sprite's UV area.
 */
#include "ui/alerts/widgets/polygon_image.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/graphics/image.h"

namespace kq {
namespace {

Vector2 PointIn(const Rect& area, Vector2 shares) {
  return area.Min() + area.Size() * shares;
}

}  // namespace

void PolygonImage::ModifyMesh(MeshBuilder& vh) {
  KQ_PATCHABLE(void, this, vh);
  constexpr std::size_t kIndicesOfQuad = 6;
  const Ref<Image> image = Object().GetComponent<Image>();
  if (!IsRunning() || !image || image->GetType() != ImageType::Simple || !image->ShownSprite()) return;
  const Sprite& sprite = *image->ShownSprite();
  const auto& [corners, triangles] = sprite.outline;
  // Six indices are two triangles, taken as a plain quad that gains nothing from a rebuild.
  if (triangles.empty() || triangles.size() == kIndicesOfQuad || vh.VertexCount() != 4) return;

  vh.Clear();
  for (const Vector2 corner : corners) {
    // In a sprite 100 wide, a corner at x 25 has the share 0.25; in a rect from -50 to 50 it lands
    // at -25.
    const Vector2 shares{InverseLerp(0, sprite.Size().x, corner.x),
                         InverseLerp(0, sprite.Size().y, corner.y)};
    UiVertex vertex{};
    vertex.position = WithZ(PointIn(GetRectTransform().GetRect(), shares));
    vertex.color = image->GetColor().ToColor32();
    vertex.uv = PointIn(sprite.Uv(), shares);
    vh.AddVertex(vertex);
  }
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    vh.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
}

KQ_DESCRIBE(PolygonImage) {
  type.Base<MeshEffect>();
}

}  // namespace kq
