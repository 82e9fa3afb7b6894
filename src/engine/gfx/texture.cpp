/*
 * Keeps a texture's pixels in memory, row after row without gaps, and notes which part of them has
 * changed. Single pixels and whole areas alike go through Write, which has OffsetOf check the
 * area, copies the rows and widens the stale rectangle. A change of size instead drops the GPU
 * side altogether. Textures built without pixels share the size handling, but reading or writing
 * their pixels throws.
 */
#include "engine/gfx/texture.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

Texture& Plain(Ref<Texture>& kept, const char* name, Color color) {
  if (kept) return *kept;
  kept = Make<Texture>(1, 1);
  kept->SetName(name);
  kept->SetPixel(0, 0, color);
  return *kept;
}

}  // namespace

Texture::Texture(int width, int height, PixelFormat format) : _format(format) {
  // The range test goes by the order of the enumerators, so the place of a new format in the enum
  // decides whether it is accepted here.
  if (format < PixelFormat::Rgba8 || format > PixelFormat::Gray8)
    throw ArgumentError("only a render texture can have that format");
  Resize(width, height);
}

// Leaves _pixels empty, which is how OffsetOf recognises a texture whose pixels are not in memory.
Texture::Texture(int width, int height, PixelFormat format, WithoutPixels) : _format(format) {
  SetSize(width, height);
}

Texture& Texture::White() {
  static Ref<Texture> white;
  return Plain(white, "White", Color::White());
}

Texture& Texture::Black() {
  static Ref<Texture> black;
  return Plain(black, "Black", Color::Black());
}

void Texture::SetFilter(TextureFilter filter) {
  // std::exchange returns the old value, so Changed() is called only for a real change.
  if (std::exchange(_filter, filter) != filter) Changed();
}

void Texture::SetWrap(TextureWrap wrap) {
  if (std::exchange(_wrap, wrap) != wrap) Changed();
}

void Texture::SetMipmaps(bool mipmaps) {
  if (std::exchange(_mipmaps, mipmaps) != mipmaps) Changed();
}

void Texture::SetSize(int width, int height) {
  // Checked before anything is assigned, so a refused size leaves the texture as it was.
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
    throw ArgumentError(fmt::format("a texture cannot be {} x {} pixels", width, height));
  _width = width;
  _height = height;
  _gpu.reset();
  Changed();
}

void Texture::Resize(int width, int height) {
  // The old stride and height must be read before SetSize overwrites them. Shrinking 4 x 4 Rgba8
  // pixels to 2 x 3 copies three rows of 8 bytes, from offsets 0, 16 and 32 to 0, 8 and 16.
  const std::size_t oldStride = _width * BytesPerPixel();
  const int keptRows = std::min(_height, height);
  SetSize(width, height);
  const std::size_t stride = width * BytesPerPixel();
  const Bytes old = std::exchange(_pixels, Bytes(stride * height));
  for (int row = 0; row < keptRows && !old.empty(); ++row)
    std::copy_n(&old[oldStride * row], std::min(stride, oldStride), &_pixels[stride * row]);
}

std::size_t Texture::OffsetOf(PixelRect area) const {
  if (_pixels.empty()) throw ArgumentError("the pixels of a render texture are on the GPU; read them back");
  // Subtracting from the texture's size, rather than adding to the position, cannot overflow once
  // x and y are known not to be negative.
  if (area.x < 0 || area.y < 0 || area.Empty() || area.width > _width - area.x ||
      area.height > _height - area.y) {
    throw ArgumentError(fmt::format("{} x {} pixels at ({}, {}) lie outside a texture of {} x {}", area.width,
                                    area.height, area.x, area.y, _width, _height));
  }
  // In an Rgba8 texture 8 pixels wide, the pixel (3, 2) starts at (2 * 8 + 3) * 4 = 76.
  return (static_cast<std::size_t>(area.y) * _width + area.x) * BytesPerPixel();
}

Color Texture::GetPixel(int x, int y) const {
  const std::uint8_t* p = &_pixels[OffsetOf({x, y, 1, 1})];
  if (_format == PixelFormat::Alpha8) return Color::From({255, 255, 255, *p});
  return Color::From(_format == PixelFormat::Gray8 ? Color32{*p, *p, *p} : Color32{p[0], p[1], p[2], p[3]});
}

