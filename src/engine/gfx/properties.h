#pragma once

#include <variant>

#include "engine/base/math/matrix.h"
#include "engine/gfx/texture.h"

namespace vexa {

/// The name of a shader property as a number. A text converts to one by a hash look-up, so keep the id
/// where it is used often.
class PropertyId {
 public:
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}
  /// Throws an ArgumentError for a number that no name has been given.
  explicit PropertyId(int number);

  /// "_MainTex".
  static PropertyId MainTexture();

  int Number() const { return _number; }
  const std::string& Name() const;

  bool operator==(const PropertyId&) const = default;

 private:
  int _number;
};

/// Numbers, colours and vectors are one kind: a shader takes as many components as it declares.
using PropertyValue = std::variant<Vector4, Matrix4, Ref<Texture>>;

/// Values for shader properties, by name.
class PropertySet {
 public:
  using Entry = std::pair<PropertyId, PropertyValue>;

  /// What a shader gets for a property that its material does not set, before its own default.
  static PropertySet& Global();

  /// True if that changed anything.
  bool Set(PropertyId id, PropertyValue value);
  /// Null when the property is not set, or to another kind of value.
  template <class T>
  const T* Find(PropertyId id) const {
    return std::get_if<T>(FindValue(id));
  }
  const PropertyValue* FindValue(PropertyId id) const;

  const std::vector<Entry>& Entries() const { return _entries; }

 private:
  std::vector<Entry> _entries;
};

}  // namespace vexa
