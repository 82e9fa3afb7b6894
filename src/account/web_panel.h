#pragma once

#include "account/ui_parts.h"
#include "engine/scene/rect_transform.h"

namespace vexa {
class AndroidObject;
class WebView;
}  // namespace vexa

namespace kq {

/// A panel that shows a web page over the game. There is one at a time. Before Android API level 21 the page
/// opens in the in-app browser instead, and the panel only passes its events on.
class KQWebViewInterface final : public Component {
 public:
  /// Makes a panel when none is open.
  static Ref<KQWebViewInterface> inst();
  /// Asks Android to open another application, and tells whether it did.
  static bool OpenApplicationUrl(const std::string& appUrl, bool useInvisibleWebView);

  bool useEmbeddedWebView() const;
  /// A negative width or height leaves the frame's size alone.
  Ref<KQWebViewInterface> Open(const std::string& url, float w = -1, float h = -1);
  void SetTitle(const std::string& text);
  /// For the pages that are opened afterwards.
  void SetHeaderField(const std::string& key, const std::string& value);
  void Close();
  void OnClickClose();

  /// Each replaces the one before. A redirect starts a page too.
  void OnKQWebViewPageStarted(Action<const std::string&> del);
  void OnKQWebViewClosed(Action<> del);
  void OnPageStarted(const std::string& url);

  Ref<RectTransform> canvas;
  Ref<RectTransform> panel;
  Ref<RectTransform> topBar;
  Ref<Text> Title;
  Ref<SceneObject> EmbeddedWebViewTemplate;

 private:
  void Init();
  void SetUpCanvas();
  void OnRectChanged() override;

  static inline std::shared_ptr<AndroidObject> _jcOpenApp;
  static inline Ref<KQWebViewInterface> _inst;
  Action<const std::string&> _onKQWebViewPageStarted;
  Action<> _onKQWebViewClosed;
  bool _useEmbeddedWebView = true;
  Ref<WebView> _embeddedWebView;
};

}  // namespace kq
