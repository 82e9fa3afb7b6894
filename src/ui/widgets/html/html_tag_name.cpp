/*
 * Registers the string constants of HtmlTagName with the engine's type registry, under the scope
 * name Html2VexaRich. Code that finds types by name through the registry then sees the same values
 * as the C++ code that uses the struct directly. Nothing is computed or stored here.
 */
#include "ui/widgets/html/html_tag_name.h"

#include "engine/base/registry/describe.h"

namespace kq::Html2VexaRich {

// Each text is typed by hand beside the member it stands for. The compiler checks the member
// pointer but not the text, so a renamed constant needs both changed, and a new constant stays
// unknown to the registry until it gets a line here.
VEXA_DESCRIBE_IN("Html2VexaRich", HtmlTagName) {
  type.Property("HTML_TAG_A", &HtmlTagName::HTML_TAG_A);
  type.Property("HTML_TAG_P", &HtmlTagName::HTML_TAG_P);
  type.Property("HTML_TAG_EM", &HtmlTagName::HTML_TAG_EM);
  type.Property("HTML_TAG_BR", &HtmlTagName::HTML_TAG_BR);
  type.Property("HTML_TAG_STRONG", &HtmlTagName::HTML_TAG_STRONG);
  type.Property("HTML_TAG_SPAN", &HtmlTagName::HTML_TAG_SPAN);
  type.Property("HTML_TAG_H1", &HtmlTagName::HTML_TAG_H1);
  type.Property("HTML_TAG_H2", &HtmlTagName::HTML_TAG_H2);
  type.Property("HTML_TAG_H3", &HtmlTagName::HTML_TAG_H3);
  type.Property("HTML_TAG_H4", &HtmlTagName::HTML_TAG_H4);
  type.Property("HTML_TAG_H5", &HtmlTagName::HTML_TAG_H5);
  type.Property("HTML_TAG_H6", &HtmlTagName::HTML_TAG_H6);
  type.Property("HTML_STYLE", &HtmlTagName::HTML_STYLE);
  type.Property("HTML_CLASS", &HtmlTagName::HTML_CLASS);
  type.Property("HTML_HREF", &HtmlTagName::HTML_HREF);
  // Despite its name this is no element: its value is matched against the names inside a style
  // attribute.
  type.Property("HTML_TAG_DECORATION", &HtmlTagName::HTML_TAG_DECORATION);
  type.Property("HTML_CLASS_ALIGN_LEFT", &HtmlTagName::HTML_CLASS_ALIGN_LEFT);
  type.Property("HTML_CLASS_ALIGN_CENTER", &HtmlTagName::HTML_CLASS_ALIGN_CENTER);
  type.Property("HTML_CLASS_ALIGN_RIGHT", &HtmlTagName::HTML_CLASS_ALIGN_RIGHT);
  type.Property("HTML_CLASS_SIZE_SMALL", &HtmlTagName::HTML_CLASS_SIZE_SMALL);
  type.Property("HTML_CLASS_LARGE_NAME", &HtmlTagName::HTML_CLASS_LARGE_NAME);
  type.Property("HTML_CLASS_HUGE_NAME", &HtmlTagName::HTML_CLASS_HUGE_NAME);
  type.Property("VEXA_RICH_TEXT_TAG_B", &HtmlTagName::VEXA_RICH_TEXT_TAG_B);
  type.Property("VEXA_RICH_TEXT_TAG_I", &HtmlTagName::VEXA_RICH_TEXT_TAG_I);
  type.Property("VEXA_RICH_TEXT_TAG_COLOR", &HtmlTagName::VEXA_RICH_TEXT_TAG_COLOR);
  type.Property("VEXA_RICH_TEXT_TAG_UNDERLINE", &HtmlTagName::VEXA_RICH_TEXT_TAG_UNDERLINE);
  type.Property("VEXA_RICH_TEXT_TAG_DELETE", &HtmlTagName::VEXA_RICH_TEXT_TAG_DELETE);
  type.Property("VEXA_RICH_TEXT_TAG_SIZE", &HtmlTagName::VEXA_RICH_TEXT_TAG_SIZE);
  type.Property("TEXT_PRO_RICH_TEXT_TAG_ALIGN", &HtmlTagName::TEXT_PRO_RICH_TEXT_TAG_ALIGN);
  // The sizes are registered as text, like the other constants, so a reader that wants to
  // calculate with one has to parse it first.
  type.Property("htmlSizeH1", &HtmlTagName::htmlSizeH1);
  type.Property("htmlSizeH2", &HtmlTagName::htmlSizeH2);
  type.Property("htmlSizeH3", &HtmlTagName::htmlSizeH3);
  type.Property("htmlSizeH4", &HtmlTagName::htmlSizeH4);
  type.Property("htmlSizeH5", &HtmlTagName::htmlSizeH5);
  type.Property("htmlSizeH6", &HtmlTagName::htmlSizeH6);
  type.Property("htmlSizeQlSizeSmall", &HtmlTagName::htmlSizeQlSizeSmall);
  type.Property("htmlSizeQlSizeLarge", &HtmlTagName::htmlSizeQlSizeLarge);
  type.Property("htmlSizeQlSizeHuge", &HtmlTagName::htmlSizeQlSizeHuge);
}

}  // namespace kq::Html2VexaRich
