#pragma once

#include <string>

#include "engine/base/registry/any.h"

namespace vexa {

/// An object of hot code that has no counterpart in C++. An Any holds one by a shared pointer, and two
/// such pointers are equal when they stand for the same object. Any::ConvertTo asks it, so a list or a
/// dictionary of hot code converts to a Value.
class ForeignObject {
 public:
  virtual ~ForeignObject() = default;

  /// Null unless that is what `value` holds.
  static std::shared_ptr<ForeignObject> In(const Any& value) {
    const auto* held = value.GetIf<std::shared_ptr<ForeignObject>>();
    return held ? *held : nullptr;
  }

  /// True once the code that it belongs to has been unloaded.
  virtual bool Expired() const = 0;
  virtual std::optional<Any> ConvertTo(const Type& type) const = 0;
  /// Its text form.
  virtual std::string ToString() const = 0;
  /// What the object itself says of equality, which may be more than identity.
  virtual bool Equals(const ForeignObject& other) const = 0;
};

}  // namespace vexa
