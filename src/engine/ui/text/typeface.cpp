#include "engine/ui/text/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <freetype/ftoutln.h>

#include <algorithm>

#include "engine/base/error.h"

namespace vexa {
namespace {

/// FreeType counts in 64ths of a pixel.
constexpr int kSubpixels = 64;
constexpr int kLargestGlyphInEms = 4;

// Made on first use and shared by all faces. A throw leaves the static unset, so the next call
// tries again.
FT_Library Library() {
  static const FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) throw Error("FreeType cannot start");
    // "bsdf" is the renderer that starts from a bitmap, which is what Rasterize gives it.
    const FT_Int spread = RasterStyle::kSpread;
    FT_Property_Set(created, "bsdf", "spread", &spread);
    return created;
  }();
  return library;
}

// At 32 pixels per em, bold has a strength of 0.035 * 32 * 64 = 71 units, which becomes 88
// sideways and 35 vertically.
void ApplyStyle(FT_Outline& outline, RasterStyle style) {
  if (style.bold) {
    // Mostly sideways: thicker horizontal strokes would clog dense ideographs.
    const auto strength = static_cast<FT_Pos>(Typeface::kBoldAdvance * style.pixelsPerEm * kSubpixels);
    FT_Outline_EmboldenXY(&outline, strength * 5 / 4, strength / 2);
  }
  if (style.italic) {
    // In 16.16 fixed point: x grows by a fifth of y, so a point 10 pixels above the baseline moves
    // 2 to the right and the baseline stays.
    const FT_Matrix slant{0x10000, 0x10000 / 5, 0, 0x10000};
    FT_Outline_Transform(&outline, &slant);
  }
  FT_Outline_Translate(&outline, style.phase * kSubpixels / RasterStyle::kPhases, 0);
}

// Checked before rendering, so that a damaged outline cannot ask for a huge bitmap. At 32 pixels
// per em the limit is 128 pixels a side.
bool HasSaneSize(const FT_Outline& outline, int pixelsPerEm) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  return std::max(box.xMax - box.xMin, box.yMax - box.yMin) <= kLargestGlyphInEms * pixelsPerEm * kSubpixels;
}

GlyphBitmap CopyBitmap(const FT_GlyphSlotRec& slot) {
  const FT_Bitmap& from = slot.bitmap;
  GlyphBitmap bitmap{static_cast<int>(from.width), static_cast<int>(from.rows), slot.bitmap_left,
                     slot.bitmap_top};
  bitmap.pixels.reserve(from.width * from.rows);
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows may be padded, so the step is the pitch and not the width.
    const unsigned char* row = from.buffer + y * from.pitch;
    bitmap.pixels.insert(bitmap.pixels.end(), row, row + from.width);
  }
  return bitmap;
}

}  // namespace

struct Typeface::Face {
  // Also runs when a Typeface constructor throws, since the member that owns the face is complete
  // by then.
  ~Face() { FT_Done_Face(handle); }
  float Ems(FT_Pos fontUnits) const { return static_cast<float>(fontUnits) / handle->units_per_EM; }

  FT_Face handle = nullptr;
};

Typeface::Typeface(Bytes file) : _file(std::move(file)), _face(std::make_unique<Face>()) {
  // FreeType reads these bytes in place. `_file` is declared before `_face` and so outlives it.
  Open(FT_New_Memory_Face(Library(), _file.data(), static_cast<FT_Long>(_file.size()), 0, &_face->handle));
}

Typeface::Typeface(const std::string& path) : _face(std::make_unique<Face>()) {
  const FT_Error error = FT_New_Face(Library(), path.c_str(), 0, &_face->handle);
  if (error == FT_Err_Cannot_Open_Resource) throw FileError(path, "it cannot be opened");
  Open(error);
}

void Typeface::Open(int error) {
  static std::uint32_t lastSerial = 0;
  _serial = ++lastSerial;
  // The error comes first, because the handle is null after a failed open.
  if (error != 0 || !FT_IS_SCALABLE(_face->handle) || _face->handle->units_per_EM == 0)
    throw Error("not a scalable font");
  _missing = Measure(0);
}

Typeface::~Typeface() = default;

float Typeface::Ascent() const {
  return _face->Ems(_face->handle->ascender);
}

// FreeType's descender is negative below the baseline, hence the sign.
float Typeface::Descent() const {
  return -_face->Ems(_face->handle->descender);
}

// An absent character is cached too, as an entry with index 0, so the font is asked once. The
// pointers stay good while the map grows, as rehashing does not move its elements.
const Glyph* Typeface::Find(char32_t character) const {
  const auto [entry, isNew] = _glyphs.try_emplace(character);
  if (isNew) {
    if (const FT_UInt index = FT_Get_Char_Index(_face->handle, character)) entry->second = Measure(index);
  }
  return entry->second.index != 0 ? &entry->second : nullptr;
}

Glyph Typeface::Measure(std::uint32_t index) const {
  if (FT_Load_Glyph(_face->handle, index, FT_LOAD_NO_SCALE) != 0) return {};
  const FT_Glyph_Metrics& metrics = _face->handle->glyph->metrics;
  // A blank such as a space gets no face but keeps its advance. With 1000 units per em, a bearing
  // of 700 and a height of 900 give ink from 0.7 down to -0.2.
  return {metrics.width > 0 ? this : nullptr, index, _face->Ems(metrics.horiAdvance),
          _face->Ems(metrics.horiBearingY), _face->Ems(metrics.horiBearingY - metrics.height)};
}

float Typeface::Kerning(std::uint32_t left, std::uint32_t right) const {
  FT_Vector kerning{};
  FT_Get_Kerning(_face->handle, left, right, FT_KERNING_UNSCALED, &kerning);
  return _face->Ems(kerning.x);
}

GlyphBitmap Typeface::Rasterize(std::uint32_t index, RasterStyle style) const {
  const FT_Face face = _face->handle;
  // Light hinting fits heights to the pixel grid and leaves widths, and so the layout, alone.
  const FT_Int32 hinting = style.distanceField ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT;
  // A width of 0 means the same as the height. Embedded bitmaps are refused because ApplyStyle
  // needs an outline.
  if (FT_Set_Pixel_Sizes(face, 0, style.pixelsPerEm) != 0 ||
      FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | hinting) != 0) {
    return {};
  }
  ApplyStyle(face->glyph->outline, style);
  if (!HasSaneSize(face->glyph->outline, style.pixelsPerEm)) return {};
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
  // A field made from the pixels is far cheaper than one from the outline, and overlapping strokes do not
  // upset it.
  if (style.distanceField && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return {};
  return CopyBitmap(*face->glyph);
}

}  // namespace vexa
