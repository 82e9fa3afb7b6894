#include "engine/base/registry/describe.h"
#include "engine/scene/component.h"

// The client plays neither video nor sound. These types exist so that games which name them in their
// callbacks still compile and load.
namespace vexa {
namespace {

class VideoPlayer final : public Component {};
enum class AudioCallbackKind { EndOfEvent = 1 };
enum class AudioResult { Success = 1, Failure };
struct AudioCallbackInfo {};

}  // namespace

VEXA_DESCRIBE(VideoPlayer) {
  type.Base<Component>();
  type.CallbackTypes<Callback<"VideoPlayer.EventHandler", void(Ref<VideoPlayer>), "source">>();
}

VEXA_DESCRIBE(AudioCallbackKind) {
  type.Values({{"EndOfEvent", AudioCallbackKind::EndOfEvent}});
}

VEXA_DESCRIBE(AudioResult) {
  type.Values({{"Success", AudioResult::Success}, {"Failure", AudioResult::Failure}});
}

VEXA_DESCRIBE(AudioCallbackInfo) {
  type.CallbackTypes<
      Callback<"Vexa.AudioEventCallback",
               void(const Any&, AudioCallbackKind, std::shared_ptr<AudioCallbackInfo>),
               "userData, kind, info">,
      Callback<"Vexa.AudioBankCallback", void(std::uint32_t, std::int64_t, AudioResult, const Any&),
               "bankId, memory, result, userData">>();
}

}  // namespace vexa
