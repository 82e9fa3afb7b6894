#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/ui/text/typeface.h"

namespace vexa {

/// A ".ttf", ".otf" or ".ttc" file.
class Font final : public Asset {
 public:
  explicit Font(Bytes file) : _face(std::make_shared<Typeface>(std::move(file))) {}

  const std::shared_ptr<const Typeface>& Face() const { return _face; }

 private:
  std::shared_ptr<const Typeface> _face;
};

/// A font, followed by the system's fonts for the characters that it lacks. Between them those cover
/// Chinese, Japanese and the European scripts. The glyphs it gives are good for as long as it lives.
class FontChain {
 public:
  /// Without a font, the system's alone.
  explicit FontChain(const Ref<Font>& font = nullptr) : _own(font ? font->Face() : nullptr) {}

  /// In ems. Those of the first font, so that a fallback does not move the line.
  float Ascent() const;
  float Descent() const;

  Glyph Find(char32_t character) const;
  /// Passes over a glyph as wide as an ideograph if a later font has a narrower one.
  Glyph FindNarrow(char32_t character) const;

  bool operator==(const FontChain&) const = default;

 private:
  const Typeface* First() const;

  std::shared_ptr<const Typeface> _own;
};

}  // namespace vexa
