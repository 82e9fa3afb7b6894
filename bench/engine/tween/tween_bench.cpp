/*
 * Sets up 500 objects with one endless tween and one endless sequence each, and counts the
 * allocations of the frames alone.
 */
#include "engine/scene/scene_object.h"
#include "engine/tween/motions.h"
#include "support/goal.h"

namespace vexa::bench {
namespace {

const Goal steadyFrames("Allocations in 120 frames of 1,000 looping tweens and sequences", 0, [] {
  for (int i = 0; i < 500; ++i) {
    Transform& target = SceneObject::Create()->GetTransform();
    TweenScale(target, {2, 2, 2}, 0.4f)->WithLoops(Tween::kForever, LoopMode::Yoyo);
    // The shake runs beside the jump, so a round takes 0.3 + 0.1 = 0.4 s, the same as one leg of
    // the scaling.
    Sequence::Create(target)
        ->Then(TweenLocalJump(target, {5, 0, 0}, 2, 1, 0.3f))
        ->Alongside(TweenShakeRotation(target, {{0, 0, 30}}, 0.3f))
        ->ThenWait(0.1f)
        ->ThenCall([] {})
        ->WithLoops(Tween::kForever);
  }
  return AllocationsOf([] {
    for (int frame = 0; frame < 120; ++frame) StepFrame();
  });
});

}  // namespace
}  // namespace vexa::bench
