// The HTML of the web editor, through every pass to rich text, which must then parse as rich text does.
#include "engine/base/utf16.h"
#include "fuzz/rich_text_check.h"
#include "ui/widgets/html/html_machine.h"

KQ_FUZZER(FuzzHtml) {
  using namespace kq;
  using namespace kq::Html2VexaRich;
  std::shared_ptr<HtmlNode> rich;
  try {
    const std::shared_ptr<HtmlNode> raw = Html2VexaRichMgr::CreateHtmlRootNode(AsText(input));
    raw->ToString();
    rich = raw->ToPropNode()->ToVexaRichNode();
  } catch (const ArgumentError&) {
    return;
  }
  for (const std::string& markup : {rich->ToVguiRichText(), rich->ToTextProRichText()}) {
    const std::u16string text = utf16::Decode(markup);
    fuzz::RequireWellFormed(text, ParseRichText(text, Markup::Extended));
  }
}
