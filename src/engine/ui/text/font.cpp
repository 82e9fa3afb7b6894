/*
 * Loads fonts and finds a glyph for a character by asking the chain's own font first and then the
 * system's, in order. The system's faces are loaded once and shared by all chains.
 */
#include "engine/ui/text/font.h"

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

/// The second has the superscripts and symbols that the first lacks.
constexpr const char* kSystemFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

struct SystemFonts {
  SystemFonts() {
    for (const char* file : kSystemFontFiles) {
      // A file that fails to load is logged and skipped, so faces may be shorter than the list, or
      // empty.
      try {
        faces.push_back(std::make_unique<Typeface>(std::string(file)));
      } catch (const Error&) {
        LogCurrentException(fmt::format("The font {} is missing", file));
      }
    }
  }

  std::vector<std::unique_ptr<Typeface>> faces;
};

const Importer fontImporter({".ttf", ".otf", ".ttc"}, [](Import& import) -> Ref<EngineObject> {
  try {
    return Make<Font>(std::move(import.content));
  } catch (const Error& error) {
    // Rethrown with the file, which the typeface's own error does not know.
    throw FileError(import.file, error.what());
  }
});

}  // namespace

const Typeface* FontChain::First() const {
  if (_own) return _own.get();
  const auto& faces = Immortal<SystemFonts>().faces;
  return faces.empty() ? nullptr : faces.front().get();
}

// Without any face the line still gets a height: 1 above the baseline and 0 below.
float FontChain::Ascent() const {
  return First() ? First()->Ascent() : 1;
}

float FontChain::Descent() const {
  return First() ? First()->Descent() : 0;
}

Glyph FontChain::Find(char32_t character) const {
  if (const Glyph* glyph = _own ? _own->Find(character) : nullptr) return *glyph;
  for (const auto& face : Immortal<SystemFonts>().faces) {
    if (const Glyph* glyph = face->Find(character)) return *glyph;
  }
  return First() ? First()->Missing() : Glyph();
}

Glyph FontChain::FindNarrow(char32_t character) const {
  constexpr float kFullWidth = 0.9f;
  const Glyph usual = Find(character);
  if (usual.advance < kFullWidth) return usual;
  // Only the system's faces are tried again, since a glyph from the own font would already be the
  // usual one. If that is 1.0 wide and a system face has one of 0.6, the latter wins.
  for (const auto& face : Immortal<SystemFonts>().faces) {
    if (const Glyph* glyph = face->Find(character); glyph && glyph->advance < kFullWidth) return *glyph;
  }
  return usual;
}

VEXA_DESCRIBE(Font) {
  type.Base<Asset>();
}

}  // namespace vexa
