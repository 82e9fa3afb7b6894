/*
 * Three kinds of notice, each copied from a template through AlertManager, with different
 * lifetimes. An achievement banner runs a timed slide, destroys itself and then calls back, which
 * lets AlertManager start the next one. The play-time notice waits for EndAnimDestroy before it
 * does the same. The push banner is a single shared object that is hidden on closing and used
 * again.
 */
#include "ui/alerts/boxes/banners.h"

#include "data/language/kq_client_language.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/scene.h"
#include "engine/tween/motions.h"
#include "ui/alerts/alert_manager.h"
#include "ui/alerts/boxes/alert_parts.h"

namespace kq {
namespace {

/// The account scene keeps its canvas in its second root object.
Ref<Transform> AccountCanvas() {
  // Null sends the notice to the default canvas instead. That happens when the scene is not there,
  // is being destroyed or has fewer than two root objects.
  const Ref<Scene> scene = Scenes::Named("KQSDKUICanvas");
  if (!scene || scene->IsDying()) return nullptr;
  const std::vector<Ref<SceneObject>> roots = scene->Roots();
  return roots.size() < 2 ? nullptr : Ref(roots[1]->GetTransform());
}

}  // namespace

Ref<AlertAchievement> AlertAchievement::GetInstance() {
  KQ_PATCHABLE(Ref<AlertAchievement>);
  auto banner = AlertManager::InstantiateAlertAchievement<AlertAchievement>("AlertAchievement");
  if (banner) alert::FillAnchors(banner->Object());
  return banner;
}

// The panel starts at x = 444, slides to 0, rests and slides back: 0.15 + 2 + 0.15 = 2.3 seconds
// until the callback.
void AlertAchievement::Show(const std::string& name, KQCallBackVoid callBackDestory) {
  KQ_PATCHABLE(void, this, name, callBackDestory);
  constexpr float kHiddenX = 444;
  constexpr float kSlideSeconds = 0.15f;
  (KQClientLanguage::CurrentLanguage() == Language::jp ? JpImg : CnImg)->SetActive(true);
  alert::ShowText(labelText, name);
  panel->SetLocalPosition({kHiddenX, 0, 0});
  Sequence::Create(this)
      ->Then(TweenLocalPosition(panel, Axis::X, 0, kSlideSeconds))
      ->ThenWait(2)
      ->Then(TweenLocalPosition(panel, Axis::X, kHiddenX, kSlideSeconds))
      ->WhenComplete([this, callBackDestory] {
        // This banner is given up before the callback, which in AlertManager's case makes the next
        // one.
        Destroy(Object());
        callBackDestory();
      });
}

Ref<AlertAntiAddictionBoxCtrl> AlertAntiAddictionBoxCtrl::GetInstance() {
  KQ_PATCHABLE(Ref<AlertAntiAddictionBoxCtrl>);
  auto notice = AlertManager::InstantiateAlert<AlertAntiAddictionBoxCtrl>("AlertAntiAddictionBox");
  if (!notice) return nullptr;
  // Moved before FillParent, so that the notice is stretched over the parent it ends up with.
  // `false` keeps its local placement instead of its place in the world.
  if (const Ref<Transform> above = AccountCanvas()) notice->GetTransform().SetParent(above, false);
  alert::FillParent(notice->Object());
  return notice;
}

// Only stores the callback; nothing here is timed. A second call on the same notice replaces both
// text and callback.
void AlertAntiAddictionBoxCtrl::Show(const std::string& msg, KQCallBackVoid callBackDestory) {
  KQ_PATCHABLE(void, this, msg, callBackDestory);
  TitleText->SetText(msg);
  _callBackDestory = std::move(callBackDestory);
}

// The callback is moved out of the field before it runs, so the notice no longer holds it while
// the caller's code is at work.
void AlertAntiAddictionBoxCtrl::EndAnimDestroy() {
  KQ_PATCHABLE(void, this);
  Destroy(Object());
  std::exchange(_callBackDestory, nullptr)();
}

// Kept between messages, so a new push overwrites the text of the one that is up instead of
// stacking a second banner.
Ref<AlertPush> AlertPush::inst() {
  KQ_PATCHABLE(Ref<AlertPush>);
  if (!_inst) _inst = AlertManager::InstantiateAlert<AlertPush>("AlertPush");
  return _inst;
}

// Also serves to hide: OnClickClose comes through here with `isShow` false, and the object stays
// for the next message.
void AlertPush::Show(bool isShow, const std::string& msg) {
  KQ_PATCHABLE(void, this, isShow, msg);
  Object().SetActive(isShow);
  alert::BringToFront(Object());
  alert::ShowText(labelText, msg);
}

void AlertPush::OnClickClose() {
  KQ_PATCHABLE(void, this);
  Show(false);
}

KQ_DESCRIBE(AlertAchievement) {
  type.Base<Component>();
  type.Field("labelText", &AlertAchievement::labelText);
  type.Field("panel", &AlertAchievement::panel);
  type.Field("CnImg", &AlertAchievement::CnImg);
  type.Field("JpImg", &AlertAchievement::JpImg);
  type.Method("GetInstance", &AlertAchievement::GetInstance);
  type.Method("Show", &AlertAchievement::Show, {"name", "callBackDestory"});
}

// `_callBackDestory` is left out, as it is private and set through Show alone.
KQ_DESCRIBE(AlertAntiAddictionBoxCtrl) {
  type.Base<Component>();
  type.Field("TitleText", &AlertAntiAddictionBoxCtrl::TitleText);
  type.Method("GetInstance", &AlertAntiAddictionBoxCtrl::GetInstance);
  type.Method("Show", &AlertAntiAddictionBoxCtrl::Show, {"msg", "callBackDestory"});
  type.Method("EndAnimDestroy", &AlertAntiAddictionBoxCtrl::EndAnimDestroy);
}

KQ_DESCRIBE(AlertPush) {
  type.Base<Component>();
  type.Field("bg1", &AlertPush::bg1);
  type.Field("bg2", &AlertPush::bg2);
  type.Field("bg3", &AlertPush::bg3);
  type.Field("labelText", &AlertPush::labelText);
  type.Property("inst", &AlertPush::inst);
  type.Method("Show", &AlertPush::Show, {"isShow", {"msg", ""}});
  type.Method("OnClickClose", &AlertPush::OnClickClose);
}

}  // namespace kq
