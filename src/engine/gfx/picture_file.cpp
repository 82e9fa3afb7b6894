/*
 * Turns PNG data into textures and sprites, and a texture back into PNG data. The importer for
 * ".png" first reads the settings kept beside the picture. It then either wraps the loaded texture
 * in a sprite or decodes the content into a new texture. A PNG starts with its top row and a
 * texture with its bottom one, so reading and writing both turn the rows over.
 */
#include "engine/gfx/picture_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/assets/asset_source.h"
#include "engine/assets/field_reader.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/sprite.h"

namespace vexa {
namespace {

Ref<EngineObject> ImportPicture(Import& import) {
  const PictureSettings settings = PictureSettings::Of(import.source, import.path);
  if (import.wanted == &ClassOf<Sprite>()) {
    // The sprite asks the source for the same path as a Texture, so it refers to the loaded
    // texture and does not decode the content itself.
    const Ref<Sprite> sprite =
        Make<Sprite>(import.source.LoadOrThrow(import.path, &ClassOf<Texture>()).As<Texture>());
    sprite->border = settings.border;
    sprite->pivot = settings.pivot;
    sprite->pixelsPerUnit = settings.pixelsPerUnit;
    sprite->outline = settings.outline;
    return sprite;
  }
  // With no wanted class the result is a texture. A base class of Texture passes the test as well,
  // and a class that is not one gets null.
  if (import.wanted && !ClassOf<Texture>().IsA(*import.wanted)) return nullptr;
  const Ref<Texture> texture = ReadPicture(import.content, import.file);
  texture->SetFilter(settings.filter);
  texture->SetWrap(settings.wrap);
  texture->SetMipmaps(settings.mipmaps);
  return texture;
}

const Importer pictures({".png"}, ImportPicture);

}  // namespace

PictureSettings PictureSettings::Of(AssetSource& source, const std::string& picturePath) {
  PictureSettings settings;
  // The picture's own name finds it, as its name without the extension. A name that is not known would
  // make a folder look through all its files again.
  for (const std::string& path : source.Match(picturePath)) {
    // Match can yield the picture itself too, so only the exact name counts: for "a.png" that is
    // "a.png.import".
    if (path != picturePath + ".import") continue;
    const YamlNode document = YamlNode::Parse(AsText(source.Read(path)), source.Locate(path));
    FieldReader().ReadFields(document, {&ClassOf<PictureSettings>(), &settings});
  }
  return settings;
}

Ref<Texture> ReadPicture(ByteView png, const std::string& file) {
  try {
    return Texture::FromPng(png);
  } catch (const ArgumentError& error) {
    // FromPng sees only bytes, so the name of the file is added here.
    throw FileError(file, error.what());
  }
}

Ref<Texture> Texture::FromPng(ByteView png) {
  // The decoder knows further formats, which nothing here should be able to reach.
  if (!AsText(png).starts_with("\x89PNG") || png.size() > INT32_MAX) throw ArgumentError("not a PNG picture");
  const int size = static_cast<int>(png.size());
  int width = 0;
  int height = 0;
  // This reads the size without decoding the pixels, so a picture with too long a side is refused
  // before memory is taken for it.
  if (!stbi_info_from_memory(png.data(), size, &width, &height, nullptr))
    throw ArgumentError("the PNG picture is damaged");
  if (width > kLargestSide || height > kLargestSide) throw ArgumentError("the PNG picture is too large");

  // The 4 asks for RGBA whatever the file holds, which the stride below relies on. The pointer
  // frees the rows even when making the texture throws.
  const std::unique_ptr<stbi_uc, void (*)(void*)> rows(
      stbi_load_from_memory(png.data(), size, &width, &height, nullptr, 4), stbi_image_free);
  if (!rows) throw ArgumentError("the PNG picture is damaged");
  Ref<Texture> texture = Make<Texture>(width, height);
  const std::size_t stride = std::size_t{4} * width;
  // The first decoded row is the top one and goes to the highest y: with a height of 3, rows 0, 1
  // and 2 land at y 2, 1 and 0.
  for (int row = 0; row < height; ++row)
    texture->Write({0, height - 1 - row, width, 1}, {rows.get() + stride * row, stride});
  return texture;
}

Bytes Texture::ToPng() const {
  const int stride = _width * BytesPerPixel();
  const std::uint8_t* topRow = &_pixels[OffsetOf({0, _height - 1, _width, 1})];
  Bytes png;
  const auto append = [](void* to, void* data, int size) {
    Bytes& bytes = *static_cast<Bytes*>(to);
    bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  // The writer starts at the top row, which is last in memory, and the negative stride leads it
  // back one row at a time. It may deliver the file in several pieces, so the callback appends.
  stbi_write_png_to_func(append, &png, _width, _height, BytesPerPixel(), topRow, -stride);
  return png;
}

VEXA_DESCRIBE(PictureSettings) {
  type.NativeOnly();
  type.Field("filter", &PictureSettings::filter);
  type.Field("wrap", &PictureSettings::wrap);
  type.Field("mipmaps", &PictureSettings::mipmaps);
  type.Field("border", &PictureSettings::border);
  type.Field("pivot", &PictureSettings::pivot);
  type.Field("pixelsPerUnit", &PictureSettings::pixelsPerUnit);
  type.Field("outline", &PictureSettings::outline);
}

}  // namespace vexa
