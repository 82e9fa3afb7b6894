/*
 * Shapes a string into characters, breaks them into lines and places those in a box. SetText finds
 * glyphs, advances and break marks, and measures the unwrapped width; Arrange then breaks,
 * truncates and aligns for one box. The caret and selection queries read what Arrange left, so it
 * must follow a changed SetText. There is one character for each UTF-16 unit, tags included, so
 * indices are places in the decoded text, and hidden units have no advance.
 */
#include "engine/ui/text/text_generator.h"

#include <linebreak.h>

#include <limits>

#include "engine/base/utf16.h"

namespace vexa {
namespace {

using Break = TextCharacter::Break;

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
/// Keeps rounding from breaking a text in a box of exactly its preferred size.
constexpr float kTolerance = 0.01f;
constexpr int kSpacesPerTab = 4;

bool IsLineBreak(char32_t c) {
  return (c >= '\n' && c <= '\r') || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000 || IsLineBreak(c);
}

/// Controls, the soft hyphen, joiners, direction marks, variation selectors and the byte order mark.
bool IsInvisible(char32_t c) {
  // Line breaks fall in here too, so they get no glyph and no advance, though IsSpace still counts
  // them.
  return c < ' ' || (c >= 0x7F && c < 0xA0) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || c == 0x2060 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

bool IsPairAt(std::u16string_view units, std::size_t i) {
  return utf16::IsHighSurrogate(units[i]) && i + 1 < units.size() && utf16::IsLowSurrogate(units[i + 1]);
}

char32_t CodePointAt(std::u16string_view units, std::size_t i) {
  if (IsPairAt(units, i)) return utf16::Combine(units[i], units[i + 1]);
  // A surrogate without its other half is shown as the replacement character.
  return utf16::IsHighSurrogate(units[i]) || utf16::IsLowSurrogate(units[i]) ? utf16::kReplacement : units[i];
}

/// Curly quotes are the same characters in every script, but beside ideographs they are as wide as those.
bool IsWesternQuoteAt(std::u16string_view units, std::size_t i) {
  const auto isEastAsian = [&](std::size_t at) { return at < units.size() && units[at] >= 0x2E80; };
  return units[i] >= u'‘' && units[i] <= u'”' && !(i > 0 && isEastAsian(i - 1)) && !isEastAsian(i + 1);
}

Glyph GlyphFor(char32_t c, const FontChain& font) {
  if (c == '\t') return {.advance = kSpacesPerTab * font.Find(' ').advance};
  if (IsInvisible(c)) return {};
  return font.Find(c == 0xA0 ? ' ' : c);
}

// Kerning is a share of one face's em, so it applies only between glyphs of the same face and
// size. It goes into the left advance, which moves everything after it.
void Kern(TextCharacter& left, const TextCharacter& right) {
  if (left.glyph.face && left.glyph.face == right.glyph.face && left.size == right.size)
    left.advance += left.glyph.face->Kerning(left.glyph.index, right.glyph.index) * left.size;
}

}  // namespace

void TextGenerator::SetText(std::string_view text, const TextFormat& format) {
  // Without _shaped, an empty text in the default format would look finished before the first
  // call, and there would be no line to read.
  if (_shaped && format == _format && text == _text) return;
  _text = text;
  _format = format;
  _shaped = true;
  _arrangedIn.reset();
  _measuredIn.reset();
  Shape();

  // Leaves lines broken at the text's own breaks only, with baselines counted from a top at 0.
  // Arrange replaces them.
  BreakLines({.wrap = false}, _lines);
  _preferredWidth = 0;
  for (const TextLine& line : _lines) _preferredWidth = std::max(_preferredWidth, line.width);
}

void TextGenerator::Shape() {
  const std::u16string units = utf16::Decode(_text);
  _tags = ParseRichText(units, _format.markup);
  _characters.assign(units.size(), {});

  TextCharacter* previous = nullptr;
  for (int runIndex = 0; runIndex < std::ssize(_tags.runs); ++runIndex) {
    const TextRun& run = _tags.runs[runIndex];
    const float boldAdvance = _format.bold || run.style.bold ? Typeface::kBoldAdvance : 0;
    for (int i = run.start; i < run.end; ++i) {
      TextCharacter& character = _characters[i];
      character.run = runIndex;
      // The second half of a surrogate pair is hidden, as its first half carries the glyph.
      character.isHidden = run.isTag || (i > 0 && IsPairAt(units, i - 1));
      if (character.isHidden) continue;

      const char32_t c = CodePointAt(units, i);
      character.glyph = IsWesternQuoteAt(units, i) ? _format.font.FindNarrow(c) : GlyphFor(c, _format.font);
      character.size = run.style.size.value_or(_format.fontSize);
      character.isSpace = IsSpace(c);
      // Glyphs without an advance, such as marks set over a letter, must not gain one from bold.
      if (character.glyph.advance > 0)
        character.advance = (character.glyph.advance + boldAdvance) * character.size;
      // The previous shown character may lie in an earlier run, so letters kern across a tag
      // between them.
      if (previous) Kern(*previous, character);
      previous = &character;
    }
  }
  FindBreaks(units);
}

void TextGenerator::FindBreaks(std::u16string_view units) {
  // The library's tables must be set up once before the first use.
  [[maybe_unused]] static const bool ready = (init_linebreak(), true);

  // The rules must see the text as the reader does, without its tags.
  std::vector<utf32_t> shown;
  // A break after a pair belongs to its second unit, or a line could end in the middle of it.
  std::vector<std::size_t> lastUnits;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (_characters[i].isHidden) continue;
    shown.push_back(CodePointAt(units, i));
    lastUnits.push_back(IsPairAt(units, i) ? i + 1 : i);
  }
  if (shown.empty()) return;

