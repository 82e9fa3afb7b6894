/*
 * Two mesh effects work on the triangle stream of a text: one adds offset copies as an outline,
 * the other moves the letters apart. For the spacing, ModifyMesh loads the mesh into _stream,
 * hands the text line by line to SpaceLine, which shifts vertices in place, and then writes the
 * stream back. SpaceLine leaves rich-text tags out of its letter count, so markup takes up no
 * room.
 */
#include "ui/widgets/text_effects/text_effects.h"

#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"

namespace kq {

void MagicText_Outline::ModifyMesh(MeshBuilder& mesh) {
  KQ_PATCHABLE(void, this, mesh);
  const auto [x, y] = EffectDistance();
  // The factor 0.7 keeps the diagonal copies about as far out as the straight ones: for a distance
  // of (10, 10) they sit at (7, 7), which is 9.9 away.
  const Vector2 offsets[] = {{-0.7f * x, -0.7f * y},
                             {-0.7f * x, 0.7f * y},
                             {0.7f * x, -0.7f * y},
                             {0.7f * x, 0.7f * y},
                             {-x, 0},
                             {x, 0},
                             {0, -y},
                             {0, y}};
  AddCopies(mesh, offsets);
}

float MagicText_WordSpace::offset() const {
  KQ_PATCHABLE(float, this);
  return space;
}

void MagicText_WordSpace::set_offset(float value) {
  KQ_PATCHABLE(void, this, value);
  ChangeMesh(space, value);
}

std::vector<TagMatch> MagicText_WordSpace::GetRegexMatchedTags(const std::string& text,
                                                               int& lengthWithoutTags) {
  KQ_PATCHABLE(std::vector<TagMatch>, this, text, lengthWithoutTags);
  std::vector<TagMatch> tags = MagicTextUtils::FindTags(text);
  lengthWithoutTags = static_cast<int>(utf16::Length(text));
  for (const TagMatch& tag : tags) lengthWithoutTags -= tag.Length;
  return tags;
}

void MagicText_WordSpace::ModifyMesh(MeshBuilder& mesh) {
  KQ_PATCHABLE(void, this, mesh);
  const Ref<Text> text = Object().GetComponent<Text>();
  if (!text) return;
  mesh.GetStream(_stream);
  const std::u16string units = utf16::Decode(text->ShownText());
  const std::span<const TextLine> lines = text->Generator().Lines();
  for (const TextLine& line : lines) {
    // The last line runs to the end of the text. Where that is cut off, a space stands for the rest.
    const int end = &line == &lines.back() ? static_cast<int>(units.size()) : line.end;
    const bool endsInSpace = end > line.start && (units[end - 1] == u' ' || units[end - 1] == u'\n');
    const std::string shown = utf16::Encode(units.substr(line.start, line.end - line.start));
    SpaceLine(*text, end > line.end ? shown + ' ' : shown, line.start, endsInSpace);
  }
  mesh.SetStream(_stream);
}

void MagicText_WordSpace::SpaceLine(const Text& text, const std::string& line, int first, bool endsInSpace) {
  KQ_PATCHABLE(void, this, text, line, first, endsInSpace);
  const int length = static_cast<int>(utf16::Length(line));
  int letters = length;
  const std::vector<TagMatch> tags =
      text.IsRichText() ? GetRegexMatchedTags(line, letters) : std::vector<TagMatch>();
  const float unit = space * static_cast<float>(text.FontSize()) / 100;
  // A line of n letters has n - 1 gaps, and a final space or line break takes one off, so that it
  // does not push the visible letters aside. With a share of 0.5, a unit of 2 and four letters,
  // the shifts are -3, -1, 1 and 3; if the fourth is a space, they are -2, 0, 2 and 4.
  float shift = SpareShares(text.GetAlignment()).x * unit * static_cast<float>(endsInSpace - (letters - 1));
  auto tag = tags.begin();
  for (int i = 0; i < length; ++i) {
    if (tag != tags.end() && tag->Index == i) {
      // The loop's ++i adds the last step: a tag of length 3 at 0 leaves i at 2 here and at 3 for
      // the next pass, where an adjacent tag can match.
      i += (tag++)->Length - 1;
      continue;
    }
    // Units inside tags are not shifted but still count in first + i, so the stream must hold six
    // vertices for them too.
    const std::size_t vertex = 6 * static_cast<std::size_t>(first + i);
    if (vertex + 6 > _stream.size()) return;
    for (UiVertex& each : std::span(_stream).subspan(vertex, 6)) each.position.x += shift;
    shift += unit;
  }
}

KQ_DESCRIBE(MagicText_Outline) {
  type.Base<Shadow>();
}

KQ_DESCRIBE(MagicText_WordSpace) {
  using Self = MagicText_WordSpace;
  type.Base<MeshEffect>();
  type.Field("space", &Self::space);
  type.Property("offset", &Self::offset, &Self::set_offset);
  type.Method("GetRegexMatchedTags", &Self::GetRegexMatchedTags, {"text", Out("lengthWithoutTags")});
}

}  // namespace kq
