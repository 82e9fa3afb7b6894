/*
 * Plays groups of KQUIAnimation components below a scene or dialog and turns their separate
 * reports into one callback. The public calls differ in how they choose members, by play type or
 * by state name, and all of them end in PlayGroup. The class keeps no fields; the count of a
 * running group lives in the report that its members share.
 */
#include "ui/alerts/motion/kq_ui_animation_util.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "ui/alerts/widgets/hit_areas.h"

namespace kq {
namespace {

// The members are gathered before the first one plays, so the count is complete even if a member
// reports from within PlayAnimation. An inactive root counts as having no animations, and its
// callback runs at once.
template <class F>
void PlayGroup(const Ref<SceneObject>& root, F matches, const KQCallBackVoid& finishCallBack) {
  std::vector<Ref<KQUIAnimation>> animations;
  if (root && root->IsActive()) animations = root->GetComponentsInChildren<KQUIAnimation>();
  std::vector<Ref<KQUIAnimation>> members;
  for (const Ref<KQUIAnimation>& animation : animations) {
    if (matches(*animation)) {
      members.push_back(animation);
    } else {
      // Those left out stop waiting for their animator's clip, even when no member is found. Their
      // tweens are not touched.
      animation->KillAnimator();
    }
  }
  if (members.empty()) return finishCallBack();

  // All copies of a callback share its state. Members report again when they are played later.
  const Action<> report = [awaited = std::ssize(members), finishCallBack]() mutable {
    // With three members the count goes 3, 2, 1, 0 and the callback runs on the third report.
    // Later reports take it below zero, which is why it must be signed and compared with exactly
    // zero.
    if (--awaited == 0) finishCallBack();
  };
  for (const Ref<KQUIAnimation>& member : members) {
    // The callback has to be set before the play, because kinds such as PopIn pass it to their
    // tween as they start.
    member->SetAnimationFinishCallBack(report);
    member->PlayAnimation();
  }
}

}  // namespace

KQUIAnimationUtil& KQUIAnimationUtil::GetInstance() {
  KQ_PATCHABLE(KQUIAnimationUtil&);
  return Immortal<KQUIAnimationUtil>();
}

void KQUIAnimationUtil::PlaySceneShowAnimation(const Ref<SceneObject>& currentScene,
                                               KQCallBackVoid finishCallBack) {
  KQ_PATCHABLE(void, this, currentScene, finishCallBack);
  PlayAnimationByType(AnimationPlayType::AutoPlay, currentScene, finishCallBack);
}

void KQUIAnimationUtil::PlaySceneHideAnimation(const Ref<SceneObject>& currentScene,
                                               KQCallBackVoid finishCallBack) {
  KQ_PATCHABLE(void, this, currentScene, finishCallBack);
  PlayAnimationByType(AnimationPlayType::PlayOnHide, currentScene, finishCallBack);
}

void KQUIAnimationUtil::PlayDialogShowAnimation(const Ref<SceneObject>& currentDialog,
                                                KQCallBackVoid finishCallBack) {
  KQ_PATCHABLE(void, this, currentDialog, finishCallBack);
  PlayAnimationByType(AnimationPlayType::AutoPlay, currentDialog, finishCallBack);
}

void KQUIAnimationUtil::PlayDialogHideAnimation(const Ref<SceneObject>& currentDialog,
                                                KQCallBackVoid finishCallBack) {
  KQ_PATCHABLE(void, this, currentDialog, finishCallBack);
  // This comes before the play because, with nothing to wait for, the callback runs inside the
  // call below and may already dispose of the dialog. Nothing here takes the component off again,
  // so a dialog that is to be shown anew stays deaf to the pointer until someone removes it.
  if (currentDialog) currentDialog->AddComponent<IgnoreRaycast>();
  PlayAnimationByType(AnimationPlayType::PlayOnHide, currentDialog, finishCallBack);
}

void KQUIAnimationUtil::PlaySceneCustomAnimation(const Ref<SceneObject>& currentScene,
                                                 const std::string& state, KQCallBackVoid finishCallBack) {
  KQ_PATCHABLE(void, this, currentScene, state, finishCallBack);
  PlayAnimationByState(state, currentScene, finishCallBack);
}

void KQUIAnimationUtil::PlayAnimationByType(AnimationPlayType type, const Ref<SceneObject>& animationObject,
                                            KQCallBackVoid finishCallBack) {
  KQ_PATCHABLE(void, this, type, animationObject, finishCallBack);
  // Capturing by reference is enough, as PlayGroup calls this only before it returns and does not
  // store it.
  const auto matches = [&](const KQUIAnimation& each) { return each.PlayType == type; };
  PlayGroup(animationObject, matches, finishCallBack);
}

void KQUIAnimationUtil::PlayAnimationByState(const std::string& state,
                                             const Ref<SceneObject>& animationObject,
                                             KQCallBackVoid finishCallBack) {
  KQ_PATCHABLE(void, this, state, animationObject, finishCallBack);
  // The names must be equal to the letter, including case.
  const auto matches = [&](const KQUIAnimation& each) { return each.AnimationStateName == state; };
  PlayGroup(animationObject, matches, finishCallBack);
}

KQ_DESCRIBE(KQUIAnimationUtil) {
  using U = KQUIAnimationUtil;
  // The parameter names stand in the order of the declarations. The two private methods are not
  // listed.
  type.Method("GetInstance", &U::GetInstance);
  type.Method("PlaySceneShowAnimation", &U::PlaySceneShowAnimation, {"currentScene", "finishCallBack"});
  type.Method("PlaySceneHideAnimation", &U::PlaySceneHideAnimation, {"currentScene", "finishCallBack"});
  type.Method("PlayDialogShowAnimation", &U::PlayDialogShowAnimation, {"currentDialog", "finishCallBack"});
  type.Method("PlayDialogHideAnimation", &U::PlayDialogHideAnimation, {"currentDialog", "finishCallBack"});
  type.Method("PlaySceneCustomAnimation", &U::PlaySceneCustomAnimation,
              {"currentScene", "state", "finishCallBack"});
}

}  // namespace kq
