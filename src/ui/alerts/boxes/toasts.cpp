/*
 * Puts up short-lived toasts that unfold, fade out in real time and then destroy themselves. Every
 * show works on an object of its own, so there is no earlier state to reset. The card toasts also
 * share a static list of those on display, through which a new card moves the others up.
 */
#include "ui/alerts/boxes/toasts.h"

#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/tween/motions.h"
#include "ui/alerts/alert_manager.h"
#include "ui/alerts/boxes/alert_parts.h"
#include "ui/alerts/motion/kq_anim_fade.h"

namespace kq {
namespace {

/// The ease overshoots first, which keeps the toast fully visible for most of its time.
void UnfoldAndFade(SceneObject& toast, float seconds, KQCallBackVoid onEnd) {
  toast.GetTransform().SetLocalScale({1, 0.5f, 1});
  TweenScale(toast.GetTransform(), Axis::Y, 1, 0.3f);
  // The callback is captured by value because the fade outlives this call. The toast is given up
  // before the callback runs, so the callback must not rely on it.
  const auto end = [&toast, onEnd] {
    Destroy(toast);
    onEnd();
  };
  KQAnimFade::ShowFadeOut(toast, {&toast, end}, seconds, static_cast<int>(Ease::InBack));
}

}  // namespace

Ref<AlertBoxMini> AlertBoxMini::GetInstance() {
  KQ_PATCHABLE(Ref<AlertBoxMini>);
  return AlertManager::InstantiateAlert<AlertBoxMini>("AlertBoxMini");
}

void AlertBoxMini::Show(const std::string& msg, KQCallBackVoid callBackDestory) {
  KQ_PATCHABLE(void, this, msg, callBackDestory);
  Object().RequireRectTransform().SetAnchoredPosition({0, 120});
  alert::ShowText(labelText, text::ReplaceAll(msg, "\n", ""));
  UnfoldAndFade(Object(), 2, callBackDestory);
}

Ref<AlertDrawCard> AlertDrawCard::GetInstance() {
  KQ_PATCHABLE(Ref<AlertDrawCard>);
  return AlertManager::InstantiateAlert<AlertDrawCard>("AlertDrawCard");
}

void AlertDrawCard::Show(const std::string& msg) {
  KQ_PATCHABLE(void, this, msg);
  alert::ShowText(labelText, msg);
  // One that was shown under an inactive canvas has gone without ever being disabled.
  std::erase_if(_instances, [this](const auto& other) { return !other || other == this; });
  // This card joins the list only after the loop, so it keeps its place: with two cards on
  // display, a third lifts both by 80.
  for (const Ref<AlertDrawCard>& other : _instances) {
    Transform& place = other->GetTransform();
    TweenLocalPosition(place, place.LocalPosition() + Vector3{0, 80, 0}, 1.5f);
  }
  _instances.emplace_back(this);
  UnfoldAndFade(Object(), 3, nullptr);
}

// Runs when the toast is destroyed while active, and also when it is merely switched off; either
// way later cards no longer move it.
void AlertDrawCard::OnDisable() {
  KQ_PATCHABLE(void, this);
  std::erase(_instances, this);
}

KQ_DESCRIBE(AlertBoxMini) {
  type.Base<Component>();
  type.Field("labelText", &AlertBoxMini::labelText);
  type.Method("GetInstance", &AlertBoxMini::GetInstance);
  type.Method("Show", &AlertBoxMini::Show, {"msg", "callBackDestory"});
}

KQ_DESCRIBE(AlertDrawCard) {
  type.Base<Component>();
  type.Field("labelText", &AlertDrawCard::labelText);
  type.Method("GetInstance", &AlertDrawCard::GetInstance);
  type.Method("Show", &AlertDrawCard::Show, {"msg"});
}

}  // namespace kq
