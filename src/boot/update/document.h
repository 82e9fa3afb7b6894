#pragma once

#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/base/value.h"

namespace kq {

/// A configuration or a version answer is not as it should be. The text names the key.
class DocumentError : public FormatError {
 public:
  DocumentError(std::string_view key, std::string_view problem);
};

/// Reads the members of a JSON object by their text forms, so a number may stand for a text. Whatever is
/// required and missing, or of the wrong form, is a DocumentError. The object must outlive this.
class Document {
 public:
  explicit Document(const Value& object, std::string_view name = "(the whole)");

  bool Has(std::string_view key) const { return _object.Find(key) != nullptr; }
  const Value& Member(std::string_view key) const;
  Document Object(std::string_view key) const { return Document(Member(key), key); }
  const ValueMap& Map() const { return _object.AsMap(); }

  std::string Text(std::string_view key) const;
  std::string TextOr(std::string_view key, std::string_view fallback) const {
    return Has(key) ? Text(key) : std::string(fallback);
  }
  int Integer(std::string_view key) const;

  enum Gaps { KeepEmpty, DropEmpty };
  /// Split at ";".
  std::vector<std::string> List(std::string_view key, Gaps gaps) const;

  /// For a number inside the text of `key`.
  static int ParseInteger(std::string_view key, std::string_view digits);

 private:
  const Value& _object;
};

}  // namespace kq
