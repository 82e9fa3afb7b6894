/*
 * Carries the HTML tree through its passes to rich text. ToPropNode splits the raw tag text of
 * each element into a name and properties, ToVexaRichNode turns those into rich-text properties,
 * and the two render methods wrap the text of the children according to them. They build on each
 * other, so they are meant to run in that order. The two conversions make new tag nodes and leave
 * the old ones as they were, but text nodes are shared between the trees. ToString dumps a tree at
 * any stage as indented JSON.
 */
#include "ui/widgets/html/html_node.h"

#include "core/json/kq_json.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "ui/widgets/html/rich_properties.h"
#include "ui/widgets/html/tag_prop_machine.h"

namespace kq::Html2VexaRich {
namespace {

/// Hot code may have put null among the children since the node was made.
const HtmlNode& Child(const std::shared_ptr<HtmlNode>& node) {
  if (!node) throw ArgumentError("A child of an HtmlTagNode is null");
  return *node;
}

// Applies one pass to every child, in order. The call through the member pointer is still virtual,
// so text and tag nodes each run their own version.
HtmlNodes Convert(const HtmlNodes& nodes, std::shared_ptr<HtmlNode> (HtmlNode::*pass)()) {
  HtmlNodes converted;
  converted.reserve(nodes.size());
  for (const auto& node : nodes) converted.push_back((const_cast<HtmlNode&>(Child(node)).*pass)());
  return converted;
}

// Joins the rendered children in order with nothing between them, so spacing comes from the texts
// themselves.
std::string Concatenate(const HtmlNodes& nodes, std::string (HtmlNode::*render)() const) {
  std::string text;
  for (const auto& node : nodes) text += (Child(node).*render)();
  return text;
}

// Keeps a missing name apart from an empty one in the dump: null against "".
Value TextOrNull(const std::optional<std::string>& text) {
  return text ? Value(*text) : Value();
}

Value Members(const HtmlNode& node) {
  ValueMap members;
  if (const auto* text = dynamic_cast<const HtmlTextNode*>(&node)) members.Set("text", text->text);
  if (const auto* tag = dynamic_cast<const HtmlTagNode*>(&node)) {
    ValueMap properties;
    for (const auto& [key, value] : *tag->propKV) properties.Set(key, value);
    ValueList children;
    // Recurses into the children, so one call builds the value for the whole subtree.
    for (const auto& child : *tag->childs) children.push_back(Members(Child(child)));
    members.Set("tagStartName", TextOrNull(tag->tagStartName));
    members.Set("tagEndName", TextOrNull(tag->tagEndName));
    members.Set("propKV", std::move(properties));
    members.Set("childs", std::move(children));
  }
  members.Set("Depth", node.Depth());
  return Value(std::move(members));
}

void WriteIndented(const Value& value, std::size_t indent, std::string& json) {
  constexpr std::size_t kStep = 4;
  const char* separator = "\n";
  const auto write = [&](const std::string& label, const Value& member) {
    // The first member gets a plain line break and each later one a comma before it, so no comma
    // trails the last. Each nested call has a separator of its own.
    json.append(std::exchange(separator, ",\n")).append(indent + kStep, ' ').append(label);
    WriteIndented(member, indent + kStep, json);
  };
  // Empty maps and lists skip this and the next branch and are written by the serializer, without
  // line breaks of their own.
  if (value.IsMap() && !value.AsMap().empty()) {
    json += '{';
    // The key goes through the serializer too, which quotes and escapes it.
    for (const auto& [key, member] : value.AsMap()) write(KQJson::Serialize(key) + ": ", member);
    // The closing bracket lines up with the line that opened the map: at indent 4 the members
    // stand at 8 and the bracket at 4.
    json.append("\n").append(indent, ' ') += '}';
  } else if (value.IsList() && !value.AsList().empty()) {
    json += '[';
    for (const Value& item : value.AsList()) write("", item);
    json.append("\n").append(indent, ' ') += ']';
  } else {
    json += KQJson::Serialize(value);
  }
}

}  // namespace

int HtmlNode::Depth() const {
  KQ_PATCHABLE(int, this);
  return _depth;
}

std::string HtmlNode::ToString() const {
  KQ_PATCHABLE(std::string, this);
  std::string json;
  WriteIndented(Members(*this), 0, json);
  return json;
}

HtmlTagNode::HtmlTagNode(std::optional<std::string> tagStartName, std::optional<std::string> tagEndName,
                         int depth, TextMap propKV, HtmlNodes childs)
    : HtmlNode(depth),
      tagStartName(std::move(tagStartName)),
      tagEndName(std::move(tagEndName)),
      propKV(std::move(propKV)),
      childs(std::move(childs)) {
  // Has to look at the member through this, as the parameter of the same name has been moved from
  // by now.
  if (std::count(this->childs->begin(), this->childs->end(), nullptr) > 0)
    throw ArgumentError("A child of an HtmlTagNode is null");
}

Live<TextMap> HtmlTagNode::GetProp() const {
  KQ_PATCHABLE(Live<TextMap>, this);
  return propKV;
}

Live<HtmlNodes> HtmlTagNode::GetChilds() const {
  KQ_PATCHABLE(Live<HtmlNodes>, this);
  return childs;
}

std::shared_ptr<HtmlNode> HtmlTagNode::ToPropNode() {
  KQ_PATCHABLE(std::shared_ptr<HtmlNode>, this);
  TagPropMachine machine;
  // A missing start name is parsed like an empty one. The status is fetched anew for each
  // character, because it may change on the way.
  for (const char16_t c : utf16::Decode(tagStartName.value_or(""))) machine.CurrentStatus().ApendChar(c);
  machine.CurrentStatus().EndApend();
  // The parsed name serves as both start and end name, and the depth is kept. The properties come
  // from the tag text alone: this node's own propKV is not read.
  return std::make_shared<HtmlTagNode>(machine.tagName, machine.tagName, Depth(), std::move(machine.propKV),
                                       Convert(*childs, &HtmlNode::ToPropNode));
}

std::shared_ptr<HtmlNode> HtmlTagNode::ToVexaRichNode() {
  KQ_PATCHABLE(std::shared_ptr<HtmlNode>, this);
  // Expects the bare name and the properties that ToPropNode leaves. The names are carried over
  // unchanged, and only the properties are replaced.
  TextMap properties = RichProperties::Of(tagStartName.value_or(""), *propKV);
  return std::make_shared<HtmlTagNode>(tagStartName, tagEndName, Depth(), std::move(properties),
                                       Convert(*childs, &HtmlNode::ToVexaRichNode));
}

std::string HtmlTagNode::ToVguiRichText() const {
  KQ_PATCHABLE(std::string, this);
  // Children are rendered first, so the markup grows from the inside out: an inner element is
  // already wrapped when the outer one wraps the joined text. Unlike the TextPro version, this one
  // also passes the depth.
  return RichProperties::WrapForVgui(Concatenate(*childs, &HtmlNode::ToVguiRichText), *propKV, Depth());
}

std::string HtmlTagNode::ToTextProRichText() const {
  KQ_PATCHABLE(std::string, this);
  return RichProperties::WrapForTextPro(Concatenate(*childs, &HtmlNode::ToTextProRichText), *propKV);
}

Live<TextMap> HtmlTextNode::GetProp() const {
  KQ_PATCHABLE(Live<TextMap>, this);
  return {};
}

Live<HtmlNodes> HtmlTextNode::GetChilds() const {
  KQ_PATCHABLE(Live<HtmlNodes>, this);
  return {};
}

std::shared_ptr<HtmlNode> HtmlTextNode::ToPropNode() {
  KQ_PATCHABLE(std::shared_ptr<HtmlNode>, this);
  // Returns this very node, as text has nothing to convert. It must be owned by a shared_ptr, or
  // shared_from_this throws std::bad_weak_ptr.
  return shared_from_this();
}

std::shared_ptr<HtmlNode> HtmlTextNode::ToVexaRichNode() {
  KQ_PATCHABLE(std::shared_ptr<HtmlNode>, this);
  return shared_from_this();
}

std::string HtmlTextNode::ToVguiRichText() const {
  KQ_PATCHABLE(std::string, this);
  // The text goes out as it is, without any escaping.
  return text;
}

std::string HtmlTextNode::ToTextProRichText() const {
  KQ_PATCHABLE(std::string, this);
  return text;
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlNode) {
  type.Property("Depth", &HtmlNode::Depth);
  type.Method("GetProp", &HtmlNode::GetProp);
  type.Method("GetChilds", &HtmlNode::GetChilds);
  type.Method("ToPropNode", &HtmlNode::ToPropNode);
  type.Method("ToVexaRichNode", &HtmlNode::ToVexaRichNode);
  type.Method("ToVguiRichText", &HtmlNode::ToVguiRichText);
  type.Method("ToTextProRichText", &HtmlNode::ToTextProRichText);
  type.Method("ToString", &HtmlNode::ToString);
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlTagNode) {
  type.Base<HtmlNode>();
  // The last two arguments have defaults, so hot code can make a node from its names and depth
  // alone.
  type.Constructor<std::optional<std::string>, std::optional<std::string>, int, TextMap, HtmlNodes>(
      {"tagStartName", "tagEndName", "depth", {"propKV", nullptr}, {"childs", nullptr}});
  type.Property("tagStartName", &HtmlTagNode::tagStartName);
  type.Property("tagEndName", &HtmlTagNode::tagEndName);
  type.Property("propKV", &HtmlTagNode::propKV);
  type.Property("childs", &HtmlTagNode::GetChilds);
}

VEXA_DESCRIBE_IN("Html2VexaRich", HtmlTextNode) {
  type.Base<HtmlNode>();
  type.Constructor<std::string, int>({"text", "depth"});
  type.Property("text", &HtmlTextNode::text);
}

}  // namespace kq::Html2VexaRich
