/*
 * Turns an HTML asset into a tree of nodes and shows it in two views. One text gets the whole
 * tree, and each child of the root gets its own copy of a template text. OnWake builds both views
 * before it connects the buttons, which then only switch between them through ShowPage.
 */
#include "ui/widgets/links/start.h"

#include "engine/assets/asset_source.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "ui/widgets/html/html_machine.h"
#include "ui/widgets/html/html_tag_name.h"

namespace kq {
namespace {

using namespace Html2VexaRich;

void AddParagraph(const Text& original, const HtmlNode& node) {
  // The copy goes under the template's parent, so that ShowPage reaches it by switching that
  // parent.
  const Ref<SceneObject> copy = Instantiate(original.Object(), original.GetTransform().Parent());
  Text& text = *copy->GetComponent<Text>();
  text.SetText(node.ToVguiRichText());
  // Makes the copy visible even if the template itself is switched off.
  copy->SetActive(true);
  const std::pair<std::string_view, Alignment> alignments[] = {
      {HtmlTagName::HTML_CLASS_ALIGN_LEFT, Alignment::MiddleLeft},
      {HtmlTagName::HTML_CLASS_ALIGN_RIGHT, Alignment::MiddleRight},
      {HtmlTagName::HTML_CLASS_ALIGN_CENTER, Alignment::MiddleCenter},
  };
  // The first key that the node has decides, in the order left, right, centre. With none of them
  // the copy keeps the template's alignment.
  for (const auto& [key, alignment] : alignments) {
    if (node.GetProp()->Contains(key)) return text.SetAlignment(alignment);
  }
}

}  // namespace

void Start::OnWake() {
  KQ_PATCHABLE(void, this);
  const Ref<TextAsset> html = BuiltinResources().Load<TextAsset>("Text");
  const std::shared_ptr<HtmlNode> root =
      Html2VexaRichMgr::CreateHtmlRootNode(html->Text())->ToPropNode()->ToVexaRichNode();
  page->SetAlignment(Alignment::MiddleLeft);
  page->SetAlignByGlyphs(true);
  page->SetText(root->ToTextProRichText());
  const Live<HtmlNodes> paragraphs = root->GetChilds();
  for (const std::shared_ptr<HtmlNode>& node : *paragraphs) AddParagraph(*paragraph, *node);

  ShowPage(true);
  showParagraphs->onClick.Add(this, [this] { ShowPage(false); });
  showPage->onClick.Add(this, [this] { ShowPage(true); });
  Log::Info("根节点：{0}", root->ToString());
}

void Start::ShowPage(bool shown) {
  KQ_PATCHABLE(void, this, shown);
  // Switches the parent and not the template, which would leave the copies showing. The two views
  // always get opposite states.
  paragraph->GetTransform().Parent()->Object().SetActive(!shown);
  page->Object().SetActive(shown);
}

KQ_DESCRIBE(Start) {
  type.Base<Component>();
  type.Field("paragraph", &Start::paragraph);
  type.Field("page", &Start::page);
  type.Field("showParagraphs", &Start::showParagraphs);
  type.Field("showPage", &Start::showPage);
}

}  // namespace kq
