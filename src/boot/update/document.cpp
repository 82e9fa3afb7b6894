#include "boot/update/document.h"

#include <fmt/core.h>

#include "core/text/text_form.h"
#include "engine/base/text.h"

namespace kq {

DocumentError::DocumentError(std::string_view key, std::string_view problem)
    : FormatError(fmt::format("\"{}\" {}", key, problem)) {}

Document::Document(const Value& object, std::string_view name) : _object(object) {
  if (!object.IsMap()) throw DocumentError(name, "is not a JSON object");
}

const Value& Document::Member(std::string_view key) const {
  if (!Has(key)) throw DocumentError(key, "is missing");
  return _object.Get(key);
}

std::string Document::Text(std::string_view key) const {
  return TextOf(Member(key));
}

int Document::Integer(std::string_view key) const {
  return ParseInteger(key, Text(key));
}

int Document::ParseInteger(std::string_view key, std::string_view digits) {
  const std::optional<int> number = text::Parse<int>(text::Trim(digits));
  if (!number) throw DocumentError(key, fmt::format("has \"{}\" where an integer belongs", digits));
  return *number;
}

std::vector<std::string> Document::List(std::string_view key, Gaps gaps) const {
  const std::string joined = Text(key);
  std::vector<std::string> entries;
  for (const std::string_view entry : text::Split(joined, ';')) {
    if (gaps == KeepEmpty || !entry.empty()) entries.emplace_back(entry);
  }
  return entries;
}

}  // namespace kq
