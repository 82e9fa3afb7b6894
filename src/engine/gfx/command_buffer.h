#pragma once

#include "engine/gfx/draw.h"

namespace vexa {

class CommandBuffer final : public Asset {};

}  // namespace vexa
