/*
 * Replaces and shortens text by UTF-16 units, and registers these functions under their names.
 * Replacement decodes the whole text, changes units in place and encodes it again, so the number
 * of units stays the same.
 */
#include "core/text/string_helper.h"

#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"

namespace kq {

std::string StringHelper::ReplaceChars(std::string_view str, std::span<const char16_t> oldValues,
                                       std::span<const char16_t> newValues) {
  KQ_PATCHABLE(std::string, str, oldValues, newValues);
  if (oldValues.size() != newValues.size()) {
    throw ArgumentError("length of oldValues and newVaules are not same");
  }
  std::u16string units = utf16::Decode(str);
  for (char16_t& unit : units) {
    const auto found = std::find(oldValues.begin(), oldValues.end(), unit);
    // Each unit is looked up once and its replacement is not looked up again, so "ab" to "ba"
    // swaps the two letters.
    if (found != oldValues.end()) unit = newValues[found - oldValues.begin()];
  }
  return utf16::Encode(units);
}

std::string StringHelper::ReplaceJsonSpecialChars(std::string_view str) {
  KQ_PATCHABLE(std::string, str);
  // There must be as many asterisks as characters to replace, or ReplaceChars throws.
  return ReplaceChars(str, std::u16string_view(u"'\\/"), std::u16string_view(u"***"));
}

std::string StringHelper::Trunc(std::string_view str, int length) {
  KQ_PATCHABLE(std::string, str, length);
  // Negative lengths are dealt with first, so Prefix receives only lengths from 0 up.
  return length < 0 ? std::string(str) : utf16::Prefix(str, length);
}

KQ_DESCRIBE(StringHelper) {
  type.Method("ReplaceChars", &StringHelper::ReplaceChars, {"str", "oldValues", "newValues"});
  type.Method("ReplaceJsonSpecialChars", &StringHelper::ReplaceJsonSpecialChars, {"str"});
  type.Method("Trunc", &StringHelper::Trunc, {"str", "length"});
}

}  // namespace kq
