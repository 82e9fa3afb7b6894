#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math/color.h"

namespace vexa {

/// Which tags a text understands.
enum class Markup {
  None,
  /// <b> <i> <u> <s> <size=24> <color=#f80> <color=red>, and <material=..>, which is hidden and does nothing.
  Basic,
  /// Also <align=left|center|right> and <link=id>.
  Extended,
};

/// What the tags around a character say about it.
struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<float> size;
  std::optional<Color32> color;
  /// 0 is left, 1 right.
  std::optional<float> alignment;
};

/// A stretch of UTF-16 units that is either one tag, or text in one style.
struct TextRun {
  int start = 0;
  int end = 0;
  bool isTag = false;
  TextStyle style;
};

struct TextLinkRange {
  std::string id;
  /// The UTF-16 units between the link's tags.
  int start = 0;
  int end = 0;
};

struct RichText {
  /// They cover the text, in order.
  std::vector<TextRun> runs;
  std::vector<TextLinkRange> links;
};

/// A tag that is unknown, has a bad value or lacks its partner is ordinary text.
RichText ParseRichText(std::u16string_view text, Markup markup);

}  // namespace vexa
