/*
 * Parses HTML into a tree of raw tags and texts with a state machine. CreateHtmlRootNode strips
 * the head sections and feeds the rest, one UTF-16 unit at a time, to the current status. The
 * statuses collect characters in the machine and switch it from one status to another; when a text
 * or tag is complete, they take the collected characters and give them to the analyser. That keeps
 * a stack of open elements and appends each new node to the innermost one. Tag names and
 * attributes are not split here: an element keeps its whole tag text.
 */
#include "ui/widgets/html/html_machine.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "ui/widgets/html/html_tag_name.h"

namespace kq::Html2VexaRich {
namespace {

// Removes each section with its tags, so "a<head>b</head>c" becomes "ac". The match is exact: a
// head tag in capitals or with attributes is left in.
std::string WithoutHeadSections(std::string_view html) {
  constexpr std::string_view kOpen = "<head>";
  constexpr std::string_view kClose = "</head>";
  std::string kept;
  for (;;) {
    const std::size_t open = html.find(kOpen);
    // The search starts at the opening tag, so a stray closing tag before it is passed over. When
    // there is no opening tag, open is npos and this search fails too, so one check covers both
    // cases.
    const std::size_t close = html.find(kClose, open);
    // Where one section has no end, none of the later ones has.
    if (close == html.npos) return kept += html;
    kept += html.substr(0, open);
    html.remove_prefix(close + kClose.size());
  }
}

HtmlTagNode& AppendElement(HtmlTagNode& parent, const std::string& startTag) {
  // The root has depth 0, so a parent at depth 511 can still take an element at 512, and one at
  // 512 cannot. The check comes before the tree is changed.
  if (parent.Depth() >= HtmlTagAnalyer::kDeepest)
    throw ArgumentError(fmt::format("HTML elements are nested deeper than {}", HtmlTagAnalyer::kDeepest));
  // Both names hold the raw start tag, brackets and attributes included.
  const auto element = std::make_shared<HtmlTagNode>(startTag, startTag, parent.Depth() + 1);
  parent.childs.Edit()->push_back(element);
  return *element;
}

/// Gives the tag that a '>' has just ended to the analyser, and goes back to reading text.
template <class Add>
void EndTag(HtmlMachine& machine, Add add) {
  (machine.htmlTagAnalyer.*add)(machine.MergeChar());
  // The collected characters were taken above, so the next text starts empty.
  machine.EnterStats(machine.htmlDefaultStatus);
}

}  // namespace

std::shared_ptr<HtmlNode> Html2VexaRichMgr::CreateHtmlRootNode(std::string_view str) {
  KQ_PATCHABLE(std::shared_ptr<HtmlNode>, str);
  HtmlMachine machine;
  // The current status is asked for again with each character, because handling one may have
  // switched it.
  for (const char16_t c : utf16::Decode(WithoutHeadSections(str))) machine.CurrentStatus().ApendChar(c);
  // Only the default status does something here: it adds the text after the last tag. For "a<b"
  // the tree holds just the text "a".
  machine.CurrentStatus().EndApend();
  return machine.htmlTagAnalyer.root;
}

bool Html2VexaRichMgr::IsSingleTag(std::string_view tagStartName) {
  KQ_PATCHABLE(bool, tagStartName);
  // Without a '<', find gives npos, and npos + 1 wraps to 0, so the whole string is looked at.
  const std::string_view inside = tagStartName.substr(tagStartName.find('<') + 1);
  // The name ends at the first space, slash or '>', so "<br>", "<br/>" and "<br />" all give "br".
  // The comparison is case-sensitive.
  return inside.substr(0, inside.find_first_of(" />")) == HtmlTagName::HTML_TAG_BR;
}

void Html2VexaRichMgr::Html2VexaRichText(std::string_view str) {
  KQ_PATCHABLE(void, str);
}

void HtmlTagAnalyer::AddTextNode(std::string text) {
  KQ_PATCHABLE(void, this, text);
  // Tags that follow each other directly leave no text between them, and must not produce empty
  // nodes.
  if (text.empty()) return;
  HtmlTagNode& parent = *_parentHtmlNodeStack.back();
  parent.childs.Edit()->push_back(std::make_shared<HtmlTextNode>(std::move(text), parent.Depth() + 1));
}

void HtmlTagAnalyer::AddTagNode(const std::string& str) {
  KQ_PATCHABLE(void, this, str);
  if (Html2VexaRichMgr::IsSingleTag(str)) {
    AddSingleNode(str);
  } else {
    // The new element becomes the parent of what follows until an end tag pops it. The stack holds
    // plain pointers, while the elements are owned by the child lists of the tree.
    _parentHtmlNodeStack.push_back(&AppendElement(*_parentHtmlNodeStack.back(), str));
  }
}

void HtmlTagAnalyer::AddSingleNode(const std::string& str) {
  KQ_PATCHABLE(void, this, str);
  // The element is not pushed, so what follows becomes its sibling and no end tag is expected.
  AppendElement(*_parentHtmlNodeStack.back(), str);
}

void HtmlTagAnalyer::AppendEnd(std::string_view endTagName) {
  KQ_PATCHABLE(void, this, endTagName);
  // The root stays at the bottom, so back() has an element to return even after surplus end tags.
  // In "<i><b>x</i>y" the end tag closes the b, and y goes into the i.
  if (_parentHtmlNodeStack.size() > 1) _parentHtmlNodeStack.pop_back();
}

HtmlMachine::HtmlMachine() {
  // The statuses are members and already constructed when this body runs, so one can be entered
  // here.
  EnterStats(htmlDefaultStatus);
}

HtmlStatus& HtmlMachine::CurrentStatus() const {
  KQ_PATCHABLE(HtmlStatus&, this);
  return Current();
}

void HtmlMachine::EnterStats(HtmlStatus& htmlStatus) {
  KQ_PATCHABLE(void, this, &htmlStatus);
  Switch(htmlStatus);
}

void HtmlMachine::AddChar(char16_t character) {
  KQ_PATCHABLE(void, this, character);
  Hold(character);
}

std::string HtmlMachine::MergeChar() {
  KQ_PATCHABLE(std::string, this);
  return TakeHeld();
}

void HtmlStatus::Enter() {
  KQ_PATCHABLE(void, this);
}

void HtmlStatus::Exit() {
  KQ_PATCHABLE(void, this);
}

void HtmlStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
}

