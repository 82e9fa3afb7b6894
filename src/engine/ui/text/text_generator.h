#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/math/vector.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/rich_text.h"

namespace vexa {

/// What decides the shape and width of each character.
struct TextFormat {
  FontChain font;
  float fontSize = 14;
  bool bold = false;
  bool italic = false;
  Markup markup = Markup::Basic;

  bool operator==(const TextFormat&) const = default;
};

/// Where the characters go.
struct TextBox {
  Rect rect;
  /// Shares of the spare room: (0, 0) is the lower left corner, (1, 1) the upper right.
  Vector2 alignment{0, 1};
  /// A factor on the distance between lines.
  float lineSpacing = 1;
  bool wrap = true;
  /// Drops the lines that do not fit, but never the first.
  bool truncate = true;
  /// Aligns the ink vertically, instead of the lines with their room for accents and descenders.
  bool alignByGlyphs = false;

  bool operator==(const TextBox&) const = default;
};

/// One UTF-16 unit. A tag's units and the second half of a surrogate pair have no glyph and no width.
struct TextCharacter {
  enum class Break : std::uint8_t { Never, Allowed, Required };

  Glyph glyph;
  /// The pen before the character.
  float x = 0;
  float advance = 0;
  float size = 0;
  int run = 0;
  Break breakAfter = Break::Never;
  /// May hang over the end of a wrapped line.
  bool isSpace = false;
  /// Part of a tag, or of the character before it.
  bool isHidden = false;
};

struct TextLine {
  /// UTF-16 units. A line keeps the space or line break that ends it.
  int start = 0;
  int end = 0;
  float left = 0;
  float width = 0;
  float baseline = 0;
  float ascent = 0;
  float descent = 0;

  float Top() const { return baseline + ascent; }
  float Bottom() const { return baseline - descent; }
};

/// Lays a text out. It needs no GL, and gives the same result at every screen scale. Indices count the
/// UTF-16 units of the text, tags included. Giving it what it has already costs a comparison.
class TextGenerator {
 public:
  void SetText(std::string_view text, const TextFormat& format);

  /// The widest line when nothing wraps.
  float PreferredWidth() const { return _preferredWidth; }
  /// The height of all lines at the box's width.
  float PreferredHeight(const TextBox& box) const;

  /// What follows it here tells of the last arrangement.
  void Arrange(const TextBox& box);

  /// The visible lines. Even an empty text has one, and so has the place after a final line break.
  std::span<const TextLine> Lines() const { return _lines; }
  /// Fewer than the text has when lines were dropped.
  int VisibleCharacterCount() const { return _lines.empty() ? 0 : _lines.back().end; }

  /// The line on which a caret before that unit stands.
  int LineOf(int index) const;
  float CaretX(int index) const;
  /// The place between characters that is nearest to the point.
  int CaretAt(Vector2 point) const;
  int CaretOnLine(int line, float x) const;
  /// One box for each visible line on which the units from `start` up to `end` take room.
  std::vector<Rect> Boxes(int start, int end) const;

  std::span<const TextCharacter> Characters() const { return _characters; }
  const RichText& Tags() const { return _tags; }
  const TextFormat& Format() const { return _format; }
  /// Counts the arrangements that were really made.
  std::uint64_t Version() const { return _version; }

 private:
  void Shape();
  void FindBreaks(std::u16string_view units);

  /// Lines that are measured but not placed: the first one's top is at 0.
  void BreakLines(const TextBox& box, std::vector<TextLine>& lines) const;
  TextLine NextLine(int start, float widthLimit) const;
  TextLine MeasureLine(int start, int end, bool wrapped) const;

  void PlaceLine(TextLine& line, const TextBox& box);
  /// The lowest and the highest point of what is aligned.
  std::pair<float, float> VerticalExtent(bool ofGlyphs) const;

  std::string _text;
  TextFormat _format;
  bool _shaped = false;
  RichText _tags;
  std::vector<TextCharacter> _characters;
  float _preferredWidth = 0;

  std::optional<TextBox> _arrangedIn;
  std::vector<TextLine> _lines;
  std::uint64_t _version = 0;

  mutable std::optional<TextBox> _measuredIn;
  mutable float _preferredHeight = 0;
};

}  // namespace vexa
