#pragma once

#include <string>

#include "engine/base/event.h"

namespace vexa {

/// A text that native code addresses to a method of a named scene object.
struct NativeMessage {
  /// For any thread. The message is delivered at the beginning of the next frame.
  static void Post(NativeMessage message);
  /// The scene listens here.
  static Event<const NativeMessage&>& Arrived();

  std::string object;
  std::string method;
  std::string text;
};

}  // namespace vexa
