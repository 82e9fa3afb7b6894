#pragma once

#include <string>
#include <vector>

#include "engine/base/registry/any.h"

namespace vexa {

/// An object of hot code that has no counterpart in C++. An Any holds one by a shared pointer, and two
/// such pointers are equal when they stand for the same object. Any::ConvertTo asks it, so a list or a
/// dictionary of hot code converts to a Value.
class ForeignObject {
 public:
  /// What an object is as data, one level deep.
  struct Contents {
    /// A Number is one that no C++ type holds exactly. ToString gives its digits.
    enum Kind { Other, Number, List, Map };

    Kind kind = Other;
    /// For a map, the text of each key and its value in turns.
    std::vector<Any> items;
  };

  virtual ~ForeignObject() = default;

  /// Null unless that is what `value` holds.
  static std::shared_ptr<ForeignObject> In(const Any& value) {
    const auto* held = value.GetIf<std::shared_ptr<ForeignObject>>();
    return held ? *held : nullptr;
  }

  /// True once the code that it belongs to has been unloaded.
  virtual bool Expired() const = 0;
  virtual std::optional<Any> ConvertTo(const Type& type) const = 0;
  virtual Contents Open() const { return {}; }
  /// Its text form.
  virtual std::string ToString() const = 0;
  /// What the object itself says of equality, which may be more than identity.
  virtual bool Equals(const ForeignObject& other) const = 0;
};

}  // namespace vexa
