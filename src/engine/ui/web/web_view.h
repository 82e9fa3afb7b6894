#pragma once

#include "engine/platform/web_page.h"
#include "engine/ui/ui_component.h"

namespace vexa {

class Text;

/// Shows the words of a web page in a label. See WebPage for what it does not do.
class WebView final : public UiComponent {
 public:
  WebView();

  void SetHeader(const std::string& name, const std::string& value) { _page.SetHeader(name, value); }
  void Load(const std::string& url) { _page.Load(url); }
  void Stop() { _page.Stop(); }
  bool IsLoading() const { return _page.IsLoading(); }

  /// Covers `referenceRect`, which is a sibling.
  void FitFrame();

  Ref<RectTransform> referenceRect;
  Ref<Text> label;
  /// Whether the end of each load is logged.
  bool verbose = false;
  /// In the frame loop, for each page and each redirect.
  Event<const std::string&> onPageStarted;

 private:
  void OnFrame() override { _page.Advance(); }
  void ShowPage();

  WebPage _page;
};

/// A web view that fills the screen, with the page's address and a button to close it.
class InAppBrowser final : public Component {
 public:
  /// Made on first use, and kept across scene loads.
  static InAppBrowser& Current();

  void Open(const std::string& url);
  bool IsOpen() const { return window->ActiveSelf(); }
  /// Does nothing unless it is open.
  void Close();

  Ref<SceneObject> window;
  Ref<WebView> view;
  Ref<Text> address;
  Event<const std::string&> onPageStarted;
  Event<> onClosed;

 private:
  void OnWake() override;
};

}  // namespace vexa
