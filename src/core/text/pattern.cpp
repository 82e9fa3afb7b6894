/*
 * Compiles a regular expression once with PCRE2 and searches texts with the result. The compiled
 * code sits in a shared pointer with PCRE2's own deleter, so copies of a Pattern share it and the
 * last one frees it.
 */
#include "core/text/pattern.h"

// Must come before pcre2.h, which needs it to map its generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/base/scope_exit.h"

namespace kq {
namespace {

PCRE2_SPTR Start(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

}  // namespace

Pattern::Pattern(std::string_view expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(Start(expression), expression.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  VEXA_ASSERT(code != nullptr);
  _code.reset(code, pcre2_code_free);
}

bool Pattern::IsMatch(std::string_view text) const {
  pcre2_match_data* match = pcre2_match_data_create(1, nullptr);
  const ScopeExit release([&] { pcre2_match_data_free(match); });
  // There is room for one pair of offsets, so a match that also captures groups returns 0; no
  // match and errors are negative.
  return pcre2_match(static_cast<pcre2_code*>(_code.get()), Start(text), text.size(), 0, 0, match, nullptr) >=
         0;
}

}  // namespace kq
