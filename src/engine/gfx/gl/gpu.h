#pragma once

#include "engine/gfx/draw.h"

namespace vexa {

class Gpu {
 public:
  static bool IsReady() { return false; }
  static Bytes ReadPixels(const RenderTexture&) { return {}; }
};

}  // namespace vexa
