/*
 * Takes link markup out of a text and finds out which link was clicked. SetText and FillMesh both
 * run Digest, which refreshes the shown text and the list of links together. FillMesh then gives
 * each link its boxes from the finished layout, and OnClick compares the pointer with them. Until
 * a mesh is built after a change, the new links have no boxes and cannot be hit.
 */
#include "ui/widgets/links/linked_text.h"

#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "engine/ui/canvas/rect_space.h"

namespace kq {

void LinkedText::SetText(const std::string& text) {
  KQ_PATCHABLE(void, this, text);
  if (text == GetText()) return;
  m_OutputText = Digest(text);
  Text::SetText(text);
}

const std::string& LinkedText::ShownText() const {
  KQ_PATCHABLE(const std::string&, this);
  return m_OutputText;
}

std::string LinkedText::ExtractLinks(std::string_view text, const LinkMarkup& markup) {
  KQ_PATCHABLE(std::string, this, text, markup);
  m_HrefInfos.clear();
  std::string shown;
  int vertices = 0;
  const auto show = [&](std::string_view part) {
    shown += part;
    vertices += perCharVerCount * static_cast<int>(utf16::Length(part));
  };
  for (std::size_t open = text.find(markup.open); open != text.npos;) {
    const std::size_t name = open + markup.open.size();
    const std::size_t nameEnd = text.find_first_of("> \t\n\v\f\r", name);
    if (nameEnd == text.npos) break;
    // A name that is empty or broken by white space makes no link. Its markup stays visible, and
    // the search goes on behind it.
    if (nameEnd == name || text[nameEnd] != '>') {
      open = text.find(markup.open, nameEnd);
      continue;
    }
    const std::size_t close = text.find(markup.close, nameEnd);
    if (close == text.npos) break;
    show(text.substr(0, open));
    show(markup.before);
    // Four vertices for each character shown so far. In "Hi <link=7>you</link>!" the link named
    // "7" starts at 12 and ends at 23.
    const int start = vertices;
    show(text.substr(nameEnd + 1, close - nameEnd - 1));
    m_HrefInfos.push_back({start, vertices - 1, std::string(text.substr(name, nameEnd - name))});
    show(markup.after);
    // The search starts anew on the rest, while `vertices` runs on over the whole shown text.
    text.remove_prefix(close + markup.close.size());
    open = text.find(markup.open);
  }
  // What follows the last whole link shows as it is, including a tag that is never closed. It
  // needs no counting, since no link comes after it.
  return shown += text;
}

void LinkedText::FillMesh(MeshBuilder& mesh) {
  KQ_PATCHABLE(void, this, mesh);
  m_OutputText = Digest(GetText());
  // The boxes are asked for after this, when the lines are laid out. They take characters with the
  // end excluded: the vertices 12..23 become 12 / 4 = 3 up to 24 / 4 = 6.
  Text::FillMesh(mesh);
  // From the lines and not from the quads, which leave gaps between the letters and have no area for spaces.
  for (HyperlinkInfo& link : m_HrefInfos)
    link.boxes = Generator().Boxes(link.startIndex / perCharVerCount, (link.endIndex + 1) / perCharVerCount);
}

void LinkedText::OnClick(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  const std::optional<Vector2> point =
      RectSpace::ScreenToLocal(GetRectTransform(), event->position, event->pressCamera);
  if (!point) return;
  for (const HyperlinkInfo& link : m_HrefInfos) {
    const auto holdsPoint = [&](const Rect& box) { return box.Contains(*point); };
    // A copy, since the listener may set another text.
    if (std::any_of(link.boxes.begin(), link.boxes.end(), holdsPoint)) return OnLink(std::string(link.name));
  }
}

KQ_DESCRIBE(HyperlinkInfo) {
  type.Property("startIndex", &HyperlinkInfo::startIndex);
  type.Property("endIndex", &HyperlinkInfo::endIndex);
  type.Property("name", &HyperlinkInfo::name);
  type.Property("boxes", &HyperlinkInfo::boxes);
}

KQ_DESCRIBE(LinkedText) {
  type.Base<Text>();
}

}  // namespace kq
