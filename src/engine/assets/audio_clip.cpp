/*
 * Registers an importer that moves a sound file's bytes, undecoded, into an AudioClip, and
 * describes that class.
 */
#include "engine/assets/audio_clip.h"

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

const Importer clips({".wav", ".ogg", ".mp3"}, [](Import& import) -> Ref<EngineObject> {
  return Make<AudioClip>(std::move(import.content));
});

}  // namespace

VEXA_DESCRIBE(AudioClip) {
  type.Base<Asset>();
  type.Property("bytes", &AudioClip::GetBytes);
}

}  // namespace vexa
