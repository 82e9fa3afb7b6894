#pragma once

#include <string>
#include <vector>

#include "core/kq.h"

namespace kq {

/// A rich-text tag that the text effects pass over. Places count UTF-16 units.
struct TagMatch {
  int Index = 0;
  int Length = 0;
  std::string Value;
};

class MagicTextUtils {
 public:
  static constexpr std::string_view REGEX_TAGS =
      "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";

  /// The vertices 0 to len - 1, shuffled quad by quad.
  static std::vector<int> GetRandomOrder(int len);

  /// The same, in which each of the quads `movable` changes places with one of the first `choices` of them.
  static std::vector<int> ShuffleQuads(int len, const std::vector<int>& movable, int choices);
  /// The matches of REGEX_TAGS, in order.
  static std::vector<TagMatch> FindTags(const std::string& text);
};

}  // namespace kq
