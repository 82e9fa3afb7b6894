#pragma once

#include "ui/widgets/links/linked_text.h"

namespace kq {

/// Makes `<link=id>text</link>` call a callback. Set the callback first: a text that is built without one
/// loses its markup for good.
class TextLink : public LinkedText {
 public:
  void Set_TextLinkFuncCB(Action<const std::string&> linkFunc_Cb);

  /// The parent's rectangle, or this one's when there is no parent.
  Ref<RectTransform> Rect_Parent();
  /// Lays that out again once the frame is over.
  Routine RefrehLayout();

  /// Both give the text without its link markup, and forget the links.
  std::string GetOutputText_Init(const std::string& outputText);
  std::string GetOutputText_Nomal(const std::string& outputText);
  /// Finds the links for a mesh of that many vertices. White space and tags count only if it has quads for
  /// them.
  void GetOutputText(const std::string& outputText, int currentVertCount);

 private:
  static constexpr LinkMarkup kMarkup{"<link=", "</link>"};

  std::string Digest(const std::string& text) override;
  void OnLink(const std::string& name) override;
  void FillMesh(MeshBuilder& mesh) override;

  bool bool_IsLink = false;
  Action<const std::string&> linkFunc_Cb;
  Ref<RectTransform> rect_Parent;
};

/// Makes `<a href=target>text</a>` open its target in the browser.
class LinkText4VGUI : public LinkedText {
 public:
  /// Finds the links, and returns the text to show.
  std::string GetOutputText(const std::string& outputText);

 private:
  std::string Digest(const std::string& text) override;
  void OnLink(const std::string& name) override;
};

/// Shows `<a href=target>text</a>` in blue, and raises an event with the target of one that is clicked.
class HyperlinkText : public LinkedText {
 public:
  struct HrefClickEvent : Event<const std::string&> {};

  std::shared_ptr<HrefClickEvent> onHrefClick() const;
  void set_onHrefClick(std::shared_ptr<HrefClickEvent> value);
  /// The text, with its markup.
  std::string GetHyperlinkInfo() const;
  /// Finds the links, and returns the text to show.
  std::string GetOutputText(const std::string& outputText);
  /// Logs a click. It listens while the component runs.
  void OnHyperlinkTextInfo(const std::string& info);

 private:
  std::string Digest(const std::string& text) override;
  void OnLink(const std::string& name) override;
  void OnEnable() override;
  void OnDisable() override;

  std::shared_ptr<HrefClickEvent> m_OnHrefClick = std::make_shared<HrefClickEvent>();
  Subscription _logging;
};

/// Opens the id of a clicked link of the DistanceFieldText on its object as an address.
class LinkOpener : public Component, public ClickHandler {
 public:
  void OnClick(const PointerEventPtr& event) override;
};

}  // namespace kq
