/*
 * Passes each arriving native message to the scene object it names, calling the named method with
 * the text as sole argument.
 */
#include "engine/base/log.h"
#include "engine/base/registry/any.h"
#include "engine/platform/native_message.h"
#include "engine/scene/scene.h"

namespace vexa {
namespace {

void Deliver(const NativeMessage& message) {
  const Ref<SceneObject> object = Scenes::Find(message.object);
  const Any arguments[] = {message.text};
  if (!object || object->Send(message.method, arguments) == 0)
    Log::Warning("nobody takes the native message {}.{}", message.object, message.method);
}

// Subscribes during static initialization; the comma expression merely yields a value.
[[maybe_unused]] const bool kListening = (NativeMessage::Arrived().Add(Deliver), true);

}  // namespace
}  // namespace vexa
