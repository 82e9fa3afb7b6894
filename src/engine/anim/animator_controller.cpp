/*
 * Lists the states and clips of a controller, with an override controller exchanging clips by
 * name. Clips goes through the virtual States, so it reports the exchanged clips as well.
 */
#include "engine/anim/animator_controller.h"

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

const Importer controllerImporter({".controller"}, Importer::Fields<AnimatorController>);
const Importer overrideImporter({".overridecontroller"}, Importer::Fields<AnimatorOverrideController>);

}  // namespace

std::vector<Ref<AnimationClip>> AnimatorController::Clips() const {
  std::vector<Ref<AnimationClip>> clips;
  for (const AnimatorState& state : States()) {
    // States without a clip are skipped, so positions here need not match those of the states.
    if (state.clip) clips.push_back(state.clip);
  }
  return clips;
}

std::vector<AnimatorState> AnimatorOverrideController::States() const {
  // A copy, so exchanging clips leaves the original controller as it is.
  std::vector<AnimatorState> result = original ? original->states : states;
  for (AnimatorState& state : result) {
    const auto found = state.clip ? overrides.find(state.clip->Name()) : overrides.end();
    // A replacement that is null keeps the original clip. With "Walk" mapped to "Limp", each state
    // that plays "Walk" plays "Limp" and keeps its name, speed and next state.
    if (found != overrides.end() && found->second) state.clip = found->second;
  }
  return result;
}

VEXA_DESCRIBE(AnimatorState) {
  type.Constructor<>();
  type.Field("name", &AnimatorState::name);
  type.Field("clip", &AnimatorState::clip);
  type.Field("speed", &AnimatorState::speed);
  type.Field("next", &AnimatorState::next);
}

VEXA_DESCRIBE(AnimatorController) {
  type.Base<Asset>();
  type.Field("states", &AnimatorController::states);
  type.Property("clips", &AnimatorController::Clips);
}

VEXA_DESCRIBE(AnimatorOverrideController) {
  type.Base<AnimatorController>();
  type.Field("original", &AnimatorOverrideController::original);
  type.Field("overrides", &AnimatorOverrideController::overrides);
}

}  // namespace vexa
