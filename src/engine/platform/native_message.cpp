/*
 * Hands messages from any thread to the work queue, whose job owns the texts and raises the event.
 */
#include "engine/platform/native_message.h"

#include "engine/base/immortal.h"
#include "engine/platform/work_queue.h"

namespace vexa {

void NativeMessage::Post(NativeMessage message) {
  WorkQueue::Post([message = std::move(message)] { Arrived().Raise(message); });
}

Event<const NativeMessage&>& NativeMessage::Arrived() {
  return Immortal<Event<const NativeMessage&>>();
}

}  // namespace vexa
