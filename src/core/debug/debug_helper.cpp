/*
 * Formats coloured messages and lists of values for the log.
 */
#include "core/debug/debug_helper.h"

#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

void DebugHelper::LogColor(std::string_view message, Color32 color) {
  KQ_PATCHABLE(void, message, color);
  // Each channel takes two hex digits, so (255, 0, 10, 255) gives #FF000AFF. The vexa prefix is
  // needed because Log alone names this class's method.
  vexa::Log::Info("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", color.r, color.g, color.b, color.a, message);
}

std::string DebugHelper::Log(const std::vector<Any>& values) {
  KQ_PATCHABLE(std::string, values);
  std::string line;
  for (const Any& value : values) line += TextOfAny(value) + '\t';
  vexa::Log::Info(line);
  return line;
}

KQ_DESCRIBE(DebugHelper) {
  type.Method("LogColor", &DebugHelper::LogColor, {"message", "color"});
  type.Method("Log", &DebugHelper::Log, {"values"}).Variadic();
}

}  // namespace kq