// The empty base version is what drops an unfinished tag: the tag statuses do not override it, so
// their characters are never taken.
void HtmlStatus::EndApend() {
  KQ_PATCHABLE(void, this);
}

void HtmlDefaultStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  if (content == '<') {
    // The text has to be taken before the '<' is added below, or the bracket would end up in the
    // text and be missing from the tag.
    machine.htmlTagAnalyer.AddTextNode(machine.MergeChar());
    machine.EnterStats(machine.htmlStartOrEndStatus);
  }
  machine.AddChar(content);
}

void HtmlDefaultStatus::EndApend() {
  KQ_PATCHABLE(void, this);
  machine.htmlTagAnalyer.AddTextNode(machine.MergeChar());
}

void HtmlStartOrEndStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  machine.AddChar(content);
  // The character after '<' decides the kind of tag: "</b>" goes to the end tag status, "<b>" to
  // the start tag status.
  if (content == '/') {
    machine.EnterStats(machine.htmlEndTagStatus);
  } else {
    machine.EnterStats(machine.htmlStartTagStatus);
  }
}

void HtmlStartTagStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  machine.AddChar(content);
  if (content == '"') {
    // Inside double quotes neither '/' nor '>' has a meaning, so a value such as "a/b>c" does not
    // end the tag.
    machine.EnterStats(machine.htmlStartTagWriteValueStatus);
  } else if (content == '/') {
    // A slash outside quotes marks a tag that closes itself, as in "<img/>", whatever its name.
    machine.EnterStats(machine.htmlSingleTagStatus);
  } else if (content == '>') {
    EndTag(machine, &HtmlTagAnalyer::AddTagNode);
  }
}

void HtmlStartTagWriteValueStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  machine.AddChar(content);
  // Back to the start tag status, as more attributes may follow.
  if (content == '"') machine.EnterStats(machine.htmlStartTagStatus);
}

void HtmlEndTagStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  machine.AddChar(content);
  if (content == '>') EndTag(machine, &HtmlTagAnalyer::AppendEnd);
}

void HtmlSingleTagStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  machine.AddChar(content);
  // Goes straight to AddSingleNode, without asking IsSingleTag about the name.
  if (content == '>') EndTag(machine, &HtmlTagAnalyer::AddSingleNode);
}

VEXA_DESCRIBE_IN("Html2VexaRich", Html2VexaRichMgr) {
  type.Method("CreateHtmlRootNode", &Html2VexaRichMgr::CreateHtmlRootNode, {"str"});
  type.Method("IsSingleTag", &Html2VexaRichMgr::IsSingleTag, {"tagStartName"});
  type.Method("Html2VexaRichText", &Html2VexaRichMgr::Html2VexaRichText, {"str"});
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlTagAnalyer) {
  type.Constructor<>();
  type.Property("root", &HtmlTagAnalyer::root);
  type.Method("AddTextNode", &HtmlTagAnalyer::AddTextNode, {"text"});
  type.Method("AddTagNode", &HtmlTagAnalyer::AddTagNode, {"str"});
  type.Method("AddSingleNode", &HtmlTagAnalyer::AddSingleNode, {"str"});
  type.Method("AppendEnd", &HtmlTagAnalyer::AppendEnd, {"endTagName"});
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlStatus) {
  type.Method("Enter", &HtmlStatus::Enter);
  type.Method("Exit", &HtmlStatus::Exit);
  type.Method("ApendChar", &HtmlStatus::ApendChar, {"content"});
  type.Method("EndApend", &HtmlStatus::EndApend);
}

// The concrete statuses add no members of their own, so this and the following descriptions just
// name the base.
VEXA_DESCRIBE_IN("Html2VexaRich", HtmlDefaultStatus) {
  type.Base<HtmlStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlStartOrEndStatus) {
  type.Base<HtmlStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlStartTagStatus) {
  type.Base<HtmlStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlStartTagWriteValueStatus) {
  type.Base<HtmlStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlEndTagStatus) {
  type.Base<HtmlStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlSingleTagStatus) {
  type.Base<HtmlStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlMachine) {
  type.Constructor<>();
  type.Property("CurrentStatus", &HtmlMachine::CurrentStatus);
  // The statuses are handed out by address, as EnterStats works with these very members and not
  // with copies.
  type.Property("htmlDefaultStatus", OnObject([](HtmlMachine& self) { return &self.htmlDefaultStatus; }));
  type.Property("htmlStartOrEndStatus",
                OnObject([](HtmlMachine& self) { return &self.htmlStartOrEndStatus; }));
  type.Property("htmlStartTagStatus", OnObject([](HtmlMachine& self) { return &self.htmlStartTagStatus; }));
  type.Property("htmlStartTagWriteValueStatus",
                OnObject([](HtmlMachine& self) { return &self.htmlStartTagWriteValueStatus; }));
  type.Property("htmlEndTagStatus", OnObject([](HtmlMachine& self) { return &self.htmlEndTagStatus; }));
  type.Property("htmlSingleTagStatus", OnObject([](HtmlMachine& self) { return &self.htmlSingleTagStatus; }));
  type.Method("EnterStats", OnObject(&EnterOwnStatus<HtmlMachine, HtmlStatus>), {"htmlStatus"});
  type.Method("AddChar", &HtmlMachine::AddChar, {"character"});
  type.Method("MergeChar", &HtmlMachine::MergeChar);
  type.Property("htmlTagAnalyer", OnObject([](HtmlMachine& self) { return &self.htmlTagAnalyer; }));
}

}  // namespace kq::Html2VexaRich
