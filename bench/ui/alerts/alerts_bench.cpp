/*
 * Measures what alerts and UI animations cost per frame. One goal compares frame times on a single
 * canvas, first with the used and hidden alerts on it, then with its children destroyed. The other
 * counts allocations while many animations run. Both build their own canvas and destroy it at the
 * end.
 */
#include "engine/assets/asset_source.h"
#include "engine/base/log.h"
#include "engine/ui/graphics/image.h"
#include "support/goal.h"
#include "ui/alerts/alert_manager.h"
#include "ui/alerts/boxes/banners.h"
#include "ui/alerts/boxes/dialogs.h"
#include "ui/alerts/motion/kq_ui_animation.h"

namespace kq {
namespace {

using namespace vexa::bench;

Ref<SceneObject> MakeCanvas() {
  return Instantiate(*BuiltinResources().Load<SceneObject>("Skin/Canvas"));
}

// Shows six alerts, gives them a frame, then hides them and steps again. The three waiting alerts
// are hidden by the token that showing them returned, so the order of the array must match the
// calls below.
void UseAndHideEveryReusedAlert() {
  AlertManager::Show("a");
  AlertManager::ShowDelayBoxModal("b", 5, nullptr);
  AlertManager::ShowPush("c");
  const std::string tokens[] = {AlertManager::ShowLoading(), AlertManager::ShowWaitMsLoading(),
                                AlertManager::ShowWaitBox("d")};
  StepFrame();
  AlertBox::GetInstance()->OnBtnClickCancel();
  AlertDelayBox::GetInstance()->OnBtnClickCancel();
  AlertPush::inst()->OnClickClose();
  AlertManager::HideLoading(tokens[0]);
  AlertManager::TryHideWaitMsLoading(tokens[1]);
  AlertManager::HideWaitBox(tokens[2]);
  StepFrame();
}

const Goal hiddenAlerts("A frame with six hidden alerts against one with none", 1.1, [] {
  Log::Redirect([](LogLevel, std::string_view) {});
  const Ref<SceneObject> canvas = MakeCanvas();
  AlertManager::SetDefaultCanvas(canvas->GetComponent<Canvas>());
  UseAndHideEveryReusedAlert();
  // Must be timed before the loop below empties the canvas.
  const double withHidden = SecondsOf(StepFrame);
  for (const Ref<Transform>& alert : canvas->GetTransform().CopyChildren()) Destroy(alert->Object());
  // SecondsOf makes an untimed call first, so cleanup done in the first frame after the loop stays
  // out of the figure.
  const double withNone = SecondsOf(StepFrame);
  DestroyNow(canvas);
  return withHidden / withNone;
});

const Goal runningAnimations("Allocations in 120 frames of 1,000 UI animations of every tweened kind", 0, [] {
  const Ref<SceneObject> canvas = MakeCanvas();
  for (int i = 0; i < 1000; ++i) {
    const Ref<SceneObject> icon = SceneObject::Create("Icon", canvas->GetTransform());
    icon->AddComponent<Image>();
    const Ref<KQUIAnimation> animation = icon->AddComponent<KQUIAnimation>();
    // The remainder runs through the kinds numbered below Custom and starts again at 0, so Custom
    // itself is not chosen.
    animation->ChooseAnimationType = static_cast<AnimationType>(i % static_cast<int>(AnimationType::Custom));
    animation->TargetValue = {0, 10, 90};
    // AllocationsOf runs its 120 frames twice, which moves the clock by 240 / 60 = 4 seconds, so a
    // duration of 30 keeps the animations running throughout.
    animation->AnimationDuration = 30;
    animation->PlayAnimation();
  }
  const ScopeExit discard([&] { DestroyNow(canvas); });
  return AllocationsOf([] {
    for (int frame = 0; frame < 120; ++frame) StepFrame();
  });
});

}  // namespace
}  // namespace kq
