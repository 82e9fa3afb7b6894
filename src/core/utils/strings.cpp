#include "core/text/pattern.h"
#include "core/text/string_helper.h"
#include "core/utils/kq_utils.h"
#include "engine/base/text.h"
#include "engine/base/utf16.h"

namespace kq {

std::string KQUtils::Trunc(std::string_view text, int length) {
  KQ_PATCHABLE(std::string, text, length);
  return StringHelper::Trunc(text, length);
}

std::string KQUtils::ReplaceChars(std::string_view text, std::span<const char16_t> oldValues,
                                  std::span<const char16_t> newValues) {
  KQ_PATCHABLE(std::string, text, oldValues, newValues);
  return StringHelper::ReplaceChars(text, oldValues, newValues);
}

std::string KQUtils::ReplaceJsonSpecialChars(std::string_view text) {
  KQ_PATCHABLE(std::string, text);
  return StringHelper::ReplaceJsonSpecialChars(text);
}

int KQUtils::GetStrLength(std::string_view text) {
  KQ_PATCHABLE(int, text);
  int width = 0;
  for (const char16_t unit : utf16::Decode(text)) width += unit < 0x80 && unit != '?' ? 1 : 2;
  return width;
}

bool KQUtils::StrContainsSpecialChar(std::string_view text) {
  KQ_PATCHABLE(bool, text);
  // What lies beyond U+FFFF is a pair of code units from the allowed range, and so is never special.
  static const Pattern special(R"((?![\x{10000}-\x{10FFFF}])([^0-9a-zA-Z⺀-﹏]|[\p{P}\p{S}]))");
  return special.IsMatch(text);
}

std::string KQUtils::ProcessSuperscript(std::string_view text) {
  KQ_PATCHABLE(std::string, text);
  std::string result(text);
  for (std::size_t at = 0; at + 1 < text.size();) {
    if (text[at++] != '^' || text[at] == '\n') continue;
    const std::size_t caret = at - 1;
    utf16::Next(text, at);
    const std::string_view match = text.substr(caret, at - caret);
    result = text::ReplaceAll(result, match, GetSuperscriptUnicode(match.substr(1)));
  }
  return result;
}

std::string KQUtils::GetSuperscriptUnicode(std::string_view text) {
  KQ_PATCHABLE(std::string, text);
  constexpr std::string_view plain = "0123456789+-=()";
  constexpr std::u16string_view raised = u"⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁼⁽⁾";
  const std::size_t at = text.size() == 1 ? plain.find(text) : std::string_view::npos;
  return at == std::string_view::npos ? std::string(text) : utf16::Encode(raised.substr(at, 1));
}

std::string KQUtils::Text(const Ref<Component>& component, std::string_view str, bool useHinduNumber) {
  KQ_PATCHABLE(std::string, component, str, useHinduNumber);
  return std::string(str);
}

}  // namespace kq
