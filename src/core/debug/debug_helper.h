#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/kq.h"
#include "engine/base/math/color.h"

namespace kq {

class DebugHelper {
 public:
  DebugHelper() = delete;

  static void LogColor(std::string_view message, Color32 color);
  /// Logs and returns the text of each value, followed by a tab.
  static std::string Log(const std::vector<Any>& values);
};

}  // namespace kq
