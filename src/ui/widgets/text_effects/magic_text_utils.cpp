/*
 * Finds rich-text tags and shuffles vertex indices in whole quads. Tag positions count UTF-16
 * units, which MagicText compares with its character indices. Shuffling swaps entries of an
 * ordered list, so the result stays a permutation and quads outside `movable` keep their place.
 */
#include "ui/widgets/text_effects/magic_text_utils.h"

#include <numeric>

#include "engine/base/math/random.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"

namespace kq {
namespace {

/// Of the tag that the text begins with, or 0.
std::size_t TagLength(std::u16string_view text) {
  for (const std::u16string_view tag :
       {u"<b>", u"</b>", u"<i>", u"</i>", u"</size>", u"</color>", u"</material>"}) {
    if (text.starts_with(tag)) return tag.size();
  }
  if (!text.starts_with(u"<size=") && !text.starts_with(u"<color=") && !text.starts_with(u"<material="))
    return 0;
  // A tag with a value must close on its own line: `<size=20>` gives 9, but a line break before
  // the `>` gives 0.
  const std::size_t end = text.find_first_of(u">\n");
  return end != text.npos && text[end] == u'>' ? end + 1 : 0;
}

}  // namespace

std::vector<int> MagicTextUtils::GetRandomOrder(int len) {
  KQ_PATCHABLE(std::vector<int>, len);
  std::vector<int> quads(std::max(len, 0) / 4);
  std::iota(quads.begin(), quads.end(), 0);
  // Vertices beyond the last whole quad stay put: for a length of 10, entries 8 and 9 are
  // unchanged.
  return ShuffleQuads(len, quads, len / 4);
}

std::vector<int> MagicTextUtils::ShuffleQuads(int len, const std::vector<int>& movable, int choices) {
  KQ_PATCHABLE(std::vector<int>, len, movable, choices);
  std::vector<int> order(std::max(len, 0));
  std::iota(order.begin(), order.end(), 0);
  // Keeps the random index inside `movable`; nothing to choose from leaves the order as it is.
  choices = std::min(choices, static_cast<int>(movable.size()));
  if (choices <= 0) return order;
  for (const int quad : movable) {
    // The four corners move together: swapping two quads gives 4, 5, 6, 7, 0, 1, 2, 3.
    const int other = movable[Random::Range(0, choices)];
    for (int corner = 0; corner < 4; ++corner)
      std::swap(order.at(4 * quad + corner), order.at(4 * other + corner));
  }
  return order;
}

std::vector<TagMatch> MagicTextUtils::FindTags(const std::string& text) {
  KQ_PATCHABLE(std::vector<TagMatch>, text);
  const std::u16string decoded = utf16::Decode(text);
  const std::u16string_view units = decoded;
  std::vector<TagMatch> tags;
  for (std::size_t at = units.find(u'<'); at != units.npos;) {
    const std::size_t length = TagLength(units.substr(at));
    if (length > 0)
      tags.push_back(
          {static_cast<int>(at), static_cast<int>(length), utf16::Encode(units.substr(at, length))});
    // Steps over a whole tag, or over a lone `<`, so the search moves on each time.
    at = units.find(u'<', at + std::max<std::size_t>(length, 1));
  }
  return tags;
}

KQ_DESCRIBE(TagMatch) {
  type.Property("Index", &TagMatch::Index);
  type.Property("Length", &TagMatch::Length);
  type.Property("Value", &TagMatch::Value);
}

KQ_DESCRIBE(MagicTextUtils) {
  type.Method("GetRandomOrder", &MagicTextUtils::GetRandomOrder, {"len"});
}

}  // namespace kq
