#pragma once

#include "core/kq.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/text/text.h"

namespace kq {

/// One link of a text.
struct HyperlinkInfo {
  /// The first and the last vertex of its characters.
  int startIndex = 0;
  int endIndex = 0;
  /// Its id or target, as it was written.
  std::string name;
  /// One for each line that it covers, in the text's own space.
  std::vector<Rect> boxes;
};

using HrefInfo_ = HyperlinkInfo;

/// What the three link texts share: the markup stays in the text, is left out of what shows, and a click on
/// a link's characters reaches OnLink.
class LinkedText : public Text, public ClickHandler {
 public:
  static constexpr int perCharVerCount = 4;

  void SetText(const std::string& text) override;
  const std::string& ShownText() const override;
  void OnClick(const PointerEventPtr& event) override;

  /// In the order of the text. They have their boxes once the mesh has been built.
  std::vector<HyperlinkInfo> m_HrefInfos;

 protected:
  /// `<open` name `>` inner text `close`. What shows is the inner text between `before` and `after`.
  struct LinkMarkup {
    std::string_view open;
    std::string_view close;
    std::string_view before;
    std::string_view after;
  };

  LinkedText() = default;

  /// Returns what shows of the text, and makes m_HrefInfos its links, counting every character of that.
  std::string ExtractLinks(std::string_view text, const LinkMarkup& markup);

  /// Like ExtractLinks, with the class's own markup.
  virtual std::string Digest(const std::string& text) = 0;
  virtual void OnLink(const std::string& name) = 0;

  void FillMesh(MeshBuilder& mesh) override;

 private:
  std::string m_OutputText;
};

}  // namespace kq
