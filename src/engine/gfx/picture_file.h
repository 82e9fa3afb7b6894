#pragma once

#include <optional>

#include "engine/base/math/vector.h"
#include "engine/gfx/sprite.h"

namespace vexa {

/// What "picture.png.import", beside a picture, may say about it.
struct PictureSettings {
  /// The defaults when there is no such file. Throws a FileError for a malformed one.
  static PictureSettings Of(AssetSource& source, const std::string& picturePath);

  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mipmaps = false;
  Vector4 border;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  SpriteOutline outline;
};

/// Like Texture::FromPng, but a broken picture is a FileError.
Ref<Texture> ReadPicture(ByteView png, const std::string& file);

}  // namespace vexa
