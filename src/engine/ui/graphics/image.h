#pragma once

#include "engine/gfx/sprite.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"

namespace vexa {

enum class ImageType {
  Simple,
  /// The corners of the sprite's border keep their size; its edges and its centre stretch.
  Sliced,
  /// The sprite repeats at its own size, from the lower left corner.
  Tiled,
};

/// Shows a sprite, or a plain rectangle without one. One pixel of a sprite is one unit.
class Image : public Graphic, public LayoutSource {
 public:
  const Ref<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(const Ref<Sprite>& sprite);
  /// Shows in place of the sprite while it is set.
  const Ref<Sprite>& OverrideSprite() const { return _overrideSprite; }
  void SetOverrideSprite(const Ref<Sprite>& sprite);
  const Ref<Sprite>& ShownSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

  ImageType GetType() const { return _type; }
  void SetType(ImageType type) { ChangeAll(_type, type); }
  /// Simple: fits the sprite into the rectangle instead of stretching it.
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { ChangeMesh(_preserveAspect, preserve); }
  /// Sliced: whether the part inside the border is drawn.
  bool FillCenter() const { return _fillCenter; }
  void SetFillCenter(bool fill) { ChangeMesh(_fillCenter, fill); }

  /// Gives the rectangle the sprite's size, with both anchors at the lower one.
  void SetNativeSize();

  Ref<Texture> MainTexture() const override;
  LayoutSize Measure(int axis) override;

 protected:
  void FillMesh(MeshBuilder& mesh) override;

 private:
  Ref<Sprite> _sprite;
  Ref<Sprite> _overrideSprite;
  ImageType _type = ImageType::Simple;
  bool _preserveAspect = false;
  bool _fillCenter = true;
};

/// Shows any texture, or a part of it.
class RawImage : public Graphic {
 public:
  const Ref<Texture>& GetTexture() const { return _texture; }
  void SetTexture(const Ref<Texture>& texture) { _texture = texture; }
  Rect UvRect() const { return _uvRect; }
  void SetUvRect(Rect uv) { ChangeMesh(_uvRect, uv); }

  /// Gives the rectangle the size of the part that shows, with both anchors at the lower one.
  void SetNativeSize();

  Ref<Texture> MainTexture() const override { return _texture; }

 protected:
  void FillMesh(MeshBuilder& mesh) override;

 private:
  Ref<Texture> _texture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace vexa
