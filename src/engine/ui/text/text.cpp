/*
 * Draws a label, and the shadow and outline copies of a graphic. Text hands its string and
 * settings to a TextGenerator, which does work only if they differ from last time, and Painter
 * turns the arranged characters into quads on the shared GlyphAtlas. The effects then rewrite a
 * finished mesh as a triangle stream. The quads store atlas coordinates and are snapped to screen
 * pixels, so an enabled label repaints on a new atlas generation and when the screen is resized.
 */
#include "engine/ui/text/text.h"

#include <cmath>

#include "engine/base/registry/describe.h"
#include "engine/gfx/screen.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_space.h"
#include "engine/ui/text/glyph_atlas.h"

namespace vexa {
namespace {

// In pixels per em. Larger glyphs are rastered at this size and stretched.
constexpr float kLargestRaster = 400;
constexpr int kDistanceFieldSize = 48;

// In ems.
constexpr float kRuleThickness = 0.07f;
constexpr float kUnderlineHeight = -0.17f;
constexpr float kStrikeHeight = 0.28f;

// Treats 255 as one: 255 leaves the other factor as it is, and 128 with 128 gives 64. The product
// is formed in int, so it does not overflow.
std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(a * b / 255);
}

/// Turns an arranged text into quads whose texels meet the screen's pixels.
struct Painter {
  // Rules get a second pass because one put among the glyphs would shift the numbers of the quads
  // after it, which stand for UTF-16 units.
  void Paint(MeshBuilder& mesh) const {
    mesh.Clear();
    ForEachCharacter(
        [&](const TextCharacter& character, float baseline) { AddGlyph(mesh, character, baseline); });
    ForEachCharacter([&](const TextCharacter& character, float baseline) {
      if (StyleOf(character).underline)
        AddRule(mesh, character, baseline + kUnderlineHeight * character.size);
      if (StyleOf(character).strike) AddRule(mesh, character, baseline + kStrikeHeight * character.size);
    });
  }

  template <class F>
  void ForEachCharacter(F visit) const {
    for (const TextLine& line : text.Lines()) {
      for (const TextCharacter& character : text.Characters().subspan(line.start, line.end - line.start))
        visit(character, line.baseline);
    }
  }

  const TextStyle& StyleOf(const TextCharacter& character) const {
    return text.Tags().runs[character.run].style;
  }

  // A color tag replaces the hue but only scales the label's alpha, so fading the label fades its
  // tagged parts too.
  Color32 ColorOf(const TextCharacter& character) const {
    const std::optional<Color32>& tagged = StyleOf(character).color;
    return tagged ? Color32{tagged->r, tagged->g, tagged->b, Multiply(tagged->a, color.a)} : color;
  }

  void AddGlyph(MeshBuilder& mesh, const TextCharacter& character, float baseline) const {
    Vector2 pen{character.x, baseline};
    RasterStyle style{kDistanceFieldSize, text.Format().bold || StyleOf(character).bold,
                      text.Format().italic || StyleOf(character).italic, distanceField};
    // A distance field has one raster for all sizes, and the quad does the scaling: at size 24 a
    // texel covers 0.5 units.
    float unitsPerTexel = character.size / kDistanceFieldSize;
    if (!distanceField) {
      // Size 14 at scale 1.5 asks for 21 pixels per em, and a texel covers one pixel. Size 300 at
      // scale 2 wants 600 and is held to 400, so a texel covers 1.5 pixels, or 0.75 units.
      const float wanted = std::max(1.0f, std::round(character.size * scale));
      style.pixelsPerEm = static_cast<int>(std::min(wanted, kLargestRaster));
      unitsPerTexel = std::max(1.0f, wanted / kLargestRaster) / scale;
      const Vector2 pixel = origin + pen * scale;
      // The phase is the part of a pixel by which the pen lies right of a pixel edge, in kPhases
      // steps. The remainder catches a fraction that rounds up to 1, as with a tiny negative x,
      // which would otherwise give kPhases itself.
      style.phase =
          static_cast<int>((pixel.x - std::floor(pixel.x)) * RasterStyle::kPhases) % RasterStyle::kPhases;
      // Across, the pen goes to the pixel edge on its left, as the phase holds the rest; upwards
      // it goes to the nearest whole pixel. Then it is turned back into the text's units.
      pen = (Vector2{std::floor(pixel.x), std::round(pixel.y)} - origin) / scale;
    }

    // This must come before UvOf: a glyph that is new to the atlas can make it grow, and
    // coordinates worked out earlier would no longer hold.
    const auto [area, offset] = atlas.Find(character.glyph, style);
    const Vector2 corner = pen + offset * unitsPerTexel;
    mesh.AddQuad({corner.x, corner.y, area.width * unitsPerTexel, area.height * unitsPerTexel},
                 atlas.UvOf(area), ColorOf(character));
  }

