#pragma once

#include <string_view>

#include "core/kq.h"
#include "engine/base/math/color.h"

namespace kq {

class KQUtilColor {
 public:
  KQUtilColor() = delete;

  /// "#RRGGBB"; any other text gives transparent black.
  static Color GetColorFromHexWithoutAlpha(std::string_view hexColor);
  /// "#RRGGBBAA"; any other text gives white.
  static Color HexStringToColorRGBA(std::string_view hexColor);
  /// Whatever Color::FromHtml takes. The empty text gives white, and any other transparent black.
  static Color HexStringToColorRGBA_New(std::string_view hexColor);
};

}  // namespace kq
