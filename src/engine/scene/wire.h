#pragma once

#include <string>
#include <vector>

#include "engine/base/registry/any.h"

namespace vexa {

/// A listener that is data: when `source` fires, `method` is called on `target`.
struct Wire {
  /// An event, or a property that holds a callback.
  std::string source;
  Ref<EngineObject> target;
  std::string method;
  /// When there are none, the method gets the event's own arguments, or none if it does not take them.
  std::vector<Any> arguments;
};

}  // namespace vexa
