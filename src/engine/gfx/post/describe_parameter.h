#pragma once

#include "engine/base/registry/describe.h"
#include "engine/gfx/post/post_effect.h"

namespace vexa {

/// To files and hot code a parameter is a plain field, and writing it overrides it:
/// `DescribeParameter<&Bloom::intensity>(type, "intensity")`.
template <auto Member, class Effect>
void DescribeParameter(ClassBuilder<Effect>& type, std::string_view name) {
  using T = decltype((std::declval<Effect&>().*Member).value);
  type.Field(name, OnObject([](Effect& self) -> T { return (self.*Member).Get(); }),
             OnObject([](Effect& self, T value) { (self.*Member).Override(std::move(value)); }));
}

}  // namespace vexa
