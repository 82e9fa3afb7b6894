#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.h"

namespace vexa {

/// A piece of a YAML file that knows where it stands.
struct YamlNode {
  enum class Kind { Null, Scalar, List, Map };

  /// Throws a FileError for text that is no YAML, repeats a key, or is absurdly deep or large.
  static YamlNode Parse(std::string_view text, std::string file);

  bool IsNull() const { return kind == Kind::Null; }
  bool IsScalar() const { return kind == Kind::Scalar; }
  bool IsList() const { return kind == Kind::List; }
  bool IsMap() const { return kind == Kind::Map; }

  // Each throws a FileError for a node of another kind. A null node counts as an empty list or map.
  const std::string& Text() const;
  const std::vector<YamlNode>& Items() const;
  /// The values of a map; each has its `key`.
  const std::vector<YamlNode>& Entries() const;

  /// Null when the map lacks the key.
  const YamlNode* Find(std::string_view wanted) const;
  const YamlNode& Require(std::string_view wanted) const;

  FileError Mistake(std::string_view problem) const { return {*file, line, problem}; }

  Kind kind = Kind::Null;
  std::string key;
  std::string scalar;
  /// Whether the scalar stood in quotes, and so is a text whatever it looks like.
  bool quoted = false;
  std::vector<YamlNode> children;
  std::shared_ptr<const std::string> file;
  int line = 0;
};

}  // namespace vexa