void Texture::SetPixel(int x, int y, Color color) {
  const auto [r, g, b, a] = color.ToColor32();
  // Only the first BytesPerPixel() bytes are written, so a format of one byte takes the first: the
  // alpha for Alpha8, the red for Gray8.
  const std::uint8_t bytes[] = {_format == PixelFormat::Alpha8 ? a : r, g, b, a};
  Write({x, y, 1, 1}, ByteView(bytes).first(BytesPerPixel()));
}

void Texture::SetPixels(const std::vector<Color>& colors) {
  if (std::ssize(colors) != _width * _height)
    throw ArgumentError(fmt::format("{} colours do not fill {} x {} pixels", colors.size(), _width, _height));
  // Colours run along each row, starting with y = 0: at a width of 4, index 6 is the pixel (2, 1).
  for (int i = 0; i < _width * _height; ++i) SetPixel(i % _width, i / _width, colors[i]);
}

void Texture::Write(PixelRect area, ByteView bytes) {
  // Must come before OffsetOf, which throws for an empty area.
  if (area.Empty()) return;
  const std::size_t first = OffsetOf(area);
  const std::size_t length = area.width * BytesPerPixel();
  const std::size_t stride = _width * BytesPerPixel();
  // The bytes hold the area's rows without gaps, whatever the texture's own stride. A mismatch
  // throws before any pixel changes.
  if (bytes.size() != length * area.height) throw ArgumentError("the bytes do not match the area");
  for (int row = 0; row < area.height; ++row)
    std::copy_n(&bytes[length * row], length, &_pixels[first + stride * row]);
  MarkStale(area);
}

void Texture::MarkStale(PixelRect area) {
  Changed();
  // An empty rectangle is replaced rather than merged, since its corner would otherwise stretch
  // the result. Merging {2, 2, 3, 3} with {10, 4, 1, 1} gives {2, 2, 9, 3}, which also covers
  // unchanged pixels in between.
  if (_stale.Empty()) _stale = area;
  const int right = std::max(_stale.x + _stale.width, area.x + area.width);
  const int top = std::max(_stale.y + _stale.height, area.y + area.height);
  const int left = std::min(_stale.x, area.x);
  const int bottom = std::min(_stale.y, area.y);
  _stale = {left, bottom, right - left, top - bottom};
}

VEXA_DESCRIBE(PixelFormat) {
  using F = PixelFormat;
  type.Values({{"Rgba8", F::Rgba8},
               {"Alpha8", F::Alpha8},
               {"Gray8", F::Gray8},
               {"RgbaHalf", F::RgbaHalf},
               {"Depth", F::Depth}});
}

VEXA_DESCRIBE(TextureFilter) {
  type.Values({{"Nearest", TextureFilter::Nearest}, {"Bilinear", TextureFilter::Bilinear}});
}

VEXA_DESCRIBE(TextureWrap) {
  type.Values({{"Clamp", TextureWrap::Clamp}, {"Repeat", TextureWrap::Repeat}});
}

VEXA_DESCRIBE(Texture) {
  type.Base<Asset>();
  type.Constructor<int, int, PixelFormat>({"width", "height", {"format", PixelFormat::Rgba8}});
  type.Property("white", &Texture::White);
  type.Property("black", &Texture::Black);
  type.Property("width", &Texture::Width);
  type.Property("height", &Texture::Height);
  type.Property("format", &Texture::Format);
  // These three are described with their setters, so that a change made this way also reaches
  // Changed().
  type.Field("filter", &Texture::Filter, &Texture::SetFilter);
  type.Field("wrap", &Texture::Wrap, &Texture::SetWrap);
  type.Field("mipmaps", &Texture::Mipmaps, &Texture::SetMipmaps);
  type.Method("FromPng", &Texture::FromPng, {"png"});
  type.Method("ToPng", &Texture::ToPng);
  type.Method("GetPixel", &Texture::GetPixel, {"x", "y"});
  type.Method("SetPixel", &Texture::SetPixel, {"x", "y", "color"});
  type.Method("SetPixels", &Texture::SetPixels, {"colors"});
}

}  // namespace vexa
