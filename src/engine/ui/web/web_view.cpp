/*
 * Shows a page's text in a label and wraps that view in a browser window. WebView advances its
 * WebPage each frame, passes on the start of each page and fills the label when one has finished.
 * InAppBrowser opens and closes the window around such a view, mirrors the address and raises
 * events of its own.
 */
#include "engine/ui/web/web_view.h"

#include "engine/assets/asset_source.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text/text.h"

namespace vexa {

WebView::WebView() {
  _page.started.Add([this](const std::string& url) { onPageStarted.RaiseGuarded(url); });
  _page.finished.Add([this] { ShowPage(); });
}

void WebView::ShowPage() {
  // Laying out a text without end would stall the frame.
  constexpr std::size_t kLongestText = 20000;
  if (verbose) Log::Info("web view: loaded {} bytes of text", _page.Text().size());
  label->SetText(utf16::Prefix(_page.Text(), kLongestText));
  // The scroll view is optional. Resetting it keeps a new page from opening where the last one was
  // left.
  if (const Ref<ScrollView> scroll = Object().GetComponent<ScrollView>())
    scroll->SetNormalizedPosition({0, 1});
}

// Anchors are shares of the parent's rectangle, so copying them with the offsets matches only a
// rectangle under the same parent.
void WebView::FitFrame() {
  if (!referenceRect) return;
  RectTransform& frame = GetRectTransform();
  frame.SetAnchorMin(referenceRect->AnchorMin());
  frame.SetAnchorMax(referenceRect->AnchorMax());
  frame.SetOffsets(referenceRect->OffsetMin(), referenceRect->OffsetMax());
}

VEXA_DESCRIBE(WebView) {
  type.Base<UiComponent>();
  type.Field("referenceRect", &WebView::referenceRect);
  type.Field("label", &WebView::label);
  type.Field("verbose", &WebView::verbose);
  type.Property("isLoading", &WebView::IsLoading);
  type.Event("onPageStarted", &WebView::onPageStarted);
  type.Method("SetHeader", &WebView::SetHeader, {"name", "value"});
  type.Method("Load", &WebView::Load, {"url"});
  type.Method("Stop", &WebView::Stop);
  type.Method("FitFrame", &WebView::FitFrame);
}

InAppBrowser& InAppBrowser::Current() {
  static Ref<InAppBrowser> browser;
  // The reference turns empty if the browser is destroyed, and the next call then makes another.
  if (!browser) {
    browser =
        Instantiate(*BuiltinResources().Load<SceneObject>("Web/InAppBrowser"))->GetComponent<InAppBrowser>();
    browser->Object().KeepAcrossLoads();
  }
  return *browser;
}

void InAppBrowser::OnWake() {
  view->onPageStarted.Add(this, [this](const std::string& url) {
    // The address is set first, so listeners already find the new one in the label.
    address->SetText(url);
    onPageStarted.RaiseGuarded(url);
  });
}

void InAppBrowser::Open(const std::string& url) {
  window->SetActive(true);
  // Clears the last page's words, which would otherwise stay until the new page has finished.
  view->label->SetText("");
  view->Load(url);
}

void InAppBrowser::Close() {
  if (!IsOpen()) return;
  view->Stop();
  window->SetActive(false);
  // Raised last, so a listener sees the browser closed and may open it again.
  onClosed.RaiseGuarded();
}

VEXA_DESCRIBE(InAppBrowser) {
  type.Base<Component>();
  type.Field("window", &InAppBrowser::window);
  type.Field("view", &InAppBrowser::view);
  type.Field("address", &InAppBrowser::address);
  // Reading this makes the browser if there is none.
  type.Property("current", &InAppBrowser::Current);
  type.Property("isOpen", &InAppBrowser::IsOpen);
  type.Event("onPageStarted", &InAppBrowser::onPageStarted);
  type.Event("onClosed", &InAppBrowser::onClosed);
  type.Method("Open", &InAppBrowser::Open, {"url"});
  type.Method("Close", &InAppBrowser::Close);
}

}  // namespace vexa
