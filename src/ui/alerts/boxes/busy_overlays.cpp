/*
 * Overlays that stay up while callers wait, each counted by tokens rather than by a number, so
 * that giving the same token back twice does no harm. AlertLoading and AlertWaitLoading share
 * BusyOverlay: IssueToken shows the object at once, and the frame callback adds the icon when the
 * delay has passed. They differ in hiding, which AlertLoading leaves to its next frame and
 * AlertWaitLoading does inside TryHide. AlertWaitBox stands apart and keeps an ordered list,
 * because each of its tokens carries a text.
 */
#include "ui/alerts/boxes/busy_overlays.h"

#include "core/platform/kq_util_platform.h"
#include "data/language/kq_language_builtin.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "ui/alerts/alert_manager.h"
#include "ui/alerts/boxes/alert_parts.h"

namespace kq {
namespace {

std::string ConnectionTip() {
  return KQLanguageBuiltin::GetLoadedString(KQLanguageBuiltin::connectionTip);
}

}  // namespace

// A new token restarts the delay even when others are held, but an icon that is already visible
// stays.
std::string BusyOverlay::IssueToken() {
  KQ_PATCHABLE(std::string, this);
  std::string token = KQUtils::UUID();
  _tokens.insert(token);
  _tick = KQUtils::Tick();
  Object().SetActive(true);
  return token;
}

// With a delay of 700 and a token issued at tick 1000, the icon stays off at 1699 and comes on at
// 1700. The subtraction is done in 64 bits, so it cannot overflow an int.
bool BusyOverlay::ShowIconIfDue() {
  KQ_PATCHABLE(bool, this);
  if (waitIcon->ActiveSelf() || std::int64_t{KQUtils::Tick()} - _tick < _overTime) return false;
  waitIcon->SetActive(true);
  return true;
}

// The icon is switched off as well, or the next wait would show it at once instead of after the
// delay. Tokens are not touched; that is up to the caller.
void BusyOverlay::Vanish() {
  KQ_PATCHABLE(void, this);
  Object().SetActive(false);
  waitIcon->SetActive(false);
}

void BusyOverlay::SetTip(const std::string& tip) {
  KQ_PATCHABLE(void, this, tip);
  const Ref<Transform> child = GetTransform().Find("TipGO/Tip");
  if (const Ref<Text> label = child ? child->Object().GetComponent<Text>() : nullptr) label->SetText(tip);
}

// Template, size and tip are set up once, when the overlay is made; later calls return the same
// object.
Ref<AlertLoading> AlertLoading::GetInstance() {
  KQ_PATCHABLE(Ref<AlertLoading>);
  if (_instance) return _instance;
  _instance = AlertManager::InstantiateAlert<AlertLoading>("AlertLoading");
  if (!_instance) return nullptr;
  alert::FillParent(_instance->Object());
  _instance->SetTip(ConnectionTip());
  return _instance;
}

std::string AlertLoading::Show() {
  KQ_PATCHABLE(std::string, this);
  std::string token = IssueToken();
  Trace("Show", token);
  return token;
}

// Only gives the token back. OnFrame does the hiding, so a Show before that frame keeps the
// overlay up. An unknown token changes nothing.
void AlertLoading::Hide(const std::string& uuid) {
  KQ_PATCHABLE(void, this, uuid);
  _tokens.erase(uuid);
  Trace("Hide", uuid);
}

// Vanish comes second, so that an icon which falls due in the very frame the last token is gone is
// switched off again.
void AlertLoading::OnFrame() {
  KQ_PATCHABLE(void, this);
  ShowIconIfDue();
  if (_tokens.empty()) Vanish();
}

// Outside the editor this returns before the list of tokens is put together.
void AlertLoading::Trace(std::string_view operation, const std::string& uuid) const {
  KQ_PATCHABLE(void, this, operation, uuid);
  if (!KQUtilPlatform::IsEditor()) return;
  std::string held;
  for (const std::string& token : _tokens) held += token + ";";
  Log::Info("AlertLoading.{}, uuid:{}, held:{}", operation, uuid, held);
}

Ref<AlertWaitLoading> AlertWaitLoading::Instance() {
  KQ_PATCHABLE(Ref<AlertWaitLoading>);
  if (_instance) return _instance;
  _instance = AlertManager::InstantiateAlert<AlertWaitLoading>("AlertWaitLoading");
  if (!_instance) return nullptr;
  _instance->content = _instance->Object();
  alert::FillParent(_instance->Object());
  _instance->SetTip(ConnectionTip());
  // Calls that merely ask about the overlay also create it, so it must start hidden; Show or
  // TryShow makes it visible.
  _instance->Object().SetActive(false);
  return _instance;
}

std::string AlertWaitLoading::Show() {
  KQ_PATCHABLE(std::string, this);
  return IssueToken();
}

// Issues no token and leaves the icon's delay running from the last Show. After a long ForceHide
// the icon can therefore be back at the next frame.
void AlertWaitLoading::TryShow() {
  KQ_PATCHABLE(void, this);
  if (!IsRealHide()) Object().SetActive(true);
}

// With tokens A and B held, giving back A returns false and leaves the overlay as it is; giving
// back B hides it and returns true. An unknown token also returns true if none is held.
bool AlertWaitLoading::TryHide(const std::string& uuid) {
  KQ_PATCHABLE(bool, this, uuid);
  _tokens.erase(uuid);
  if (!IsRealHide()) return false;
  ResetTiming();
  Vanish();
  return true;
}

void AlertWaitLoading::ForceHide() {
  KQ_PATCHABLE(void, this);
  if (IsShowing()) Vanish();
}

// Puts the number in place of "{0}" in the localised tip. The value lasts until the next call or
// until TryHide gives back the last token.
void AlertWaitLoading::RefreshTiming(int time) {
  KQ_PATCHABLE(void, this, time);
  timing = time;
  const std::string tip = KQLanguageBuiltin::GetLoadedString(KQLanguageBuiltin::connectionTipTiming);
  SetTip(text::ReplaceAll(tip, "{0}", std::to_string(timing)));
}

// Static, so it goes by `_instance` and not Instance(), which would create an overlay just to
// reset its tip.
void AlertWaitLoading::ResetTiming() {
  KQ_PATCHABLE(void);
  timing = 0;
  if (_instance) _instance->SetTip(ConnectionTip());
}

bool AlertWaitLoading::IsShowing() const {
  KQ_PATCHABLE(bool, this);
  return Object().ActiveSelf();
}

// Looks at tokens, not at the screen: false after ForceHide while somebody still waits.
bool AlertWaitLoading::IsRealHide() const {
  KQ_PATCHABLE(bool, this);
  return _tokens.empty();
}

void AlertWaitLoading::Destory() {
  KQ_PATCHABLE(void, this);
  // Forgotten at once, or a show later in this frame would go down with it.
  if (_instance) Destroy(std::exchange(_instance, nullptr)->Object());
}

// Raised again each frame, since any alert shown later puts itself in front with the same sorting
// order.
void AlertWaitLoading::OnFrame() {
  KQ_PATCHABLE(void, this);
  alert::BringToFront(Object());
  if (ShowIconIfDue()) alert::FillParent(Object());
}

Ref<AlertWaitBox> AlertWaitBox::GetInstance() {
  KQ_PATCHABLE(Ref<AlertWaitBox>);
  if (_instance) return _instance;
  Log::Info("实例化AlertWaitBox");
  _instance = AlertManager::InstantiateAlert<AlertWaitBox>("AlertWaitBox");
  if (_instance) _instance->Object().SetActive(false);
  return _instance;
}

// The newest text wins at once; older ones stay in the list for Hide to fall back on.
std::string AlertWaitBox::ShowWithText(const std::string& text) {
  KQ_PATCHABLE(std::string, this, text);
  std::string token = KQUtils::UUID();
  Log::Info("call Show AlertWaitBox, uuid:{}, text:{}", token, text);
  _queueWaitUUID.push_back({token, text});
  Object().SetActive(true);
  alert::ShowText(tipsWaitText, text);
  return token;
}

// Tokens may come back in any order. With A "x" and B "y" waiting, hiding A leaves "y" on show,
// while hiding B brings "x" back.
void AlertWaitBox::Hide(const std::string& uuid) {
  KQ_PATCHABLE(void, this, uuid);
  Log::Info("call HideWaitBox, uuid:{}", uuid);
  // AlertManager::ShowWaitBox gives an empty token when there was no box, so there is nothing to
  // take back.
  if (uuid.empty()) return;
  std::erase_if(_queueWaitUUID, [&](const AlertWaitData& wait) { return wait.uuid == uuid; });
  if (_queueWaitUUID.empty()) {
    Log::Info("实际隐藏AlertWaitBox!");
    return Object().SetActive(false);
  }
  std::string remaining;
  for (const AlertWaitData& wait : _queueWaitUUID) remaining += wait.uuid + ":" + wait.showText + ";";
  Log::Info("仍然存在的UUID:{}", remaining);
  alert::ShowText(tipsWaitText, _queueWaitUUID.back().showText);
}

void AlertWaitBox::ForceHide() {
  KQ_PATCHABLE(void, this);
  Log::Info("call ForceHide");
  _queueWaitUUID.clear();
  Object().SetActive(false);
}

// At -5 degrees a step, a full turn takes 72 steps. Normalising each time keeps rounding errors
// from building up in the product.
void AlertWaitBox::OnPhysicsStep() {
  KQ_PATCHABLE(void, this);
  Transform& spinner = rotateImage->GetTransform();
  spinner.SetLocalRotation((spinner.LocalRotation() * Quaternion::Euler({0, 0, _rotateSpeed})).Normalized());
  alert::BringToFront(Object());
}

// The two overlays built on this name it as their base, so `waitIcon` is described only here.
KQ_DESCRIBE(BusyOverlay) {
  type.Base<Component>();
  type.Field("waitIcon", &BusyOverlay::waitIcon);
}

KQ_DESCRIBE(AlertLoading) {
  type.Base<BusyOverlay>();
  type.Method("GetInstance", &AlertLoading::GetInstance);
  type.Method("Show", &AlertLoading::Show);
  type.Method("Hide", &AlertLoading::Hide, {"uuid"});
}

KQ_DESCRIBE(AlertWaitLoading) {
  type.Base<BusyOverlay>();
  type.Field("content", &AlertWaitLoading::content);
  type.Property("Instance", &AlertWaitLoading::Instance);
  type.Property("timing", &AlertWaitLoading::timing);
  type.Property("IsShowing", &AlertWaitLoading::IsShowing);
  type.Method("Show", &AlertWaitLoading::Show);
  type.Method("TryShow", &AlertWaitLoading::TryShow);
  type.Method("TryHide", &AlertWaitLoading::TryHide, {"uuid"});
  type.Method("ForceHide", &AlertWaitLoading::ForceHide);
  type.Method("RefreshTiming", &AlertWaitLoading::RefreshTiming, {"time"});
  type.Method("ResetTiming", &AlertWaitLoading::ResetTiming);
  type.Method("IsRealHide", &AlertWaitLoading::IsRealHide);
  type.Method("Destory", &AlertWaitLoading::Destory);
}

KQ_DESCRIBE(AlertWaitBox) {
  type.Base<Component>();
  type.Field("tipsWaitText", &AlertWaitBox::tipsWaitText);
  type.Field("rotateImage", &AlertWaitBox::rotateImage);
  type.Method("GetInstance", &AlertWaitBox::GetInstance);
  type.Method("ShowWithText", &AlertWaitBox::ShowWithText, {"text"});
  type.Method("Hide", &AlertWaitBox::Hide, {"uuid"});
  type.Method("ForceHide", &AlertWaitBox::ForceHide);
}

}  // namespace kq
