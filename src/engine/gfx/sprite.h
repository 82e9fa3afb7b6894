#pragma once

#include <map>

#include "engine/gfx/texture.h"

namespace vexa {

/// Triangles that cover what is visible of a sprite, in pixels from its lower left corner.
struct SpriteOutline {
  std::vector<Vector2> vertices;
  std::vector<int> triangles;
};

/// A rectangle of a texture. A ".png" file loads as one, a ".sprite" file holds these fields.
class Sprite final : public Asset {
 public:
  Sprite() = default;
  explicit Sprite(Ref<Texture> texture, Rect rect = {}) : texture(std::move(texture)), rect(rect) {}

  /// In pixels.
  Rect Area() const;
  Vector2 Size() const { return Area().Size(); }
  bool HasBorder() const { return border != Vector4(); }

  /// The texture coordinates of the whole sprite, and of what lies within its border.
  Rect Uv() const;
  Rect InnerUv() const;

  Ref<Texture> texture;
  /// In pixels; an empty one means the whole texture.
  Rect rect;
  /// The pixels that do not stretch when the sprite is sliced: left, bottom, right, top.
  Vector4 border;
  /// As a share of the size.
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  /// Empty when it is just the rectangle.
  SpriteOutline outline;
};

/// Sprites that share one texture, and so one draw. A ".spriteatlas" file lists pictures and folders of
/// pictures under "sprites", and they are packed when it is loaded. A sprite is named as its file is.
class SpriteAtlas final : public Asset {
 public:
  /// Copies the sprites, which must be of 8-bit RGBA textures. Throws an ArgumentError when two have one
  /// name or they do not fit into the largest texture.
  explicit SpriteAtlas(const std::vector<Ref<Sprite>>& sprites);

  /// Missing when there is none of that name.
  Ref<Sprite> GetSprite(std::string_view name) const;
  std::vector<Ref<Sprite>> Sprites() const;
  const Ref<Texture>& GetTexture() const { return _texture; }

  Ref<EngineObject> Part(std::string_view name) override { return GetSprite(name); }

 private:
  /// The packed texture and sprites are parts of the atlas, and go with it.
  void Teardown() override;

  Ref<Texture> _texture;
  std::map<std::string, Ref<Sprite>, std::less<>> _sprites;
};

}  // namespace vexa
