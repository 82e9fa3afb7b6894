/*
 * Gives each kind of link text its markup and its answer to a click. Digest passes the markup to
 * ExtractLinks, which returns the text to show and records the links; a click on one of them comes
 * back through OnLink, which runs a callback, opens a browser or raises an event. LinkOpener does
 * the same job for a DistanceFieldText, which finds its own links. Both ways into the browser pass
 * the same check of the scheme.
 */
#include "ui/widgets/links/link_texts.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/utf16.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/text/distance_field_text.h"
#include "ui/widgets/event_object.h"

namespace kq {
namespace {

/// For each place in the text, how many characters before it are neither white space nor part of a tag.
std::vector<int> InkBefore(std::u16string_view units) {
  // A `<` with no `>` anywhere after it starts no tag and counts as a character, as in "a < b".
  const std::size_t lastTagEnd = units.rfind(u'>');
  std::vector<int> counts{0};
  bool inTag = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    inTag |= units[i] == u'<' && lastTagEnd != units.npos && i < lastTagEnd;
    const bool isSpace = units[i] <= u' ' || units[i] == u'\u00A0' || units[i] == u'\u3000';
    // One entry more than there are units, so the end of the text has a count too. "a <b>c</b>"
    // gives 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2. The tag is closed only after this, so its `>` is not
    // counted either.
    counts.push_back(counts.back() + (!inTag && !isSpace));
    inTag &= units[i] != u'>';
  }
  return counts;
}

/// Link targets come from text that a server sent, so they may open a web page and nothing else: no file, and
/// no other program that a scheme would start.
void OpenInBrowser(const std::string& target) {
  const std::size_t colon = target.find(':');
  // Put in lower case first, so "HTTPS" passes as well. A target without a colon has no scheme and
  // is refused like a foreign one.
  const std::string scheme = text::Lower(std::string_view(target).substr(0, colon));
  if (colon == target.npos || (scheme != "http" && scheme != "https"))
    return Log::Warning("the link \"{}\" is not opened: only web addresses are", target);
  UrlOpener::Open(target);
}

}  // namespace

void TextLink::Set_TextLinkFuncCB(Action<const std::string&> linkFunc_Cb) {
  KQ_PATCHABLE(void, this, linkFunc_Cb);
  // Set before the rebuild, because FillMesh strips the markup for good while this is false.
  bool_IsLink = true;
  this->linkFunc_Cb = std::move(linkFunc_Cb);
  // A text without a mesh needs no push, as its first build will find the flag set.
  if (MeshVersion() > 0) RebuildMesh();
}

Ref<RectTransform> TextLink::Rect_Parent() {
  KQ_PATCHABLE(Ref<RectTransform>, this);
  if (!rect_Parent) rect_Parent = GetTransform().Parent().As<RectTransform>();
  if (!rect_Parent) rect_Parent = GetRectTransform();
  return rect_Parent;
}

Routine TextLink::RefrehLayout() {
  KQ_PATCHABLE_ROUTINE(this);
  // FillMesh starts this routine, so the wait keeps the layout from being rebuilt in the middle of
  // a mesh build.
  co_await EndOfFrame{};
  Layout::RebuildNow(*Rect_Parent());
}

std::string TextLink::GetOutputText_Init(const std::string& outputText) {
  KQ_PATCHABLE(std::string, this, outputText);
  std::string shown = ExtractLinks(outputText, kMarkup);
  m_HrefInfos.clear();
  return shown;
}

std::string TextLink::GetOutputText_Nomal(const std::string& outputText) {
  KQ_PATCHABLE(std::string, this, outputText);
  return GetOutputText_Init(outputText);
}

void TextLink::GetOutputText(const std::string& outputText, int currentVertCount) {
  KQ_PATCHABLE(void, this, outputText, currentVertCount);
  const std::vector<int> ink = InkBefore(utf16::Decode(ExtractLinks(outputText, kMarkup)));
  // More vertices than the visible characters need means that the mesh has quads for the rest too,
  // and the ranges from ExtractLinks already fit. For "a b", 12 vertices exceed 4 * 2 and nothing
  // changes.
  if (currentVertCount > perCharVerCount * ink.back()) return;
  const auto inked = [&](int vertex) {
    return perCharVerCount * ink[std::min<std::size_t>(vertex / perCharVerCount, ink.size() - 1)];
  };
  // Renumbers the ranges as if only visible characters had quads. With 8 vertices for "a b", a
  // link on "b" goes from 8..11 to 4..7: two places into the text there is one visible character
  // before it, and at its end there are two.
  for (HrefInfo_& link : m_HrefInfos) {
    link.startIndex = inked(link.startIndex);
    link.endIndex = inked(link.endIndex + 1) - 1;
  }
}

std::string TextLink::Digest(const std::string& text) {
  KQ_PATCHABLE(std::string, this, text);
  // This call is for the shown text and its length, and leaves no links behind. GetOutputText then
  // finds them again, but only when there is a callback to run.
  std::string shown = GetOutputText_Init(text);
  // Our texts have a quad for every character.
  if (bool_IsLink) GetOutputText(text, perCharVerCount * static_cast<int>(utf16::Length(shown)));
  return shown;
}

