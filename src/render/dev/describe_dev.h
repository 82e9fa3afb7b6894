#pragma once

#include "engine/base/registry/describe.h"
#include "engine/scene/component.h"

namespace kq {

/// Scenes may use a development component; hot code may not, and so keeps names such as Test for itself.
template <class T>
void DescribeDevComponent(vexa::ClassBuilder<T>& type) {
  type.template Base<vexa::Component>();
  type.NativeOnly();
}

}  // namespace kq
