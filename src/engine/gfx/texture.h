#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/vector.h"
#include "engine/gfx/gpu_asset.h"

namespace vexa {

enum class PixelFormat {
  Rgba8,
  /// One byte a pixel, which reads as white of that opacity: glyphs, distance fields.
  Alpha8,
  /// One byte a pixel, which reads as an opaque gray.
  Gray8,
  /// Holds values above 1. For render textures only.
  RgbaHalf,
  /// A camera's depth, in the red channel. For render textures only.
  Depth,
};

enum class TextureFilter { Nearest, Bilinear };
enum class TextureWrap { Clamp, Repeat };

/// Whole pixels, from the lower left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

/// A picture. Row 0 is the bottom one, where v is 0. Changed pixels reach the GPU by themselves before the
/// next draw, and only the part that changed. A ".png" file loads as one; see docs/graphics.md.
class Texture : public GpuAsset {
 public:
  static constexpr int kLargestSide = 8192;

  /// All bytes are zero. Throws an ArgumentError for a side outside 1 to kLargestSide.
  Texture(int width, int height, PixelFormat format = PixelFormat::Rgba8);

  /// Throws an ArgumentError for bytes that are no PNG.
  static Ref<Texture> FromPng(ByteView png);
  Bytes ToPng() const;

  /// One opaque pixel each.
  static Texture& White();
  static Texture& Black();

  int Width() const { return _width; }
  int Height() const { return _height; }
  Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  PixelFormat Format() const { return _format; }
  int BytesPerPixel() const { return _format == PixelFormat::Rgba8 ? 4 : 1; }

  TextureFilter Filter() const { return _filter; }
  void SetFilter(TextureFilter filter);
  TextureWrap Wrap() const { return _wrap; }
  void SetWrap(TextureWrap wrap);
  bool Mipmaps() const { return _mipmaps; }
  void SetMipmaps(bool mipmaps);

  // These throw an ArgumentError for a place outside the texture, and on a render texture.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  /// All of them, row by row.
  void SetPixels(const std::vector<Color>& colors);
  /// `bytes` holds the rows of `area` without gaps, in this texture's format.
  void Write(PixelRect area, ByteView bytes);
  ByteView Pixels() const { return _pixels; }

  /// Keeps the pixels that still fit, at the same distance from the lower left corner; new ones are zero.
  void Resize(int width, int height);

 protected:
  friend class Gpu;

  struct WithoutPixels {};
  Texture(int width, int height, PixelFormat format, WithoutPixels);

  void SetSize(int width, int height);

  PixelFormat _format;

 private:
  /// Where the first byte of `area` is.
  std::size_t OffsetOf(PixelRect area) const;
  void MarkStale(PixelRect area);

  int _width = 0;
  int _height = 0;
  TextureFilter _filter = TextureFilter::Bilinear;
  TextureWrap _wrap = TextureWrap::Clamp;
  bool _mipmaps = false;
  Bytes _pixels;
  /// What the GPU has not yet been given.
  mutable PixelRect _stale;
};

}  // namespace vexa
