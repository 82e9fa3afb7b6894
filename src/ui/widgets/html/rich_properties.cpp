/*
 * Translates one element's name, class, style and link into a property map, and later wraps text
 * in the markup for that map. Of fills the map from the tables and the style parsers below; the
 * two Wrap methods walk it in order, each property enclosing what the earlier ones produced. Order
 * therefore decides the nesting, and a key written twice keeps its last value. Unknown names are
 * logged and skipped, so the text itself survives.
 */
#include "ui/widgets/html/rich_properties.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "ui/widgets/html/html_tag_name.h"

namespace kq::Html2VexaRich {
namespace {

using Name = HtmlTagName;

/// A tag or class name and the property that it sets, if any.
struct Meaning {
  // An empty key means that the name is known but sets nothing; an empty value suits properties
  // whose key says it all, such as "b".
  std::string_view name;
  std::string_view key;
  std::string_view value;
};

// The empty name stands for the root, which has no tag name. It is listed, like span, a and p, so
// that it passes without an error in the log.
constexpr Meaning kTags[] = {
    {""},
    {Name::HTML_TAG_SPAN},
    {Name::HTML_TAG_A},
    {Name::HTML_TAG_P},
    {Name::HTML_TAG_EM, Name::VEXA_RICH_TEXT_TAG_I},
    {Name::HTML_TAG_STRONG, Name::VEXA_RICH_TEXT_TAG_B},
    {Name::HTML_TAG_BR, Name::HTML_TAG_BR, "\n"},
    {Name::HTML_TAG_H1, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeH1},
    {Name::HTML_TAG_H2, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeH2},
    {Name::HTML_TAG_H3, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeH3},
    {Name::HTML_TAG_H4, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeH4},
    {Name::HTML_TAG_H5, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeH5},
    {Name::HTML_TAG_H6, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeH6},
};

// The empty name absorbs the empty pieces that splitting leaves, as between two spaces. An
// alignment class is its own key, with no value.
constexpr Meaning kClasses[] = {
    {""},
    {Name::HTML_CLASS_SIZE_SMALL, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeQlSizeSmall},
    {Name::HTML_CLASS_LARGE_NAME, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeQlSizeLarge},
    {Name::HTML_CLASS_HUGE_NAME, Name::VEXA_RICH_TEXT_TAG_SIZE, Name::htmlSizeQlSizeHuge},
    {Name::HTML_CLASS_ALIGN_LEFT, Name::HTML_CLASS_ALIGN_LEFT},
    {Name::HTML_CLASS_ALIGN_CENTER, Name::HTML_CLASS_ALIGN_CENTER},
    {Name::HTML_CLASS_ALIGN_RIGHT, Name::HTML_CLASS_ALIGN_RIGHT},
};

/// False for a name that is not among the meanings.
bool Apply(std::span<const Meaning> meanings, std::string_view name, TextMap& properties) {
  for (const Meaning& meaning : meanings) {
    if (meaning.name != name) continue;
    // Assignment replaces an earlier value: an h1 with class ql-size-huge first gets size 50 and
    // ends with 22.
    if (!meaning.key.empty()) properties[meaning.key] = meaning.value;
    return true;
  }
  return false;
}

// Drops the first character and requires the rest to be hexadecimal to its end, so "#" alone, a
// stray letter or a number above 32 bits throws.
std::string HexColor(std::string_view value) {
  const std::string_view digits = value.substr(1);
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
  if (error != std::errc() || end != digits.data() + digits.size())
    throw ArgumentError(fmt::format("The colour [{}] is not a hexadecimal number of 32 bits", value));
  // The short form doubles each digit: "#f0a" becomes "#FF00AA".
  if (digits.size() == 3)
    return text::Upper(fmt::format("#{0}{0}{1}{1}{2}{2}", digits[0], digits[1], digits[2]));
  // The mask keeps the low 24 bits, so exactly six digits come out.
  return fmt::format("#{:06X}", number & 0xFFFFFF);
}

/// Such as "rgb(230,0,0)".
std::optional<std::string> DecimalColor(std::string_view value) {
  constexpr std::string_view kDigits = "0123456789";
  std::string color = "#";
  int channels = 0;
  // Each round takes one run of digits and ignores what lies between, so "rgb(230,0,0)" yields
  // 230, 0 and 0 and ends as "#E60000". For a run that reaches the end of the text, end is npos;
  // the next search then finds nothing and the loop stops.
  for (std::size_t start = value.find_first_of(kDigits); start != value.npos; ++channels) {
    const std::size_t end = value.find_first_not_of(kDigits, start);
    const std::optional<int> channel = text::Parse<int>(value.substr(start, end - start));
    if (!channel) return std::nullopt;
    color += fmt::format("{:02X}", *channel);
    start = value.find_first_of(kDigits, end);
  }
  // A colour name has no channels and the rgba form has four or more runs, so both give nullopt,
  // which the caller logs.
  return channels == 3 ? std::optional(color) : std::nullopt;
}

void ApplyStyle(std::string_view name, std::string_view value, TextMap& properties) {
  if (name == Name::VEXA_RICH_TEXT_TAG_COLOR) {
    // A "#" anywhere in the value selects the hexadecimal reader, which throws on bad digits; the
    // decimal reader only reports failure.
    if (const auto color = text::Contains(value, "#") ? HexColor(value) : DecimalColor(value)) {
      properties[Name::VEXA_RICH_TEXT_TAG_COLOR] = *color;
    } else {
      Log::Error("Color format error [{}]", value);
    }
  } else if (name == Name::HTML_TAG_DECORATION) {
    // Another decoration, such as "none", sets nothing and is not logged.
    if (value == "underline")
      properties[Name::VEXA_RICH_TEXT_TAG_UNDERLINE] = Name::VEXA_RICH_TEXT_TAG_UNDERLINE;
    if (value == "line-through")
      properties[Name::VEXA_RICH_TEXT_TAG_DELETE] = Name::VEXA_RICH_TEXT_TAG_DELETE;
  } else {
    Log::Error("Not support style name [{}]", name);
  }
}

void ApplyStyles(std::string_view attribute, TextMap& properties) {
  // Spaces go first, so that "color: rgb(230, 0, 0)" splits into a bare name and value. The string
  // must outlive the loop, since the pieces are views into it.
  const std::string styles = text::ReplaceAll(attribute, " ", "");
  for (const std::string_view item : text::Split(styles, ';')) {
    // A closing semicolon leaves an empty last piece, which is no error.
    if (item.empty()) continue;
    const std::vector<std::string_view> pair = text::Split(item, ':');
    // A value with a colon of its own splits into more than two parts; that item is logged and the
    // others still apply.
    if (pair.size() == 2) {
      ApplyStyle(pair[0], pair[1], properties);
    } else {
      Log::Error("Style format error [{}]", item);
    }
  }
}

void ApplyClasses(std::string_view attribute, TextMap& properties) {
  // Semicolons count as spaces between class names. The copy has to live as long as the views cut
  // from it.
  const std::string names = text::ReplaceAll(attribute, ";", " ");
  for (const std::string_view name : text::Split(names, ' ')) {
    if (!Apply(kClasses, name, properties)) Log::Error("Not support class name [{}]", name);
  }
}

/// The properties that both kinds of text write alike. False for any other.
bool WrapCommon(std::string& text, std::string_view key, std::string_view value) {
  if (key == Name::VEXA_RICH_TEXT_TAG_SIZE || key == Name::VEXA_RICH_TEXT_TAG_COLOR) {
    text = fmt::format("<{0}={1}>{2}</{0}>", key, value, text);
  } else if (key == Name::VEXA_RICH_TEXT_TAG_B || key == Name::VEXA_RICH_TEXT_TAG_I ||
             key == Name::VEXA_RICH_TEXT_TAG_UNDERLINE || key == Name::VEXA_RICH_TEXT_TAG_DELETE) {
    text = fmt::format("<{0}>{1}</{0}>", key, text);
  } else if (key == Name::HTML_TAG_BR || key == Name::HTML_TAG_P) {
    // The value goes before the text without a tag around it; for br that is the line break.
    text.insert(0, value);
  } else {
    return false;
  }
  return true;
}

/// "left", "center" or "right"; empty for a key that is no alignment.
std::string_view AlignmentOf(std::string_view key) {
  // Only the exact class names count, so cutting at the last hyphen cannot misread another key
  // that contains one.
  const bool aligns = key == Name::HTML_CLASS_ALIGN_LEFT || key == Name::HTML_CLASS_ALIGN_CENTER ||
                      key == Name::HTML_CLASS_ALIGN_RIGHT;
  return aligns ? key.substr(key.rfind('-') + 1) : "";
}

}  // namespace

// Runs from the least to the most specific source: tag, classes, styles, link. Styles thus
// override classes, and the link, added last, ends up outermost. Attributes other than these three
// are ignored without a log.
TextMap RichProperties::Of(std::string_view tagName, const TextMap& attributes) {
  KQ_PATCHABLE(TextMap, tagName, attributes);
  TextMap properties;
  if (!Apply(kTags, tagName, properties)) Log::Error("Not support html tag name [{}]", tagName);
  if (const std::string* classes = attributes.Find(Name::HTML_CLASS)) ApplyClasses(*classes, properties);
  if (const std::string* styles = attributes.Find(Name::HTML_STYLE)) ApplyStyles(*styles, properties);
  if (const std::string* target = attributes.Find(Name::HTML_HREF)) properties[Name::HTML_HREF] = *target;
  return properties;
}

std::string RichProperties::WrapForVgui(std::string text, const TextMap& properties, int depth) {
  KQ_PATCHABLE(std::string, text, properties, depth);
  // With size before b in the map, the size tag lands inside the b tag.
  for (const auto& [key, value] : properties) {
    if (key == Name::HTML_HREF) {
      text = fmt::format("<a href=\"{}\"><color=blue>{}</color></a>", value, text);
    } else if (key == Name::HTML_TAG_P && depth == 1) {
      // Only a paragraph directly below the root, at depth 1, gets this fixed line break; at
      // another depth WrapCommon inserts the property's value instead.
      text.insert(0, "\n");
    } else if (!AlignmentOf(key).empty()) {
      // Tested before WrapCommon, which would refuse the key and cause an error. Here the
      // alignment is dropped with a warning and the text stays as it is.
      Log::Warning("VGUI不支持富文本对齐标签,可以使用多Text来实现对齐");
    } else if (!WrapCommon(text, key, value)) {
      Log::Error("Not support vgui tag name [{}]", key);
    }
  }
  return text;
}

std::string RichProperties::WrapForTextPro(std::string text, const TextMap& properties) {
  KQ_PATCHABLE(std::string, text, properties);
  for (const auto& [key, value] : properties) {
    if (key == Name::HTML_HREF) {
      // Blue encloses the underline and the link, and any colour the element set itself is already
      // inside the text at this point.
      text = fmt::format("<color=blue><u><link={}>{}</link></u></color>", value, text);
    } else if (const std::string_view alignment = AlignmentOf(key); !alignment.empty()) {
      text = fmt::format("<{0}={1}>{2}</{0}>", Name::TEXT_PRO_RICH_TEXT_TAG_ALIGN, alignment, text);
    } else if (!WrapCommon(text, key, value)) {
      Log::Error("Not support vexa tag name [{}]", key);
    }
  }
  return text;
}

}  // namespace kq::Html2VexaRich
