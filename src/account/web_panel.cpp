/*
 * Shows a web page in a panel over the game, or hands the address to the in-app browser on older
 * Android. The first use of `inst` builds the panel from a prefab, and Init picks the mode,
 * subscribes to page events and sets up the canvas. Open then loads the page, and page starts and
 * closing reach the two stored handlers. Close forgets the shared panel, so the next `inst` builds
 * another one, whose title, headers and handlers have to be set again.
 */
#include "account/web_panel.h"

#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/android_bridge.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/text/text.h"
#include "engine/ui/web/web_view.h"

namespace kq {
namespace {

// Inclusive: level 20 still gets the in-app browser, and level 21 is the first with the embedded
// view.
constexpr int kLastLevelWithoutWebView = 20;
constexpr int kSortingOrder = 201;

}  // namespace

Ref<KQWebViewInterface> KQWebViewInterface::inst() {
  KQ_PATCHABLE(Ref<KQWebViewInterface>);
  if (!_inst) {
    _inst = InstantiateBuiltin("KQPrefabs/KQWebView")->GetComponentInChildren<KQWebViewInterface>();
    _inst->Init();
  }
  return _inst;
}

void KQWebViewInterface::Init() {
  KQ_PATCHABLE(void, this);
  // Decided once for each panel. Open, SetHeaderField and Close all branch on it, and
  // `_embeddedWebView` stays null when it is false.
  _useEmbeddedWebView = KQUtils::AndroidApiLevel() > kLastLevelWithoutWebView;
  if (_useEmbeddedWebView) {
    _embeddedWebView = Instantiate(*EmbeddedWebViewTemplate, GetTransform())->GetComponent<WebView>();
    _embeddedWebView->referenceRect = GetTransform().Find("content").As<RectTransform>();
    _embeddedWebView->FitFrame();
    _embeddedWebView->onPageStarted.Add(this, &KQWebViewInterface::OnPageStarted);
  } else {
    InAppBrowser& browser = InAppBrowser::Current();
    browser.onPageStarted.Add(this, &KQWebViewInterface::OnPageStarted);
    // Ties the panel to the browser: when the player closes the browser, the panel goes too and
    // the closed handler runs.
    browser.onClosed.Add(this, &KQWebViewInterface::Close);
  }
  SetUpCanvas();
  SetTitle("");
}

void KQWebViewInterface::SetUpCanvas() {
  KQ_PATCHABLE(void, this);
  Canvas& own = *canvas->Object().GetComponent<Canvas>();
  const Ref<SceneObject> camera = Scenes::FindWithTag("UICamera");
  // A scene without an object tagged "UICamera" gives the canvas a null camera.
  own.SetCamera(camera ? camera->GetComponent<Camera>() : nullptr);
  const Ref<SceneObject> game = Scenes::Find("Canvas");
  // Takes over the plane distance of the game's own canvas. If no object named "Canvas" exists, or
  // it has no Canvas component, the prefab's distance is kept.
  if (const Ref<Canvas> other = game ? game->GetComponent<Canvas>() : nullptr)
    own.SetPlaneDistance(other->PlaneDistance());
  own.SetSortingLayer("Top");
  own.SetSortingOrder(kSortingOrder);
}

bool KQWebViewInterface::OpenApplicationUrl(const std::string& appUrl, bool useInvisibleWebView) {
  KQ_PATCHABLE(bool, appUrl, useInvisibleWebView);
  Log::Info("open app url:{}", appUrl);
  // The Java class is looked up on the first call only, and the static member keeps it for later
  // calls, whichever panel is open.
  if (!_jcOpenApp) _jcOpenApp = AndroidBridge::Current().OpenClass("com.drelm.kqsdkopenapp.KQSDKOpenApp");
  return _jcOpenApp->Call("openApp", {appUrl}).To<bool>();
}

bool KQWebViewInterface::useEmbeddedWebView() const {
  KQ_PATCHABLE(bool, this);
  return _useEmbeddedWebView;
}

Ref<KQWebViewInterface> KQWebViewInterface::Open(const std::string& url, float w, float h) {
  KQ_PATCHABLE(Ref<KQWebViewInterface>, this, url, w, h);
  if (_useEmbeddedWebView) {
    _embeddedWebView->Load(url);
    _embeddedWebView->verbose = true;
    // Both sizes must be given: Open(url, 800, -1) changes nothing, not even the width. The in-app
    // browser ignores them altogether.
    if (w >= 0 && h >= 0) panel->SetSizeDelta({w, h});
  } else {
    InAppBrowser::Current().Open(url);
  }
  GetTransform().SetSiblingIndex(-1);
  // Returns the panel itself, so a call to it can follow directly.
  return this;
}

void KQWebViewInterface::SetTitle(const std::string& text) {
  KQ_PATCHABLE(void, this, text);
  Title->SetText(text);
}

void KQWebViewInterface::SetHeaderField(const std::string& key, const std::string& value) {
  KQ_PATCHABLE(void, this, key, value);
  // The value is often a credential.
  Log::Info("SetHeaderField: {} # ***", key);
  // Headers work only with the embedded view. In browser mode the call is logged as an error and
  // the header is dropped, so a page that depends on one should check `useEmbeddedWebView` first.
  if (!_useEmbeddedWebView) return Log::Error("can not call SetHeaderField");
  _embeddedWebView->SetHeader(key, value);
}

void KQWebViewInterface::Close() {
  KQ_PATCHABLE(void, this);
  // Taken first, since closing the browser leads back here.
  const Ref<KQWebViewInterface> open = std::exchange(_inst, nullptr);
  // A null here means the panel is already closing or closed. That is what happens when the
  // browser's closed event leads back in, so the panel is destroyed and the handler run only once.
  if (!open) return;
  if (_useEmbeddedWebView) {
    _embeddedWebView->Stop();
  } else {
    InAppBrowser::Current().Close();
  }
  Destroy(open->canvas->Object());
  // Runs last, when `_inst` is already null, so a handler that asks for `inst` gets a new panel
  // and not the one being destroyed.
  _onKQWebViewClosed();
}

void KQWebViewInterface::OnClickClose() {
  KQ_PATCHABLE(void, this);
  Close();
}

void KQWebViewInterface::OnKQWebViewPageStarted(Action<const std::string&> del) {
  KQ_PATCHABLE(void, this, del);
  _onKQWebViewPageStarted = std::move(del);
}

void KQWebViewInterface::OnKQWebViewClosed(Action<> del) {
  KQ_PATCHABLE(void, this, del);
  _onKQWebViewClosed = std::move(del);
}

void KQWebViewInterface::OnPageStarted(const std::string& url) {
  KQ_PATCHABLE(void, this, url);
  Log::Info("KQWebViewInterface: 跳转到页面：{}\n解码后：{}", url, UnescapeUrl(url));
  _onKQWebViewPageStarted(url);
}

void KQWebViewInterface::OnRectChanged() {
  KQ_PATCHABLE(void, this);
  // There is no embedded view before Init has made one, nor at all in browser mode.
  if (_embeddedWebView) _embeddedWebView->FitFrame();
}

KQ_DESCRIBE(KQWebViewInterface) {
  type.Base<Component>();
  type.Field("canvas", &KQWebViewInterface::canvas);
  type.Field("panel", &KQWebViewInterface::panel);
  type.Field("topBar", &KQWebViewInterface::topBar);
  type.Field("Title", &KQWebViewInterface::Title);
  type.Field("EmbeddedWebViewTemplate", &KQWebViewInterface::EmbeddedWebViewTemplate);
  type.Property("inst", &KQWebViewInterface::inst);
  type.Property("useEmbeddedWebView", &KQWebViewInterface::useEmbeddedWebView);
  // These defaults repeat the ones in the header and must be changed together with them. Both are
  // negative, which leaves the size alone.
  type.Method("Open", &KQWebViewInterface::Open, {"url", {"w", -1.0f}, {"h", -1.0f}});
  type.Method("OpenApplicationUrl", &KQWebViewInterface::OpenApplicationUrl,
              {"appUrl", "useInvisibleWebView"});
  type.Method("SetTitle", &KQWebViewInterface::SetTitle, {"text"});
  type.Method("SetHeaderField", &KQWebViewInterface::SetHeaderField, {"key", "value"});
  type.Method("Close", &KQWebViewInterface::Close);
  type.Method("OnClickClose", &KQWebViewInterface::OnClickClose);
  type.Method("OnKQWebViewPageStarted", &KQWebViewInterface::OnKQWebViewPageStarted, {"del"});
  type.Method("OnKQWebViewClosed", &KQWebViewInterface::OnKQWebViewClosed, {"del"});
  type.Method("OnPageStarted", &KQWebViewInterface::OnPageStarted, {"url"});
}

}  // namespace kq
