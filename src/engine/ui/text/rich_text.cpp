/*
 * Turns marked-up UTF-16 text into styled runs and link ranges. FindTags collects the well-formed
 * tags in text order, PairUp joins openings with closings, and ParseRichText walks the paired ones
 * while keeping a stack of open tags for each kind. Tags point at one another inside the vector,
 * so it must not grow or be reordered once PairUp has run.
 */
#include "engine/ui/text/rich_text.h"

#include <array>

#include "engine/base/text.h"
#include "engine/base/utf16.h"

namespace vexa {
namespace {

// The order carries meaning: kinds from kSize on take a value, those from kAlign on need Extended
// markup, and kNames is indexed by it.
enum Kind { kBold, kItalic, kUnderline, kStrike, kSize, kColor, kMaterial, kAlign, kLink, kKindCount };

constexpr std::string_view kNames[kKindCount] = {"b",     "i",        "u",     "s",   "size",
                                                 "color", "material", "align", "link"};
constexpr float kLargestSize = 2000;

struct Tag {
  int start = 0;
  int end = 0;
  Kind kind = kBold;
  bool closes = false;
  std::string value;
  /// The one thing that an opening tag sets.
  TextStyle sets;
  const Tag* partner = nullptr;
};

/// For each kind, the tags that are open, the innermost last. Kinds may overlap: <b><i></b></i>.
using OpenTags = std::array<std::vector<Tag*>, kKindCount>;

std::string_view Unquote(std::string_view value) {
  const bool quoted =
      value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

bool ReadValue(Tag& tag) {
  switch (tag.kind) {
    case kSize:
      tag.sets.size = text::Parse<float>(tag.value);
      // NaN fails both comparisons and is refused as well.
      return tag.sets.size && *tag.sets.size >= 0 && *tag.sets.size <= kLargestSize;
    case kColor:
      if (const auto color = Color::FromHtml(tag.value)) tag.sets.color = color->ToColor32();
      return tag.sets.color.has_value();
    case kAlign:
      if (tag.value == "left") tag.sets.alignment = 0;
      if (tag.value == "center") tag.sets.alignment = 0.5f;
      if (tag.value == "right") tag.sets.alignment = 1;
      return tag.sets.alignment.has_value();
    default:
      return true;
  }
}

/// `content` is what stands between the angle brackets.
std::optional<Tag> ReadTag(std::string_view content, Markup markup) {
  Tag tag;
  tag.closes = content.starts_with('/');
  if (tag.closes) content.remove_prefix(1);
  const std::size_t equals = content.find('=');
  // For Basic the search ends before "align", so align and link come out as unknown and stay text.
  const auto* const known = kNames + (markup == Markup::Extended ? kKindCount : kAlign);
  const auto* const name = std::find(kNames, known, content.substr(0, equals));
  if (name == known) return std::nullopt;

  tag.kind = static_cast<Kind>(name - kNames);
  const bool takesValue = !tag.closes && tag.kind >= kSize;
  // An equals sign must be there exactly when a value is due: b=1, a bare size and /size=3 are all
  // refused.
  if (takesValue != (equals != std::string_view::npos)) return std::nullopt;
  if (!takesValue) return tag;
  tag.value = Unquote(content.substr(equals + 1));
  return ReadValue(tag) ? std::optional(tag) : std::nullopt;
}

std::vector<Tag> FindTags(std::u16string_view text, Markup markup) {
  std::vector<Tag> tags;
  if (markup == Markup::None) return tags;
  // The search resumes one unit after each '<', so in "a < b <i>" the first is given up at the
  // second, which then gets its own try.
  for (std::size_t start = text.find(u'<'); start != text.npos; start = text.find(u'<', start + 1)) {
    const std::size_t last = text.find_first_of(u"<>\n", start + 1);
    if (last == text.npos || text[last] != u'>') continue;
    if (std::optional<Tag> tag = ReadTag(utf16::Encode(text.substr(start + 1, last - start - 1)), markup)) {
      tag->start = static_cast<int>(start);
      tag->end = static_cast<int>(last + 1);
      tags.push_back(std::move(*tag));
    }
  }
  return tags;
}

void PairUp(std::vector<Tag>& tags) {
  OpenTags open;
  for (Tag& tag : tags) {
    std::vector<Tag*>& stack = open[tag.kind];
    if (!tag.closes) {
      stack.push_back(&tag);
    } else if (!stack.empty()) {
      // Takes the innermost open tag of the same kind. A tag left without a partner is passed over
      // by ParseRichText and so stays text.
      tag.partner = stack.back();
      stack.back()->partner = &tag;
      stack.pop_back();
    }
  }
}

TextStyle StyleWithin(const OpenTags& open) {
  const auto innermost = [&](Kind kind) {
    return open[kind].empty() ? TextStyle() : open[kind].back()->sets;
  };
  return {!open[kBold].empty(),  !open[kItalic].empty(),  !open[kUnderline].empty(),  !open[kStrike].empty(),
          innermost(kSize).size, innermost(kColor).color, innermost(kAlign).alignment};
}

}  // namespace

RichText ParseRichText(std::u16string_view text, Markup markup) {
  std::vector<Tag> tags = FindTags(text, markup);
  PairUp(tags);

  RichText result;
  OpenTags open;
  int position = 0;
  // The style is read before the stacks change, and empty runs are dropped. "<b>x</b>" gives a
  // plain tag run 0-3, then bold text 3-4, then a bold tag run 4-8.
  const auto runTo = [&](int end, bool isTag) {
    if (end > position) result.runs.push_back({position, end, isTag, StyleWithin(open)});
    position = end;
  };
  for (Tag& tag : tags) {
    if (!tag.partner) continue;
    runTo(tag.start, false);
    runTo(tag.end, true);
    if (tag.closes) {
      // The top is this tag's partner, since only paired tags are pushed and PairUp matched them
      // in the same last-in, first-out order.
      open[tag.kind].pop_back();
    } else {
      open[tag.kind].push_back(&tag);
      if (tag.kind == kLink) result.links.push_back({tag.value, tag.end, tag.partner->start});
    }
  }
  runTo(static_cast<int>(text.size()), false);
  return result;
}

}  // namespace vexa
