/*
 * Splits one start tag into a name and attributes, one UTF-16 unit at a time. The caller hands
 * each character to the current state's ApendChar; the state either holds it in the machine or
 * takes what is held, stores it and enters the next state. The path runs from default through
 * start to space, then key, value and value end for each attribute, and back to space or on to the
 * end state. Results gather in tagName and propKV.
 */
#include "ui/widgets/html/tag_prop_machine.h"

#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"

namespace kq::Html2VexaRich {
namespace {

// Tabs and line breaks are not separators, so they become part of a name or key. Inside quotes
// this test is not made, which lets a value contain spaces and slashes.
bool IsSeparator(char16_t c) {
  return c == ' ' || c == '/' || c == '>';
}

// Expects a separator. A slash already ends the tag, and the end state ignores the bracket that
// follows it.
void EnterAfter(char16_t separator, TagPropMachine& machine) {
  if (separator == ' ') {
    machine.EnterStats(machine.tagPropSpaceStatus);
  } else {
    machine.EnterStats(machine.tagPropEndStatus);
  }
}

}  // namespace

// The states are members and so exist before this body runs. No Exit is called here, as there is
// no state to leave yet.
TagPropMachine::TagPropMachine() {
  EnterStats(tagPropDefaultStatus);
}

TagPropStatus& TagPropMachine::CurrentStatus() const {
  KQ_PATCHABLE(TagPropStatus&, this);
  return Current();
}

// Exit of the old state runs before Enter of the new one. Held characters are kept, which the
// space state relies on.
void TagPropMachine::EnterStats(TagPropStatus& tagPropStatus) {
  KQ_PATCHABLE(void, this, &tagPropStatus);
  Switch(tagPropStatus);
}

void TagPropMachine::AddChar(char16_t character) {
  KQ_PATCHABLE(void, this, character);
  Hold(character);
}

// Encodes all held units together, so a surrogate pair that arrived in two calls is joined first.
// Gives an empty string if nothing is held.
std::string TagPropMachine::MergeChar() {
  KQ_PATCHABLE(std::string, this);
  return TakeHeld();
}

// Stores the current propKey and propVal and resets neither, so callers set both beforehand. On a
// duplicate it throws before writing, and the first value stays.
void TagPropMachine::SavePropKV() {
  KQ_PATCHABLE(void, this);
  if (propKV.Contains(propKey))
    throw ArgumentError("An item with the same key has already been added. Key: " + propKey);
  propKV.Set(propKey, propVal);
}

// The base methods do nothing, and the states here override ApendChar alone.
void TagPropStatus::Enter() {
  KQ_PATCHABLE(void, this);
}

void TagPropStatus::Exit() {
  KQ_PATCHABLE(void, this);
}

// The end state keeps this version, so whatever follows the end of the tag is dropped.
void TagPropStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
}

void TagPropStatus::EndApend() {
  KQ_PATCHABLE(void, this);
}

void TagPropDefaultStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  if (content == ' ') return;
  // The opening bracket is only a signal and is not held, so it does not get into the tag name.
  if (content != '<')
    throw ArgumentError("语法错误,TagPropDefaultStatus遇到异常字符" + utf16::Encode({&content, 1}));
  machine.EnterStats(machine.tagPropStartStatus);
}

void TagPropStartStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  if (!IsSeparator(content)) return machine.AddChar(content);
  // Taking the name also empties the buffer, so the first key starts clean.
  machine.tagName = machine.MergeChar();
  EnterAfter(content, machine);
}

void TagPropSpaceStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  if (content == ' ') return;
  if (IsSeparator(content)) return EnterAfter(content, machine);
  // This character is already the key's first letter. It must be held here, because the key state
  // sees only the characters after it.
  machine.AddChar(content);
  machine.EnterStats(machine.tagPropKeyStatus);
}

void TagPropKeyStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  if (content == '=') {
    // The pair is not saved yet; that waits for the closing quote.
    machine.propKey = machine.MergeChar();
    machine.EnterStats(machine.tagPropValStatus);
  } else if (IsSeparator(content)) {
    machine.propKey = machine.MergeChar();
    // A key without a value gets an empty one. Without the clear it would inherit the previous
    // attribute's: after class="x", a bare hidden would be saved as "x".
    machine.propVal.clear();
    machine.SavePropKV();
    EnterAfter(content, machine);
  } else {
    machine.AddChar(content);
  }
}

void TagPropValStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  // The quote must follow the equals sign at once; a space, a single quote or a bare value throws.
  if (content != '"')
    throw ArgumentError("TagPropValStartStatus语法错误，意料之外的字符" + utf16::Encode({&content, 1}));
  machine.EnterStats(machine.tagPropValStartStatus);
}

void TagPropValStartStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  // Everything up to the next double quote belongs to the value, with no escapes. An empty pair of
  // quotes saves an empty string.
  if (content != '"') return machine.AddChar(content);
  machine.propVal = machine.MergeChar();
  machine.SavePropKV();
  machine.EnterStats(machine.tagPropValEndStatus);
}

void TagPropValEndStatus::ApendChar(char16_t content) {
  KQ_PATCHABLE(void, this, content);
  // Characters between the closing quote and the next separator are dropped.
  if (IsSeparator(content)) EnterAfter(content, machine);
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropStatus) {
  type.Method("Enter", &TagPropStatus::Enter);
  type.Method("Exit", &TagPropStatus::Exit);
  type.Method("ApendChar", &TagPropStatus::ApendChar, {"content"});
  type.Method("EndApend", &TagPropStatus::EndApend);
}

// The derived states register only their base, where the methods are described.
VEXA_DESCRIBE_IN("Html2VexaRich", TagPropDefaultStatus) {
  type.Base<TagPropStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropStartStatus) {
  type.Base<TagPropStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropEndStatus) {
  type.Base<TagPropStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropSpaceStatus) {
  type.Base<TagPropStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropKeyStatus) {
  type.Base<TagPropStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropValStatus) {
  type.Base<TagPropStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropValStartStatus) {
  type.Base<TagPropStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropValEndStatus) {
  type.Base<TagPropStatus>();
}

VEXA_DESCRIBE_IN("Html2VexaRich", TagPropMachine) {
  type.Constructor<>();
  type.Property("CurrentStatus", &TagPropMachine::CurrentStatus);
  // The getters hand out the address of the machine's own state, the only kind that EnterStats
  // accepts.
  type.Property("tagPropDefaultStatus",
                OnObject([](TagPropMachine& self) { return &self.tagPropDefaultStatus; }));
  type.Property("tagPropStartStatus",
                OnObject([](TagPropMachine& self) { return &self.tagPropStartStatus; }));
  type.Property("tagPropEndStatus", OnObject([](TagPropMachine& self) { return &self.tagPropEndStatus; }));
  type.Property("tagPropSpaceStatus",
                OnObject([](TagPropMachine& self) { return &self.tagPropSpaceStatus; }));
  type.Property("tagPropKeyStatus", OnObject([](TagPropMachine& self) { return &self.tagPropKeyStatus; }));
  type.Property("tagPropValStatus", OnObject([](TagPropMachine& self) { return &self.tagPropValStatus; }));
  type.Property("tagPropValStartStatus",
                OnObject([](TagPropMachine& self) { return &self.tagPropValStartStatus; }));
  type.Property("tagPropValEndStatus",
                OnObject([](TagPropMachine& self) { return &self.tagPropValEndStatus; }));
  // Goes through EnterOwnStatus because the C++ method takes a reference: null or another
  // machine's state throws here.
  type.Method("EnterStats", OnObject(&EnterOwnStatus<TagPropMachine, TagPropStatus>), {"tagPropStatus"});
  type.Method("AddChar", &TagPropMachine::AddChar, {"character"});
  type.Method("MergeChar", &TagPropMachine::MergeChar);
  type.Method("SavePropKV", &TagPropMachine::SavePropKV);
  type.Property("tagName", &TagPropMachine::tagName);
  type.Property("propKey", &TagPropMachine::propKey);
  type.Property("propVal", &TagPropMachine::propVal);
  type.Property("propKV", &TagPropMachine::propKV);
}

}  // namespace kq::Html2VexaRich