  void AddRule(MeshBuilder& mesh, const TextCharacter& character, float height) const {
    if (character.advance <= 0) return;
    // At least one screen pixel, so that small print keeps its lines: size 14 at scale 1 would
    // give 0.98 and gets 1.
    const float thickness = std::max(character.size * kRuleThickness, 1 / scale);
    mesh.AddQuad({character.x, height, character.advance, thickness}, atlas.SolidUv(), ColorOf(character));
  }

  const TextGenerator& text;
  Color32 color;
  bool distanceField;
  /// Pixels for one unit, and how far the text's origin is from the corner of a pixel.
  float scale = 1;
  Vector2 origin;
  GlyphAtlas& atlas = GlyphAtlas::Current();
};

}  // namespace

void Text::SetText(const std::string& text) {
  if (_text == text) return;
  _text = text;
  MarkAllDirty();
}

TextFormat Text::Format() const {
  return {FontChain(_font), static_cast<float>(_fontSize), _bold, _italic,
          _richText ? Markup::Basic : Markup::None};
}

TextBox Text::Box() const {
  // The vertical share is turned round because the generator counts the free room below the text,
  // where 1 means the top.
  const Vector2 spare = SpareShares(_alignment);
  return {
      GetRectTransform().GetRect(), {spare.x, 1 - spare.y}, _lineSpacing, _wrap, _truncate, _alignByGlyphs};
}

// Each reader of the generator comes through here, so setters need not tell it of changes. After a
// change the lines are unwrapped and unplaced until Generator() arranges them.
TextGenerator& Text::Shaped() const {
  _generator.SetText(ShownText(), Format());
  return _generator;
}

const TextGenerator& Text::Generator() const {
  Shaped().Arrange(Box());
  return _generator;
}

Ref<Texture> Text::MainTexture() const {
  return GlyphAtlas::Current().GetTexture();
}

// The height is that for the rectangle's present width, so the width has to be settled first.
LayoutSize Text::Measure(int axis) {
  return {0, axis == 0 ? PreferredWidth() : PreferredHeight()};
}

void Text::FillMesh(MeshBuilder& mesh) {
  Painter painter{Generator(), GetColor().ToColor32(), UsesDistanceField()};
  // Without a canvas, or with a factor of zero, the scale stays 1, so Painter does not divide by
  // zero.
  if (const Ref<Canvas> canvas = GetCanvas(); canvas && canvas->ScaleFactor() > 0) {
    const Vector2 at = RectSpace::WorldToScreen(GetTransform().Position(), canvas->ViewCamera());
    painter.scale = canvas->ScaleFactor();
    // Only the distance to the nearest pixel matters: a position of 100.3 gives 0.3. The sum tests
    // both coordinates at once, as one that is infinite or NaN spoils it.
    if (std::isfinite(at.x + at.y)) painter.origin = {at.x - std::round(at.x), at.y - std::round(at.y)};
  }
  // Read before painting, since Find can start a new generation midway and leave the earlier quads
  // with stale coordinates. Paint clears the mesh, so the second run replaces the first.
  const int generation = painter.atlas.Generation();
  painter.Paint(mesh);
  // Its own glyphs have made the atlas grow.
  if (painter.atlas.Generation() != generation) painter.Paint(mesh);
}