  // "en" only adds that curly quotes open and close, which holds for Chinese and Japanese too.
  std::string breaks(shown.size(), LINEBREAK_NOBREAK);
  set_linebreaks_utf32(shown.data(), shown.size(), "en", breaks.data());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    Break& after = _characters[lastUnits[i]].breakAfter;
    if (breaks[i] == LINEBREAK_ALLOWBREAK) after = Break::Allowed;
    // The rules also demand a break at the end of the text, which must not open another line here.
    if (breaks[i] == LINEBREAK_MUSTBREAK && IsLineBreak(shown[i])) after = Break::Required;
  }
}

// Takes characters until one that is not white space would pass the limit, then goes back to the
// last allowed break. With advances of 10 and a limit of 35, "ab cd" overflows at the c and the
// line is 0 to 3. Spaces may hang over the edge. The test for width above 0 makes each line
// progress; without it BreakLines would not end in a very narrow box.
TextLine TextGenerator::NextLine(int start, float widthLimit) const {
  const int count = static_cast<int>(_characters.size());
  float width = 0;
  int wordEnd = start;
  int characterEnd = start;
  for (int i = start; i < count; ++i) {
    const TextCharacter& character = _characters[i];
    const bool overflows =
        !character.isSpace && character.advance > 0 && width + character.advance > widthLimit;
    // A word that is longer than the line is cut, but a line always takes one character.
    if (overflows && width > 0) return MeasureLine(start, wordEnd > start ? wordEnd : characterEnd, true);
    width += character.advance;
    // Tags do not move this, so one right before a cut goes to the next line. The hidden half of a
    // pair does, which keeps the pair whole.
    if (!_tags.runs[character.run].isTag) characterEnd = i + 1;
    if (character.breakAfter == Break::Allowed) wordEnd = i + 1;
    if (character.breakAfter == Break::Required) return MeasureLine(start, i + 1, false);
  }
  return MeasureLine(start, count, false);
}

TextLine TextGenerator::MeasureLine(int start, int end, bool wrapped) const {
  TextLine line{start, end};
  float pen = 0;
  std::optional<float> size;
  for (int i = start; i < end; ++i) {
    const TextCharacter& character = _characters[i];
    if (character.isHidden) continue;
    pen += character.advance;
    // On a wrapped line trailing white space stays out of the width, so it does not disturb
    // alignment. Spaces between words count as soon as the next visible character takes over the
    // pen.
    if (!wrapped || !character.isSpace) line.width = pen;
    // The break that ends a line of small print is usually outside the size tag.
    if (character.advance > 0 || !size) size = std::max(size.value_or(0), character.size);
  }
  line.ascent = _format.font.Ascent() * size.value_or(_format.fontSize);
  line.descent = _format.font.Descent() * size.value_or(_format.fontSize);
  return line;
}

void TextGenerator::BreakLines(const TextBox& box, std::vector<TextLine>& lines) const {
  const float widthLimit = box.wrap ? box.rect.width + kTolerance : kUnlimited;
  lines.clear();
  for (int start = 0;;) {
    TextLine line = NextLine(start, widthLimit);
    // Y points up and the text's top is 0. With ascent 10, descent 3 and spacing 1 the baselines
    // are -10, -23, -36.
    line.baseline = lines.empty()
                        ? -line.ascent
                        : lines.back().baseline - (lines.back().descent + line.ascent) * box.lineSpacing;
    lines.push_back(line);
    // A text that ends in a break gets one more, empty line for the caret. An empty text also
    // yields one line, so the list is never empty, which the readers of its first and last line
    // rely on.
    const bool brokenByText = line.end > start && _characters[line.end - 1].breakAfter == Break::Required;
    if (line.end == std::ssize(_characters) && !brokenByText) return;
    start = line.end;
  }
}

float TextGenerator::PreferredHeight(const TextBox& box) const {
  // Only what affects the height goes into the key, so a moved or realigned box is not measured
  // again.
  const TextBox measured{.rect = {.width = box.rect.width}, .lineSpacing = box.lineSpacing, .wrap = box.wrap};
  if (_measuredIn != measured) {
    std::vector<TextLine> lines;
    // Goes to a local list, as _lines may hold an arrangement still in use.
    BreakLines(measured, lines);
    _preferredHeight = -lines.back().Bottom();
    _measuredIn = measured;
  }
  return _preferredHeight;
}

