/*
 * Turns sprites and textures into quads. Image::FillMesh picks the way by type and border: one
 * quad, up to nine slices, or a grid of tiles, each pairing a part of the rectangle with a part of
 * the sprite. The mesh carries only positions, texture coordinates and colour, while the texture
 * itself goes through MainTexture. What Measure depends on is set through ChangeAll, so that the
 * layout follows as well as the mesh.
 */
#include "engine/ui/graphics/image.h"

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

/// Tiles grow rather than become more than this along one side.
constexpr float kMostTiles = 128;

// With both anchors at one point the size delta is the whole size, whatever the parent measures.
void TakeSize(RectTransform& rect, Vector2 size) {
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(size);
}

/// The largest part of `area` that has the proportions of `size`, leaning to the pivot.
Rect Fitted(const Rect& area, Vector2 size, Vector2 pivot) {
  // Without proportions to keep, the whole area is used, which also avoids a division by zero
  // below.
  if (size.x <= 0 || size.y <= 0) return area;
  // The tighter axis decides. A 50 by 50 sprite in a 200 by 100 area scales by min(4, 2) = 2 to
  // 100 by 100, and a pivot of 0.5 puts 50 units free on either side.
  const Vector2 fitted = size * std::min(area.width / size.x, area.height / size.y);
  const Vector2 min = area.Min() + (area.Size() - fitted) * pivot;
  return Rect::Between(min, min + fitted);
}

// Four lines along each axis cut both the area and the sprite into three by three cells. The two
// lists run in the same order, so one row and column picks a slice and the part of the sprite that
// belongs on it.
void AddSlices(MeshBuilder& mesh, const Rect& area, const Sprite& sprite, Color32 color, bool fillCenter) {
  Vector2 before{sprite.border.x, sprite.border.y};
  Vector2 after{sprite.border.z, sprite.border.w};
  // Both axes shrink alike where the borders do not fit, so that round corners stay round.
  float squeeze = 1;
  for (const int axis : {0, 1}) {
    const float borders = before[axis] + after[axis];
    // Borders of 30 and 30 in a width of 40 give 40 / 60, so each is drawn 20 wide and they meet
    // in the middle.
    if (borders > 0) squeeze = std::min(squeeze, area.Size()[axis] / borders);
  }
  const Vector2 points[] = {area.Min(), area.Min() + before * squeeze, area.Max() - after * squeeze,
                            area.Max()};
  const Vector2 uvs[] = {sprite.Uv().Min(), sprite.InnerUv().Min(), sprite.InnerUv().Max(),
                         sprite.Uv().Max()};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto cell = [&](const Vector2* lines) {
        return Rect::Between({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
      };
      const Rect slice = cell(points);
      const bool wanted = fillCenter || row != 1 || column != 1;
      // A side without a border yields cells of no width or height, which would only add empty
      // quads.
      if (wanted && slice.width > 0 && slice.height > 0) mesh.AddQuad(slice, cell(uvs), color);
    }
  }
}

void AddTiles(MeshBuilder& mesh, const Rect& area, const Sprite& sprite, Color32 color) {
  // A sprite 4 wide over an area of 1024 gets tiles of 1024 / 128 = 8. The lower limit also keeps
  // the step above zero wherever the area has a size, so the loops below end even for an empty
  // sprite.
  const Vector2 tile{std::max(sprite.Size().x, area.width / kMostTiles),
                     std::max(sprite.Size().y, area.height / kMostTiles)};
  const Rect uv = sprite.Uv();
  for (int row = 0; row * tile.y < area.height; ++row) {
    for (int column = 0; column * tile.x < area.width; ++column) {
      // The last tile is cut, not squeezed: in a width of 250 with tiles of 100 the third is 50
      // wide and shows half of the sprite's width.
      const float width = std::min(tile.x, area.width - column * tile.x);
      const float height = std::min(tile.y, area.height - row * tile.y);
      mesh.AddQuad({area.x + column * tile.x, area.y + row * tile.y, width, height},
                   {uv.x, uv.y, uv.width * width / tile.x, uv.height * height / tile.y}, color);
    }
  }
}

}  // namespace

void Image::SetSprite(const Ref<Sprite>& sprite) {
  ChangeAll(_sprite, sprite);
}

void Image::SetOverrideSprite(const Ref<Sprite>& sprite) {
  ChangeAll(_overrideSprite, sprite);
}

void Image::SetNativeSize() {
  if (ShownSprite()) TakeSize(GetRectTransform(), ShownSprite()->Size());
}

Ref<Texture> Image::MainTexture() const {
  const Sprite* sprite = ShownSprite().Get();
  return sprite ? sprite->texture : nullptr;
}

// Only a Simple image asks for the sprite's full size. The others ask for just their borders, so
// 10 on the left and 12 on the right prefer a width of 22.
LayoutSize Image::Measure(int axis) {
  const Sprite* sprite = ShownSprite().Get();
  if (!sprite) return {};
  if (_type == ImageType::Simple) return {.preferred = sprite->Size()[axis]};
  const Vector4 border = sprite->border;
  return {.preferred = axis == 0 ? border.x + border.z : border.y + border.w};
}

void Image::FillMesh(MeshBuilder& mesh) {
  const RectTransform& rect = GetRectTransform();
  const Rect area = rect.GetRect();
  const Sprite* sprite = ShownSprite().Get();
  const Color32 color = GetColor().ToColor32();
  // A rectangle turned inside out draws nothing, as the mesh stays empty.
  if (area.width < 0 || area.height < 0) return;
  if (!sprite) {
    Graphic::FillMesh(mesh);
  } else if (_type == ImageType::Sliced && sprite->HasBorder()) {
    AddSlices(mesh, area, *sprite, color, _fillCenter);
  } else if (_type == ImageType::Tiled) {
    AddTiles(mesh, area, *sprite, color);
  } else {
    // A Sliced image whose sprite has no border also ends here and is drawn like a Simple one,
    // kept proportions included.
    mesh.AddQuad(_preserveAspect ? Fitted(area, sprite->Size(), rect.Pivot()) : area, sprite->Uv(), color);
  }
}

void RawImage::SetNativeSize() {
  // Counts only the part that shows: a 256 by 128 texture with a uv rectangle 0.5 wide and 1 high
  // gives 128 by 128.
  if (_texture) TakeSize(GetRectTransform(), _texture->Size() * _uvRect.Size());
}

void RawImage::FillMesh(MeshBuilder& mesh) {
  mesh.AddQuad(GetRectTransform().GetRect(), _uvRect, GetColor().ToColor32());
}

VEXA_DESCRIBE(ImageType) {
  type.Values({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}});
}

VEXA_DESCRIBE(Image) {
  type.Base<Graphic>();
  type.Field("sprite", &Image::GetSprite, &Image::SetSprite);
  type.Field("type", &Image::GetType, &Image::SetType);
  type.Field("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect);
  type.Field("fillCenter", &Image::FillCenter, &Image::SetFillCenter);
  type.Property("overrideSprite", &Image::OverrideSprite, &Image::SetOverrideSprite);
  type.Method("SetNativeSize", &Image::SetNativeSize);
}

VEXA_DESCRIBE(RawImage) {
  type.Base<Graphic>();
  type.Field("texture", &RawImage::GetTexture, &RawImage::SetTexture);
  type.Field("uvRect", &RawImage::UvRect, &RawImage::SetUvRect);
  type.Method("SetNativeSize", &RawImage::SetNativeSize);
}

}  // namespace vexa
