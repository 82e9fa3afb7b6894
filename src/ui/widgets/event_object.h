#pragma once

#include "core/kq.h"
#include "engine/base/registry/describe.h"

namespace kq {

/// Describes a class derived from Event<Argument>, which hot code holds as an object.
template <class Argument, class Self>
void DescribeEventObject(ClassBuilder<Self>& type) {
  type.template Constructor<>();
  type.Method("AddListener",
              OnObject([](Self& self, const Action<Argument>& listener) { self.Add(listener); }),
              {"listener"});
  type.Method("RemoveListener", &Self::Remove, {"listener"});
  type.Method("RemoveAllListeners", &Self::Clear);
  type.Method("Invoke", OnObject([](Self& self, Argument value) { self.Raise(value); }), {"value"});
}

}  // namespace kq