void TextLink::FillMesh(MeshBuilder& mesh) {
  KQ_PATCHABLE(void, this, mesh);
  // Replaces the text itself and not only what shows. Once the markup is gone, SetText receives
  // the text it already has and returns at once.
  if (!bool_IsLink) SetText(GetOutputText_Nomal(GetText()));
  LinkedText::FillMesh(mesh);
  // Only an active object starts the routine. A text without a callback leaves the layout alone.
  if (bool_IsLink && Object().IsActive()) StartRoutine(RefrehLayout());
}

void TextLink::OnLink(const std::string& name) {
  KQ_PATCHABLE(void, this, name);
  linkFunc_Cb(name);
}

std::string LinkText4VGUI::GetOutputText(const std::string& outputText) {
  KQ_PATCHABLE(std::string, this, outputText);
  return ExtractLinks(outputText, {"<a href=", "</a>"});
}

std::string LinkText4VGUI::Digest(const std::string& text) {
  KQ_PATCHABLE(std::string, this, text);
  return GetOutputText(text);
}

void LinkText4VGUI::OnLink(const std::string& name) {
  KQ_PATCHABLE(void, this, name);
  // The name holds the target as written, quotes included, so `"abc"` becomes `abc`. The length
  // check keeps a single quote mark from being taken for both ends.
  const bool quoted = name.size() >= 2 && name.front() == '"' && name.back() == '"';
  OpenInBrowser(quoted ? name.substr(1, name.size() - 2) : name);
}

std::shared_ptr<HyperlinkText::HrefClickEvent> HyperlinkText::onHrefClick() const {
  KQ_PATCHABLE(std::shared_ptr<HrefClickEvent>, this);
  return m_OnHrefClick;
}

void HyperlinkText::set_onHrefClick(std::shared_ptr<HrefClickEvent> value) {
  KQ_PATCHABLE(void, this, value);
  m_OnHrefClick = std::move(value);
}

std::string HyperlinkText::GetHyperlinkInfo() const {
  KQ_PATCHABLE(std::string, this);
  return GetText();
}

std::string HyperlinkText::GetOutputText(const std::string& outputText) {
  KQ_PATCHABLE(std::string, this, outputText);
  // The colour tags count as shown characters but lie outside the link. In `<a href=x>go</a>` the
  // opening tag takes 12 characters, so the link on "go" has the vertices 48..55.
  return ExtractLinks(outputText, {"<a href=", "</a>", "<color=blue>", "</color>"});
}

std::string HyperlinkText::Digest(const std::string& text) {
  KQ_PATCHABLE(std::string, this, text);
  return GetOutputText(text);
}

void HyperlinkText::OnHyperlinkTextInfo(const std::string& info) {
  KQ_PATCHABLE(void, this, info);
  Log::Info("超链接信息：" + info);
}

void HyperlinkText::OnLink(const std::string& name) {
  KQ_PATCHABLE(void, this, name);
  // The setter accepts an empty pointer, and a click then does nothing.
  if (m_OnHrefClick) m_OnHrefClick->Raise(name);
}

void HyperlinkText::OnEnable() {
  KQ_PATCHABLE(void, this);
  LinkedText::OnEnable();
  // The subscription is kept so that OnDisable can cancel it. A disabled text logs no clicks,
  // though its event can still have other listeners.
  if (m_OnHrefClick) _logging = m_OnHrefClick->Subscribe({this, &HyperlinkText::OnHyperlinkTextInfo});
}

void HyperlinkText::OnDisable() {
  KQ_PATCHABLE(void, this);
  _logging.Cancel();
  LinkedText::OnDisable();
}

void LinkOpener::OnClick(const PointerEventPtr& event) {
  KQ_PATCHABLE(void, this, event);
  // Needs a DistanceFieldText on the same object. A click beside its links yields no id and is
  // ignored.
  const DistanceFieldText& text = *Object().GetComponent<DistanceFieldText>();
  if (const std::optional<std::string> id = text.LinkAt(event->position, event->pressCamera))
    OpenInBrowser(*id);
}

KQ_DESCRIBE(TextLink) {
  type.Base<LinkedText>();
  type.Property("Rect_Parent", &TextLink::Rect_Parent);
  type.Method("Set_TextLinkFuncCB", &TextLink::Set_TextLinkFuncCB, {"linkFunc_Cb"});
  type.Method("RefrehLayout", &TextLink::RefrehLayout);
  type.Method("GetOutputText_Init", &TextLink::GetOutputText_Init, {"outputText"});
  type.Method("GetOutputText_Nomal", &TextLink::GetOutputText_Nomal, {"outputText"});
  type.Method("GetOutputText", &TextLink::GetOutputText, {"outputText", "currentVertCount"});
}

KQ_DESCRIBE(LinkText4VGUI) {
  type.Base<LinkedText>();
  type.Method("GetOutputText", &LinkText4VGUI::GetOutputText, {"outputText"});
}

KQ_DESCRIBE(HyperlinkText::HrefClickEvent) {
  DescribeEventObject<const std::string&>(type);
}

KQ_DESCRIBE(HyperlinkText) {
  type.Base<LinkedText>();
  type.Property("onHrefClick", &HyperlinkText::onHrefClick, &HyperlinkText::set_onHrefClick);
  type.Property("GetHyperlinkInfo", &HyperlinkText::GetHyperlinkInfo);
  type.Method("GetOutputText", &HyperlinkText::GetOutputText, {"outputText"});
  type.Method("OnHyperlinkTextInfo", &HyperlinkText::OnHyperlinkTextInfo, {"info"});
}

KQ_DESCRIBE(LinkOpener) {
  type.Base<Component>();
}

}  // namespace kq
