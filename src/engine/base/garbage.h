#pragma once

#include "engine/base/event.h"
#include "engine/base/immortal.h"

namespace vexa {

/// Raising it has every runtime collect its garbage, which may hold the last Refs to engine objects.
inline Event<>& GarbageCollection() {
  struct Collectors : Event<> {};
  return Immortal<Collectors>();
}

}  // namespace vexa
