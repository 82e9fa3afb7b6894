/*
 * Turns static calls into alerts on screen. A show call asks the class of the box, banner or
 * overlay for its instance; the banners and overlays get theirs by calling back into
 * InstantiateAlert or InstantiateAlertAchievement, which copy a template under defaultCanvas
 * through PlaceCopy. SetDefaultCanvas must therefore come first, and a failed copy travels back as
 * a null Ref, which the calls here test before use. The static fields remember which toast,
 * achievement banner and play-time notice is up, and the callbacks handed to those alerts clear or
 * advance that state.
 */
#include "ui/alerts/alert_manager.h"

#include "data/resources/kq_resources.h"
#include "engine/assets/asset_source.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "ui/alerts/boxes/alert_parts.h"
#include "ui/alerts/boxes/banners.h"
#include "ui/alerts/boxes/busy_overlays.h"
#include "ui/alerts/boxes/dialogs.h"
#include "ui/alerts/boxes/toasts.h"

namespace kq {
namespace {

// Shared by both sources of templates, which differ in `load` and the path. A missing canvas or
// template is thrown as Error, so it ends in the same handler as a failed load: one log entry with
// the path, and null for the caller.
template <class F>
Ref<Component> PlaceCopy(const Ref<Canvas>& canvas, const Class& kind, const std::string& path, F load) {
  try {
    // A canvas that is being destroyed counts as none, or the new alert would go down with it.
    // This comes before the load, so that nothing is loaded in vain.
    if (!canvas || canvas->Object().IsDying()) throw Error("还没有设置defaultCanvas！");
    const Ref<SceneObject> original = load(path).template As<SceneObject>();
    if (!original) throw Error("there is no such template");
    const Ref<SceneObject> alert = Instantiate(*original, canvas->GetTransform());
    RectTransform& rect = alert->RequireRectTransform();
    // The copy already hangs under the canvas, so these values are relative to it and override
    // whatever placement the template was saved with.
    rect.SetLocalPosition(Vector3::Zero());
    rect.SetLocalScale(Vector3::One());
    rect.SetLocalRotation(Quaternion::Identity());
    alert::BringToFront(*alert);
    return alert->GetComponent(kind);
  } catch (const Error&) {
    LogCurrentException("cannot create the alert " + path);
    return nullptr;
  }
}

}  // namespace

Ref<Canvas> AlertManager::defaultCanvas;
// These three Refs double as flags: null means that no alert of that kind is up, and the next
// request may make one.
Ref<AlertAntiAddictionBoxCtrl> AlertManager::_alertAntiAddiction;
Ref<AlertBoxMini> AlertManager::_alertBoxMini;
Ref<AlertAchievement> AlertManager::_alertAchievement;
std::vector<std::string> AlertManager::_showNames;

Ref<Canvas> AlertManager::DefaultCanvas() {
  KQ_PATCHABLE(Ref<Canvas>);
  if (!defaultCanvas) Log::Error("还没有设置defaultCanvas！");
  return defaultCanvas;
}

// Affects later copies only. Alerts and overlays that exist already stay under the canvas they
// were made on.
void AlertManager::SetDefaultCanvas(const Ref<Canvas>& value) {
  KQ_PATCHABLE(void, value);
  if (!value) Log::Error("不能设置defaultCanvas为null！");
  defaultCanvas = value;
}

// The path has no extension here: "AlertPush" becomes "KQAlertsPrefabs/AlertPush".
Ref<Component> AlertManager::InstantiateAlert(const Class& kind, const std::string& alertName) {
  KQ_PATCHABLE(Ref<Component>, kind, alertName);
  const auto load = [](const std::string& path) {
    return BuiltinResources().LoadOrThrow(path, &ClassOf<SceneObject>());
  };
  // Passes the field rather than DefaultCanvas(), which would log the missing canvas a second
  // time.
  return PlaceCopy(defaultCanvas, kind, "KQAlertsPrefabs/" + alertName, load);
}

// Unlike the built-in folder, this path ends in the file's extension: "AlertAchievement" becomes
// "ScenePrefabs/ActivityScene/AlertAchievement.prefab".
Ref<Component> AlertManager::InstantiateAlertAchievement(const Class& kind, const std::string& alertName) {
  KQ_PATCHABLE(Ref<Component>, kind, alertName);
  const auto load = [](const std::string& path) { return KQResources::Load(path, true); };
  return PlaceCopy(defaultCanvas, kind, "ScenePrefabs/ActivityScene/" + alertName + ".prefab", load);
}

void AlertManager::Show(const std::string& msg) {
  KQ_PATCHABLE(void, msg);
  if (const auto box = AlertBox::GetInstance()) box->Show(msg);
}

// The `false` passed on makes the dialog non-modal; ShowModal differs from this overload in that
// argument alone.
void AlertManager::Show(const std::string& msg, KQCallBackVoid fOnOk, KQCallBackVoid fOnCancel,
                        const ButtonLabel& btnOkLabel, const ButtonLabel& btnCancleLabel) {
  KQ_PATCHABLE(void, msg, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
  if (const auto box = AlertBox::GetInstance())
    box->Show(msg, "", false, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
}

void AlertManager::ShowModal(const std::string& msg, KQCallBackVoid fOnOk, KQCallBackVoid fOnCancel,
                             const ButtonLabel& btnOkLabel, const ButtonLabel& btnCancleLabel) {
  KQ_PATCHABLE(void, msg, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
  if (const auto box = AlertBox::GetInstance())
    box->Show(msg, "", true, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
}

// Chooses the form of AlertBox::Show that takes one callback and one label, so there is no cancel
// callback to run.
void AlertManager::ShowModalWithOnlyOk(const std::string& msg, KQCallBackVoid fOnOk,
                                       const ButtonLabel& btnOkLabel) {
  KQ_PATCHABLE(void, msg, fOnOk, btnOkLabel);
  if (const auto box = AlertBox::GetInstance()) box->Show(msg, "", fOnOk, btnOkLabel);
}

// The delay and the modal flag stand side by side in the call below. An int and a bool convert to
// each other silently, so take care to keep their order.
void AlertManager::ShowDelayBoxModal(const std::string& msg, int DelayTime, KQCallBackVoid fOnOk,
                                     KQCallBackVoid fOnCancel, const ButtonLabel& btnOkLabel,
                                     const ButtonLabel& btnCancleLabel) {
  KQ_PATCHABLE(void, msg, DelayTime, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
  if (const auto box = AlertDelayBox::GetInstance())
    box->Show(msg, "", DelayTime, true, fOnOk, fOnCancel, btnOkLabel, btnCancleLabel);
}

void AlertManager::ShowDelayBoxModalWithOnlyOk(const std::string& msg, int DelayTime, KQCallBackVoid fOnOk,
                                               const ButtonLabel& btnOkLabel) {
  KQ_PATCHABLE(void, msg, DelayTime, fOnOk, btnOkLabel);
  if (const auto box = AlertDelayBox::GetInstance()) box->Show(msg, "", DelayTime, fOnOk, btnOkLabel);
}

// The Ref is set before the toast is shown and cleared by the toast's callback; in between, calls
// return at the first test. If no toast could be made the Ref stays null, and the next text tries
// again.
void AlertManager::ShowMini(const std::string& msg) {
  KQ_PATCHABLE(void, msg);
  if (msg.empty() || _alertBoxMini) return;
  _alertBoxMini = AlertBoxMini::GetInstance();
  if (_alertBoxMini) _alertBoxMini->Show(msg, [] { _alertBoxMini = nullptr; });
}

// Only the first name of a run starts the chain; later ones just join the list. If "A" is up when
// "B" and "C" arrive, they wait at indices 1 and 2 and are reached through the callbacks of the
// banners before them.
void AlertManager::ShowAchievement(const std::string& msg) {
  KQ_PATCHABLE(void, msg);
  if (msg.empty()) return;
  _showNames.push_back(msg);
  if (!_alertAchievement) MoveAchievement(0);
}

// Shows the name at `index` and goes on to the next when that banner has slid out. Names are not
// removed during a run, so that indices held by pending callbacks stay right.
void AlertManager::MoveAchievement(int index) {
  KQ_PATCHABLE(void, index);
  // The size is read anew at each step, so names added during the run are still shown. After three
  // names, index 3 ends the run; the list is emptied so that the next run can begin at 0.
  if (index >= std::ssize(_showNames)) {
    _alertAchievement = nullptr;
    _showNames.clear();
    return;
  }
  _alertAchievement = AlertAchievement::GetInstance();
  // The callback captures the index by value, as it runs long after this call has returned.
  if (_alertAchievement) _alertAchievement->Show(_showNames[index], [index] { MoveAchievement(index + 1); });
}

// A notice that is already up is reused: it takes the new text and the new callback in place of
// the old ones, so one close runs only the latest callback.
void AlertManager::ShowAntiAddiction(const std::string& msg, KQCallBackVoid _callBackDestory) {
  KQ_PATCHABLE(void, msg, _callBackDestory);
  if (msg.empty()) return;
  if (!_alertAntiAddiction) _alertAntiAddiction = AlertAntiAddictionBoxCtrl::GetInstance();
  if (!_alertAntiAddiction) return;
  _alertAntiAddiction->Show(msg, [_callBackDestory] {
    // Forget it first, or a notice that the callback shows would go down with this one.
    _alertAntiAddiction = nullptr;
    _callBackDestory();
  });
}

// The text is logged first and so is on record even if no banner can be made.
void AlertManager::ShowPush(const std::string& msg) {
  KQ_PATCHABLE(void, msg);
  Log::Info(msg);
  if (const auto banner = AlertPush::inst()) banner->Show(true, msg);
}

// The caller must keep the token and give it to HideLoading, or the overlay stays up.
std::string AlertManager::ShowLoading() {
  KQ_PATCHABLE(std::string);
  const auto overlay = AlertLoading::GetInstance();
  return overlay ? overlay->Show() : "";
}

void AlertManager::HideLoading(const std::string& uuid) {
  KQ_PATCHABLE(void, uuid);
  if (const auto overlay = AlertLoading::GetInstance()) overlay->Hide(uuid);
}

std::string AlertManager::ShowWaitMsLoading() {
  KQ_PATCHABLE(std::string);
  const auto overlay = AlertWaitLoading::Instance();
  return overlay ? overlay->Show() : "";
}

void AlertManager::TryShowWaitMsLoading() {
  KQ_PATCHABLE(void);
  if (const auto overlay = AlertWaitLoading::Instance()) overlay->TryShow();
}

// True without an overlay, so a caller who waits for it to go is not held up by one that could not
// be made.
bool AlertManager::TryHideWaitMsLoading(const std::string& uuid) {
  KQ_PATCHABLE(bool, uuid);
  const auto overlay = AlertWaitLoading::Instance();
  return !overlay || overlay->TryHide(uuid);
}

void AlertManager::ForceHideWaitMsLoading() {
  KQ_PATCHABLE(void);
  if (const auto overlay = AlertWaitLoading::Instance()) overlay->ForceHide();
}

void AlertManager::RefreshWaitMsLoadingTime(int time) {
  KQ_PATCHABLE(void, time);
  if (const auto overlay = AlertWaitLoading::Instance()) overlay->RefreshTiming(time);
}

// Asks whether the object is active, whereas WaitMsLoadingIsRealHide asks about tokens. After
// ForceHideWaitMsLoading with a token still held, both answer false.
bool AlertManager::WaitMsLoadingIsShowing() {
  KQ_PATCHABLE(bool);
  const auto overlay = AlertWaitLoading::Instance();
  return overlay && overlay->IsShowing();
}

// The tokens go with the object, so TryShowWaitMsLoading cannot bring this wait back.
void AlertManager::DestoryWaitMsLoading() {
  KQ_PATCHABLE(void);
  if (const auto overlay = AlertWaitLoading::Instance()) overlay->Destory();
}

bool AlertManager::WaitMsLoadingIsRealHide() {
  KQ_PATCHABLE(bool);
  const auto overlay = AlertWaitLoading::Instance();
  return !overlay || overlay->IsRealHide();
}

std::string AlertManager::ShowWaitBox(const std::string& msg) {
  KQ_PATCHABLE(std::string, msg);
  const auto box = AlertWaitBox::GetInstance();
  return box ? box->ShowWithText(msg) : "";
}

void AlertManager::HideWaitBox(const std::string& uuid) {
  KQ_PATCHABLE(void, uuid);
  if (const auto box = AlertWaitBox::GetInstance()) box->Hide(uuid);
}

// Asking may create the box, but it is made inactive, so the answer is then false and nothing
// appears.
bool AlertManager::WaitBoxActive() {
  KQ_PATCHABLE(bool);
  const auto box = AlertWaitBox::GetInstance();
  return box && box->Object().ActiveSelf();
}

// Makes the operations known to the registry by name. Names and defaults are written out by hand,
// so a change to a signature in the header must be repeated here.
KQ_DESCRIBE(AlertManager) {
  using M = AlertManager;
  using Message = const std::string&;
  using Label = const ButtonLabel&;
  const Parameter onCancel{"fOnCancel", nullptr};
  const Parameter okLabel{"btnOkLabel", ""};
  const Parameter cancelLabel{"btnCancleLabel", ""};

  type.Property("DefaultCanvas", &M::DefaultCanvas, &M::SetDefaultCanvas);
  type.Method("Show", Overload<Message>(&M::Show), {"msg"});
  // `fOnOk` has a default here but not in the header, where Show(msg) would then fit both
  // overloads and not compile.
  type.Method("Show", Overload<Message, KQCallBackVoid, KQCallBackVoid, Label, Label>(&M::Show),
              {"msg", {"fOnOk", nullptr}, onCancel, okLabel, cancelLabel});
  type.Method("ShowModal", &M::ShowModal, {"msg", "fOnOk", onCancel, okLabel, cancelLabel});
  type.Method("ShowModalWithOnlyOk", &M::ShowModalWithOnlyOk, {"msg", "fOnOk", okLabel});
  type.Method("ShowDelayBoxModal", &M::ShowDelayBoxModal,
              {"msg", "DelayTime", "fOnOk", onCancel, okLabel, cancelLabel});
  type.Method("ShowDelayBoxModalWithOnlyOk", &M::ShowDelayBoxModalWithOnlyOk,
              {"msg", "DelayTime", "fOnOk", okLabel});
  type.Method("ShowMini", &M::ShowMini, {"msg"});
  type.Method("ShowAchievement", &M::ShowAchievement, {"msg"});
  type.Method("ShowAntiAddiction", &M::ShowAntiAddiction, {"msg", {"_callBackDestory", nullptr}});
  type.Method("ShowPush", &M::ShowPush, {"msg"});
  type.Method("ShowLoading", &M::ShowLoading);
  type.Method("HideLoading", &M::HideLoading, {"uuid"});
  type.Method("ShowWaitMsLoading", &M::ShowWaitMsLoading);
  type.Method("TryShowWaitMsLoading", &M::TryShowWaitMsLoading);
  type.Method("TryHideWaitMsLoading", &M::TryHideWaitMsLoading, {"uuid"});
  type.Method("ForceHideWaitMsLoading", &M::ForceHideWaitMsLoading);
  type.Method("RefreshWaitMsLoadingTime", &M::RefreshWaitMsLoadingTime, {"time"});
  type.Method("WaitMsLoadingIsShowing", &M::WaitMsLoadingIsShowing);
  type.Method("DestoryWaitMsLoading", &M::DestoryWaitMsLoading);
  type.Method("WaitMsLoadingIsRealHide", &M::WaitMsLoadingIsRealHide);
  type.Method("ShowWaitBox", &M::ShowWaitBox, {"msg"});
  type.Method("HideWaitBox", &M::HideWaitBox, {"uuid"});
  type.Method("WaitBoxActive", &M::WaitBoxActive);
}

}  // namespace kq
