#pragma once

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/text_generator.h"

namespace vexa {

/// A label. Its mesh begins with one quad for each UTF-16 unit of the visible lines, in order; the quads of
/// tags and of white space have no area. Underlines and strike-outs follow them.
class Text : public Graphic, public LayoutSource {
 public:
  const std::string& GetText() const { return _text; }
  virtual void SetText(const std::string& text);
  /// What is laid out, where that is not the text as it was set.
  virtual const std::string& ShownText() const { return _text; }

  /// Without one, the system's.
  const Ref<Font>& GetFont() const { return _font; }
  void SetFont(const Ref<Font>& font) { ChangeAll(_font, font); }
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size) { ChangeAll(_fontSize, std::max(size, 1)); }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { ChangeAll(_bold, bold); }
  bool Italic() const { return _italic; }
  void SetItalic(bool italic) { ChangeAll(_italic, italic); }
  /// Whether tags are understood. Switch it off for what players and servers have written.
  bool IsRichText() const { return _richText; }
  void SetRichText(bool rich) { ChangeAll(_richText, rich); }

  // See TextBox.
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment alignment) { ChangeMesh(_alignment, alignment); }
  bool AlignByGlyphs() const { return _alignByGlyphs; }
  void SetAlignByGlyphs(bool byGlyphs) { ChangeMesh(_alignByGlyphs, byGlyphs); }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float factor) { ChangeAll(_lineSpacing, factor); }
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap) { ChangeAll(_wrap, wrap); }
  bool Truncate() const { return _truncate; }
  void SetTruncate(bool truncate) { ChangeMesh(_truncate, truncate); }

  float PreferredWidth() const { return Shaped().PreferredWidth(); }
  /// At the rectangle's present width.
  float PreferredHeight() const { return Shaped().PreferredHeight(Box()); }
  /// The lines and characters as they are now, in the rectangle's own space.
  const TextGenerator& Generator() const;

  Ref<Texture> MainTexture() const override;
  LayoutSize Measure(int axis) override;

 protected:
  virtual TextFormat Format() const;
  /// Whether glyphs are distance fields of one size instead of pictures at the screen's. The material must
  /// suit.
  virtual bool UsesDistanceField() const { return false; }

  void FillMesh(MeshBuilder& mesh) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TextGenerator& Shaped() const;
  TextBox Box() const;

  std::string _text;
  Ref<Font> _font;
  int _fontSize = 14;
  bool _bold = false;
  bool _italic = false;
  bool _richText = true;
  Alignment _alignment = Alignment::UpperLeft;
  bool _alignByGlyphs = false;
  float _lineSpacing = 1;
  bool _wrap = true;
  bool _truncate = true;

  mutable TextGenerator _generator;
  Subscription _atlasWatch;
  Subscription _screenWatch;
};

/// Draws a copy of the graphic behind it. The mesh becomes a triangle stream, the copy first.
class Shadow : public MeshEffect {
 public:
  Color EffectColor() const { return _effectColor; }
  void SetEffectColor(Color color) { ChangeMesh(_effectColor, color); }
  Vector2 EffectDistance() const { return _effectDistance; }
  void SetEffectDistance(Vector2 distance) { ChangeMesh(_effectDistance, distance); }
  /// Whether the copy fades with the graphic's vertices.
  bool UseGraphicAlpha() const { return _useGraphicAlpha; }
  void SetUseGraphicAlpha(bool use) { ChangeMesh(_useGraphicAlpha, use); }

  void ModifyMesh(MeshBuilder& mesh) override;

 protected:
  /// Puts one copy for each offset before the mesh.
  void AddCopies(MeshBuilder& mesh, std::span<const Vector2> offsets) const;

 private:
  Color _effectColor{0, 0, 0, 0.5f};
  Vector2 _effectDistance{1, -1};
  bool _useGraphicAlpha = true;
};

/// Four copies, one towards each corner.
class Outline : public Shadow {
 public:
  void ModifyMesh(MeshBuilder& mesh) override;
};

}  // namespace vexa
