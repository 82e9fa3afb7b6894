#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/bytes.h"

namespace vexa {

class Typeface;

/// The shape that a typeface has for a character. Lengths are in ems, so they hold at every size.
struct Glyph {
  /// Null when there is nothing to draw.
  const Typeface* face = nullptr;
  std::uint32_t index = 0;
  float advance = 0;
  /// How far the ink reaches above the baseline; negative is below it.
  float inkTop = 0;
  float inkBottom = 0;
};

/// How a glyph is turned into pixels.
struct RasterStyle {
  /// The steps into which a pixel is divided for `phase`.
  static constexpr int kPhases = 4;
  /// How many pixels a distance field reaches to either side of the outline.
  static constexpr int kSpread = 6;

  int pixelsPerEm = 0;
  bool bold = false;
  bool italic = false;
  /// 128 on the outline and more inside it, instead of coverage.
  bool distanceField = false;
  /// Moves the glyph right by a fraction of a pixel.
  int phase = 0;
};

/// One byte a pixel, top row first.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  /// From the pen to the upper left corner, y up.
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> pixels;
};

/// One font file. The only code that speaks FreeType.
class Typeface {
 public:
  /// What bold adds to a glyph's advance, in ems.
  static constexpr float kBoldAdvance = 0.035f;

  /// Throws an Error when the bytes are no scalable font.
  explicit Typeface(Bytes file);
  /// The same for a file that is read only where it is used: a font of thousands of glyphs takes memory only
  /// for those drawn.
  explicit Typeface(const std::string& path);
  ~Typeface();

  /// Never the same for two typefaces, even after one is gone.
  std::uint32_t Serial() const { return _serial; }

  /// In ems, both positive.
  float Ascent() const;
  float Descent() const;

  /// Null when the typeface lacks the character.
  const Glyph* Find(char32_t character) const;
  /// The box that stands for a character which no typeface has.
  const Glyph& Missing() const { return _missing; }
  /// What to add to the advance of `left` when `right` follows it, in ems.
  float Kerning(std::uint32_t left, std::uint32_t right) const;

  /// Empty for a glyph that is damaged or absurdly large.
  GlyphBitmap Rasterize(std::uint32_t index, RasterStyle style) const;

 private:
  struct Face;

  /// Takes FreeType's result of opening the face.
  void Open(int error);
  Glyph Measure(std::uint32_t index) const;

  Bytes _file;
  std::unique_ptr<Face> _face;
  std::uint32_t _serial;
  Glyph _missing;
  mutable std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace vexa