void Text::OnEnable() {
  Graphic::OnEnable();
  const Action<> repaint{this, &Text::MarkMeshDirty};
  _atlasWatch = GlyphAtlas::Current().onNewGeneration.Subscribe(repaint);
  _screenWatch = Screen::Resized().Subscribe(repaint);
}

void Text::OnDisable() {
  _atlasWatch.Cancel();
  _screenWatch.Cancel();
  Graphic::OnDisable();
}

// Copies come first so that they are drawn beneath the graphic. The whole mesh is copied,
// including what an earlier effect added, so its vertices grow by a factor of one more than the
// offsets: fivefold for an outline. The two buffers are shared by all effects, so calls must not
// overlap.
void Shadow::AddCopies(MeshBuilder& mesh, std::span<const Vector2> offsets) const {
  // Kept, since an animated text comes here in every frame.
  static std::vector<UiVertex> original, all;
  mesh.GetStream(original);
  all.clear();
  all.reserve(original.size() * (offsets.size() + 1));
  const Color32 color = _effectColor.ToColor32();
  for (const Vector2 offset : offsets) {
    for (UiVertex vertex : original) {
      vertex.position += Vector3{offset.x, offset.y, 0};
      vertex.color = {color.r, color.g, color.b,
                      _useGraphicAlpha ? Multiply(color.a, vertex.color.a) : color.a};
      all.push_back(vertex);
    }
  }
  all.insert(all.end(), original.begin(), original.end());
  mesh.SetStream(all);
}

void Shadow::ModifyMesh(MeshBuilder& mesh) {
  AddCopies(mesh, {&_effectDistance, 1});
}

// The signs of the distance make no difference here, as each combination of them is used.
void Outline::ModifyMesh(MeshBuilder& mesh) {
  const auto [x, y] = EffectDistance();
  const Vector2 corners[] = {{x, y}, {x, -y}, {-x, y}, {-x, -y}};
  AddCopies(mesh, corners);
}

VEXA_DESCRIBE(Text) {
  type.Base<Graphic>();
  type.Field("text", &Text::GetText, &Text::SetText);
  type.Field("font", &Text::GetFont, &Text::SetFont);
  type.Field("fontSize", &Text::FontSize, &Text::SetFontSize);
  type.Field("bold", &Text::Bold, &Text::SetBold);
  type.Field("italic", &Text::Italic, &Text::SetItalic);
  type.Field("richText", &Text::IsRichText, &Text::SetRichText);
  type.Field("alignment", &Text::GetAlignment, &Text::SetAlignment);
  type.Field("alignByGlyphs", &Text::AlignByGlyphs, &Text::SetAlignByGlyphs);
  type.Field("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing);
  type.Field("wrap", &Text::Wrap, &Text::SetWrap);
  type.Field("truncate", &Text::Truncate, &Text::SetTruncate);
  type.Property("preferredWidth", &Text::PreferredWidth);
  type.Property("preferredHeight", &Text::PreferredHeight);
  // Arranges the text first, and does not count lines that truncation has dropped.
  type.Property("lineCount",
                OnObject([](Text& text) { return static_cast<int>(text.Generator().Lines().size()); }));
}

VEXA_DESCRIBE(Shadow) {
  type.Base<MeshEffect>();
  type.Field("effectColor", &Shadow::EffectColor, &Shadow::SetEffectColor);
  type.Field("effectDistance", &Shadow::EffectDistance, &Shadow::SetEffectDistance);
  type.Field("useGraphicAlpha", &Shadow::UseGraphicAlpha, &Shadow::SetUseGraphicAlpha);
}

VEXA_DESCRIBE(Outline) {
  type.Base<Shadow>();
}

}  // namespace vexa
