#pragma once

#include <memory>
#include <string_view>

#include "core/kq.h"

namespace kq {

/// A regular expression over UTF-8, in the syntax of PCRE2. Compiling is slow, so keep one as a static.
class Pattern {
 public:
  /// The expression is our own, so a mistake in it is a broken contract.
  explicit Pattern(std::string_view expression);

  /// Whether it matches anywhere in the text.
  bool IsMatch(std::string_view text) const;

 private:
  std::shared_ptr<void> _code;
};

}  // namespace kq
