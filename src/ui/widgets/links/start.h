#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/text/distance_field_text.h"
#include "ui/widgets/links/link_texts.h"

namespace kq {

/// The demo of the scene "HtmlDemo": converts the built-in asset "Text" and shows it in either kind of text.
class Start : public Component {
 public:
  /// Copied once for each paragraph. Its parent is the view of the plain texts.
  Ref<LinkText4VGUI> paragraph;
  Ref<DistanceFieldText> page;
  Ref<Button> showParagraphs;
  Ref<Button> showPage;

 private:
  void OnWake() override;
  void ShowPage(bool shown);
};

}  // namespace kq
