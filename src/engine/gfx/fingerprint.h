#pragma once

#include "engine/gfx/camera_pass.h"

namespace vexa {

/// A hash of all that decides what a frame looks like. None when the frame has to be drawn regardless,
/// because it depends on the time or runs someone's commands.
std::optional<std::uint64_t> FingerprintOf(const DrawList& list);

}  // namespace vexa
