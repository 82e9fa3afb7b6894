/*
 * Packs rasterized glyphs into one shared texture, in shelves from left to right, and remembers
 * where each went. Find rasterizes on first use and Allocate makes room, growing the texture or
 * starting over when it is full. Either raises the generation, after which areas or UVs obtained
 * earlier may no longer hold.
 */
#include "engine/ui/text/glyph_atlas.h"

#include "engine/base/immortal.h"

namespace vexa {
namespace {

constexpr int kWidth = 2048;
constexpr int kFirstHeight = 256;
constexpr int kLargestHeight = 4096;
constexpr int kSolidSide = 3;
/// Keeps filtering from reaching into a neighbour.
constexpr int kGap = 2;

Bytes BottomRowFirst(const GlyphBitmap& bitmap) {
  Bytes rows;
  for (int row = bitmap.height; row-- > 0;) {
    const auto start = bitmap.pixels.begin() + std::ptrdiff_t{row} * bitmap.width;
    rows.insert(rows.end(), start, start + bitmap.width);
  }
  return rows;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Current() {
  GlyphAtlas& atlas = Immortal<GlyphAtlas>();
  if (!atlas._texture) atlas.Reset(kFirstHeight);
  return atlas;
}

void GlyphAtlas::Reset(int height) {
  Destroy(std::exchange(_texture, Make<Texture>(kWidth, height, PixelFormat::Alpha8)));
  // An opaque block in the corner. The first shelf starts to the right of it.
  _texture->Write({0, 0, kSolidSide, kSolidSide}, Bytes(std::size_t{kSolidSide} * kSolidSide, 255));
  _entries.clear();
  _shelf = {kSolidSide + kGap, 1, 0, kSolidSide};
  ++_generation;
  onNewGeneration.RaiseGuarded();
}

PixelRect GlyphAtlas::Allocate(int width, int height) {
  if (_shelf.x + width + kGap > kWidth) _shelf = {1, _shelf.y + _shelf.height + kGap, 0, 0};
  // At full height every entry is dropped, and the current glyph goes into the emptied atlas.
  if (_shelf.y + height + kGap > kLargestHeight) Reset(kLargestHeight);
  // Doubling stops at the largest height at the latest, as the line above made sure of the fit.
  // Areas stay the same, but UVs change with the height.
  while (_shelf.y + height + kGap > _texture->Height()) {
    _texture->Resize(kWidth, _texture->Height() * 2);
    ++_generation;
    onNewGeneration.RaiseGuarded();
  }
  const PixelRect area{_shelf.x, _shelf.y, width, height};
  _shelf.x += width + kGap;
  _shelf.height = std::max(_shelf.height, height);
  return area;
}

GlyphAtlas::Entry GlyphAtlas::Find(const Glyph& glyph, RasterStyle style) {
  if (!glyph.face) return {};
  const Key key{glyph.face->Serial(), glyph.index,         style.pixelsPerEm, style.bold,
                style.italic,         style.distanceField, style.phase};
  if (const auto found = _entries.find(key); found != _entries.end()) return found->second;

  const GlyphBitmap bitmap = glyph.face->Rasterize(glyph.index, style);
  Entry entry;
  // A glyph without pixels, or with a side of 1024 or more, gets no area.
  if (!bitmap.pixels.empty() && std::max(bitmap.width, bitmap.height) < kWidth / 2) {
    entry = {Allocate(bitmap.width, bitmap.height),
             {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - bitmap.height)}};
    _texture->Write(entry.area, BottomRowFirst(bitmap));
  }
  // Stored only now, because Allocate may have cleared the entries. Empty ones are kept too, which
  // saves rasterizing them again.
  return _entries[key] = entry;
}

Rect GlyphAtlas::UvOf(PixelRect area) const {
  const auto [width, height] = _texture->Size();
  return {area.x / width, area.y / height, area.width / width, area.height / height};
}

}  // namespace vexa
