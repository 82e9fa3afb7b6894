/*
 * Describes the object base, waitables and the log to the class registry, tying each registered
 * name to the native function that answers it.
 */
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/waitable.h"

namespace vexa {

VEXA_DESCRIBE(EngineObject) {
  type.Property("name", &EngineObject::Name, &EngineObject::SetName);
  type.Method("Destroy", &Destroy, {"target"});
  type.Method("DestroyNow", &DestroyNow, {"target"});
}

VEXA_DESCRIBE(Waitable) {
  type.Property("isDone", &Waitable::IsDone);
}

VEXA_DESCRIBE(Log) {
  // The lambda settles on the plain-text overload, so braces in the text are not read as a format.
  type.Method("Info", [](std::string_view text) { Log::Info(text); }, {"text"});
  type.Method("Warning", [](std::string_view text) { Log::Warning(text); }, {"text"});
  type.Method("Error", [](std::string_view text) { Log::Error(text); }, {"text"});
}

}  // namespace vexa
