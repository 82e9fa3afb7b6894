/*
 * Converts the tree of yaml-cpp into YamlNodes, which carry their line and share one file name, so
 * that a reader can report a mistake where it stands. Parse does the conversion and turns the
 * library's exceptions into FileErrors. The accessors check a node's kind before giving out its
 * contents.
 */
#include "engine/assets/yaml.h"

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <unordered_set>

namespace vexa {
namespace {

/// Aliases can make a few lines stand for an endless or a huge tree.
constexpr int kDeepest = 200;
constexpr int kMostNodes = 1'000'000;

struct Converter {
  YamlNode Convert(const YAML::Node& from, int line, int depth) {
    YamlNode node;
    node.file = file;
    node.line = line;
    // An aliased node is converted afresh at each use and counts each time. File and line are set
    // above because Mistake needs them.
    if (depth > kDeepest || ++count > kMostNodes) throw node.Mistake("the document is too deep or too large");

    if (from.IsScalar()) {
      node.kind = YamlNode::Kind::Scalar;
      node.scalar = from.Scalar();
      // yaml-cpp gives a quoted scalar without a tag the tag "!" and a plain one "?".
      node.quoted = from.Tag() == "!";
    } else if (from.IsSequence()) {
      node.kind = YamlNode::Kind::List;
      for (const YAML::Node& item : from)
        node.children.push_back(Convert(item, item.Mark().line + 1, depth + 1));
    } else if (from.IsMap()) {
      node.kind = YamlNode::Kind::Map;
      std::unordered_set<std::string> keys;
      for (const auto& entry : from) {
        // A value takes the line of its key, so a missing value can be reported too.
        YamlNode& value =
            node.children.emplace_back(Convert(entry.second, entry.first.Mark().line + 1, depth + 1));
        if (!entry.first.IsScalar()) throw value.Mistake("a key must be a text");
        value.key = entry.first.Scalar();
        if (!keys.insert(value.key).second)
          throw value.Mistake(fmt::format("the key \"{}\" stands twice", value.key));
      }
    }
    return node;
  }

  std::shared_ptr<const std::string> file;
  int count = 0;
};

}  // namespace

YamlNode YamlNode::Parse(std::string_view text, std::string file) {
  try {
    return Converter{std::make_shared<const std::string>(file)}.Convert(YAML::Load(std::string(text)), 1, 0);
  } catch (const YAML::Exception& error) {
    // Marks count lines from zero.
    throw FileError(file, error.mark.line + 1, error.msg);
  }
}

const std::string& YamlNode::Text() const {
  // In "color: #fff" YAML reads a comment after the colon, which leaves the value null.
  if (!IsScalar())
    throw Mistake(IsNull() ? "a value is missing (one that begins with # needs quotes)"
                           : "expected a single value");
  return scalar;
}

const std::vector<YamlNode>& YamlNode::Items() const {
  if (!IsList() && !IsNull()) throw Mistake("expected a list");
  return children;
}

const std::vector<YamlNode>& YamlNode::Entries() const {
  if (!IsMap() && !IsNull()) throw Mistake("expected keys with values");
  return children;
}

// The result points into this node's children and lasts no longer than they do.
const YamlNode* YamlNode::Find(std::string_view wanted) const {
  for (const YamlNode& entry : Entries()) {
    if (entry.key == wanted) return &entry;
  }
  return nullptr;
}

const YamlNode& YamlNode::Require(std::string_view wanted) const {
  const YamlNode* entry = Find(wanted);
  if (!entry) throw Mistake(fmt::format("\"{}\" is missing", wanted));
  return *entry;
}

}  // namespace vexa
