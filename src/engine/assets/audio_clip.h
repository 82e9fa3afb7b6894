#pragma once

#include "engine/assets/asset.h"

namespace vexa {

/// A ".wav", ".ogg" or ".mp3" file, still encoded. The engine plays no sound: this is for a game's own
/// audio library.
class AudioClip final : public Asset {
 public:
  explicit AudioClip(Bytes bytes) : _bytes(std::move(bytes)) {}

  const Bytes& GetBytes() const { return _bytes; }

 private:
  Bytes _bytes;
};

}  // namespace vexa
