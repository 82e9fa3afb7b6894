/*
 * Fades an object's canvas group to an alpha of 0 or 1. Both entry points go through Fade, which
 * adds the group and the component that remembers the tween where they are missing. That memory
 * lets a later fade find the earlier one and end it first, so two do not compete for the same
 * alpha.
 */
#include "ui/alerts/motion/kq_anim_fade.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/ui_tweens.h"

namespace kq {
namespace {

void Fade(SceneObject& object, float alpha, Action<> onComplete, float seconds, int ease) {
  const auto group = object.GetOrAddComponent<CanvasGroup>();
  const auto attach = object.GetOrAddComponent<KQAnimFadeAttach>();
  // Completes the earlier fade, not just stops it, so its callback runs here, before the new fade
  // exists.
  Tween::Kill(attach->currentTweener, true);
  // The callback of that fade may have destroyed the object.
  if (!group || !attach) return;
  if (seconds == 0) return group->SetAlpha(alpha);
  attach->currentTweener = TweenAlpha(group, alpha, seconds)
                               ->WithEase(static_cast<Ease>(ease))
                               ->InRealTime()
                               ->WhenComplete(std::move(onComplete));
}

}  // namespace

void KQAnimFade::ShowFadeOut(const Ref<SceneObject>& go, Action<> finishCallBack, float duration, int ease) {
  KQ_PATCHABLE(void, go, finishCallBack, duration, ease);
  Fade(*go, 0, finishCallBack, duration, ease);
}

void KQAnimFade::ShowFadeIn(const Ref<SceneObject>& go, Action<> finishCallBack, float duration, int ease) {
  KQ_PATCHABLE(void, go, finishCallBack, duration, ease);
  Fade(*go, 1, finishCallBack, duration, ease);
}

KQ_DESCRIBE(KQAnimFadeAttach) {
  type.Base<Component>();
  type.Property("currentTweener", &KQAnimFadeAttach::currentTweener);
}

KQ_DESCRIBE(KQAnimFade) {
  // One list serves both functions; its defaults repeat the header's and must change with them.
  const std::initializer_list<Parameter> parameters = {
      "go", {"finishCallBack", nullptr}, {"duration", 0.5f}, {"ease", 0}};
  type.Method("ShowFadeOut", &KQAnimFade::ShowFadeOut, parameters);
  type.Method("ShowFadeIn", &KQAnimFade::ShowFadeIn, parameters);
}

}  // namespace kq
