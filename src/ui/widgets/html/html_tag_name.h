/*
 * Holds the strings that the conversion compares with its HTML input and those that it writes into
 * rich text. Some serve on both sides, or as keys of the property maps in between, so a changed
 * value can affect reading and writing at once.
 */
#pragma once

#include <string_view>

namespace kq::Html2VexaRich {

/// The vocabulary of the web editor's HTML and of the rich text that is made of it.
struct HtmlTagName {
  // Element names are compared letter for letter with these, so they stay in lower case and
  // without angle brackets.
  static constexpr std::string_view HTML_TAG_A = "a";
  static constexpr std::string_view HTML_TAG_P = "p";
  static constexpr std::string_view HTML_TAG_EM = "em";
  // Also the key of the property that carries the line break.
  static constexpr std::string_view HTML_TAG_BR = "br";
  static constexpr std::string_view HTML_TAG_STRONG = "strong";
  static constexpr std::string_view HTML_TAG_SPAN = "span";
  static constexpr std::string_view HTML_TAG_H1 = "h1";
  static constexpr std::string_view HTML_TAG_H2 = "h2";
  static constexpr std::string_view HTML_TAG_H3 = "h3";
  static constexpr std::string_view HTML_TAG_H4 = "h4";
  static constexpr std::string_view HTML_TAG_H5 = "h5";
  static constexpr std::string_view HTML_TAG_H6 = "h6";

  static constexpr std::string_view HTML_STYLE = "style";
  static constexpr std::string_view HTML_CLASS = "class";
  static constexpr std::string_view HTML_HREF = "href";
  static constexpr std::string_view HTML_TAG_DECORATION = "text-decoration";

  // The alignment classes double as property keys. The word after the last hyphen becomes the
  // value of the align tag, so "ql-align-center" gives "center".
  static constexpr std::string_view HTML_CLASS_ALIGN_LEFT = "ql-align-left";
  static constexpr std::string_view HTML_CLASS_ALIGN_CENTER = "ql-align-center";
  static constexpr std::string_view HTML_CLASS_ALIGN_RIGHT = "ql-align-right";
  static constexpr std::string_view HTML_CLASS_SIZE_SMALL = "ql-size-small";
  static constexpr std::string_view HTML_CLASS_LARGE_NAME = "ql-size-large";
  static constexpr std::string_view HTML_CLASS_HUGE_NAME = "ql-size-huge";

  static constexpr std::string_view VEXA_RICH_TEXT_TAG_B = "b";
  static constexpr std::string_view VEXA_RICH_TEXT_TAG_I = "i";
  // Matched against style names as well as written as a tag.
  static constexpr std::string_view VEXA_RICH_TEXT_TAG_COLOR = "color";
  static constexpr std::string_view VEXA_RICH_TEXT_TAG_UNDERLINE = "u";
  static constexpr std::string_view VEXA_RICH_TEXT_TAG_DELETE = "s";
  static constexpr std::string_view VEXA_RICH_TEXT_TAG_SIZE = "size";
  static constexpr std::string_view TEXT_PRO_RICH_TEXT_TAG_ALIGN = "align";

  // Sizes are text because they are pasted unchanged into the size tag. Equal ones, such as H6 and
  // the small class at 16, are independent constants.
  static constexpr std::string_view htmlSizeH1 = "50";
  static constexpr std::string_view htmlSizeH2 = "40";
  static constexpr std::string_view htmlSizeH3 = "30";
  static constexpr std::string_view htmlSizeH4 = "24";
  static constexpr std::string_view htmlSizeH5 = "20";
  static constexpr std::string_view htmlSizeH6 = "16";
  static constexpr std::string_view htmlSizeQlSizeSmall = "16";
  static constexpr std::string_view htmlSizeQlSizeLarge = "20";
  static constexpr std::string_view htmlSizeQlSizeHuge = "22";
};

}  // namespace kq::Html2VexaRich