void TextGenerator::Arrange(const TextBox& box) {
  if (_arrangedIn == box) return;
  _arrangedIn = box;
  // Rises only when the lines are really laid out anew.
  ++_version;

  BreakLines(box, _lines);
  // Whole lines are dropped from the end while the top is still at 0. The first stays, however low
  // the box is.
  while (box.truncate && _lines.size() > 1 && -_lines.back().Bottom() > box.rect.height + kTolerance)
    _lines.pop_back();

  const auto [bottom, top] = VerticalExtent(box.alignByGlyphs);
  // Moves the text so that the chosen share of the free height lies below it. For a text from -40
  // to 0 in a box from 0 to 100 at 0.5, the rise is 30 + 40 = 70, and the text ends up between 30
  // and 70.
  const float rise = box.rect.y + (box.rect.height - (top - bottom)) * box.alignment.y - bottom;
  for (TextLine& line : _lines) {
    line.baseline += rise;
    PlaceLine(line, box);
  }
}

void TextGenerator::PlaceLine(TextLine& line, const TextBox& box) {
  const std::span characters = std::span(_characters).subspan(line.start, line.end - line.start);
  const auto first =
      std::find_if(characters.begin(), characters.end(), [](auto& each) { return !each.isHidden; });
  // The alignment tag around the first shown character decides for the whole line; tags further on
  // have no say.
  const std::optional<float> tagged =
      first == characters.end() ? std::nullopt : _tags.runs[first->run].style.alignment;
  line.left = box.rect.x + (box.rect.width - line.width) * tagged.value_or(box.alignment.x);

  float pen = line.left;
  for (TextCharacter& character : characters) {
    // Hidden units get a place as well, so a caret beside a tag has an x.
    character.x = pen;
    pen += character.advance;
  }
}

std::pair<float, float> TextGenerator::VerticalExtent(bool ofGlyphs) const {
  const std::pair ofLines{_lines.back().Bottom(), _lines.front().Top()};
  if (!ofGlyphs) return ofLines;

  float bottom = kUnlimited;
  float top = -kUnlimited;
  for (const TextLine& line : _lines) {
    for (const TextCharacter& character : Characters().subspan(line.start, line.end - line.start)) {
      if (!character.glyph.face) continue;
      bottom = std::min(bottom, line.baseline + character.glyph.inkBottom * character.size);
      top = std::max(top, line.baseline + character.glyph.inkTop * character.size);
    }
  }
  // If no character had a face, bottom is still above top and the lines' own extent is used.
  return bottom <= top ? std::pair{bottom, top} : ofLines;
}

// An index where two lines meet belongs to the later one. Indices past the visible text give the
// last line, negative ones the first.
int TextGenerator::LineOf(int index) const {
  const auto after = std::partition_point(_lines.begin(), _lines.end(),
                                          [&](const TextLine& line) { return line.start <= index; });
  return std::max(0, static_cast<int>(after - _lines.begin()) - 1);
}

float TextGenerator::CaretX(int index) const {
  const TextLine& line = _lines[LineOf(index)];
  return index >= line.start && index < line.end ? _characters[index].x : line.left + line.width;
}

// Points above the text go to the first line, points below it to the last.
int TextGenerator::CaretAt(Vector2 point) const {
  int line = 0;
  while (line + 1 < std::ssize(_lines) && point.y < _lines[line].Bottom()) ++line;
  return CaretOnLine(line, point.x);
}

int TextGenerator::CaretOnLine(int lineIndex, float x) const {
  const TextLine& line = _lines[lineIndex];
  int lastShown = line.start;
  for (int i = line.start; i < line.end; ++i) {
    const TextCharacter& character = _characters[i];
    if (character.isHidden) continue;
    // The caret goes before a character if the point is in its left half. Characters without an
    // advance are passed over, so it does not land between a letter and its mark.
    if (character.advance > 0 && x < character.x + character.advance / 2) return i;
    lastShown = i;
  }
  // The place after a line's last character belongs to the next line.
  return lineIndex + 1 < std::ssize(_lines) ? lastShown : line.end;
}

// Gives at most one box for each line that the range touches; `end` is exclusive.
std::vector<Rect> TextGenerator::Boxes(int start, int end) const {
  std::vector<Rect> boxes;
  for (int i = LineOf(start); i < std::ssize(_lines) && _lines[i].start < end; ++i) {
    const TextLine& line = _lines[i];
    const int first = std::max(start, line.start);
    const int last = std::min(end, line.end) - 1;
    if (last < first) continue;
    const float left = _characters[first].x;
    // Clipped to the measured width, so spaces hanging over a wrapped line's end are not covered.
    const float right = std::min(_characters[last].x + _characters[last].advance, line.left + line.width);
    // A stretch without width, such as tags or a lone break, gets no box.
    if (right > left) boxes.push_back(Rect::Between({left, line.Bottom()}, {right, line.Top()}));
  }
  return boxes;
}

}  // namespace vexa
