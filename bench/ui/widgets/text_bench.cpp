/*
 * Checks how HTML conversion grows with its input, and that animated text neither allocates nor
 * lays itself out again in a frame. The conversion goals time the same markup at two sizes. The
 * MagicText goals share JumpingText, which builds a text and steps it a few frames before anything
 * is counted.
 */
#include "engine/ui/canvas/canvas.h"
#include "support/goal.h"
#include "ui/widgets/html/html_machine.h"
#include "ui/widgets/text_effects/magic_text.h"

namespace kq {
namespace {

using namespace bench;

// Appends whole pieces, so the result may overshoot: a piece of 20 bytes fills 500 exactly, but
// 510 gives 520. The piece must not be empty, or the loop would not end.
std::string Filled(std::string_view piece, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += piece;
  return text;
}

// Cost that grows in line with size gives a ratio near 10, which a limit of 12 allows; quadratic
// cost would give about 100.
double TenTimesTheHtml(std::string_view piece) {
  const auto converting = [&](std::size_t bytes) {
    // The capture builds the HTML when the closure is made, so filling it is not timed.
    return [html = Filled(piece, bytes)] {
      const auto root = Html2VexaRich::Html2VexaRichMgr::CreateHtmlRootNode(html);
      benchmark::DoNotOptimize(root->ToPropNode()->ToVexaRichNode()->ToTextProRichText());
    };
  };
  return Ratio(converting(1000000), converting(100000));
}

const Goal html("Converting 1 MB of HTML against 100 KB", 12, [] {
  return TenTimesTheHtml(
      R"(<p>Some <strong>bold</strong> 文字 and <span style="color: #f80;">more</span></p>)");
});

// Inside an attribute, where the converter has no reason to log them.
const Goal heads("The same with head sections that never close", 12,
                 [] { return TenTimesTheHtml(R"(<p title="<head>">Some words of a paragraph</p>)"); });

/// 500 characters that jump for as long as anyone measures.
Ref<Text> JumpingText() {
  const Ref<SceneObject> canvas = SceneObject::Create();
  canvas->AddComponent<Canvas>();
  Ref<Text> text = SceneObject::Create("", canvas->GetTransform())->AddComponent<Text>();
  text->GetRectTransform().SetSize({1000, 600});
  const Ref<MagicText> magic = text->Object().AddComponent<MagicText>();
  magic->enableAnim = magic->stage_2 = true;
  magic->type_2 = MagicText::Type::Jump;
  magic->animCurve_2 = Curve::Linear(0, 0, 1, 1);
  magic->Refresh(Filled("<b>Jump</b> around! ", 500));
  for (int frame = 0; frame < 5; ++frame) StepFrame();
  return text;
}

const Goal allocations("Allocations in a frame of MagicText on 500 characters", 0, [] {
  const Ref<Text> text = JumpingText();
  const std::uint32_t before = text->MeshVersion();
  const double count = AllocationsOf(StepFrame);
  // Without a new mesh, a count of zero could just mean that the frame animated nothing.
  VEXA_ASSERT(text->MeshVersion() > before);
  return count;
});

// The difference in the generator's version is the figure: 7 before and 7 after meets the goal, 7
// and 8 misses it.
const Goal layouts("Times that such a frame lays the text out", 0, [] {
  const Ref<Text> text = JumpingText();
  const std::uint64_t before = text->Generator().Version();
  StepFrame();
  return static_cast<double>(text->Generator().Version() - before);
});

}  // namespace
}  // namespace kq
