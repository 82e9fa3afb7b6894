/*
 * Gives each shader property name a number in one table for the whole program, and keeps property
 * values in short lists that are searched by that number.
 */
#include "engine/gfx/properties.h"

#include <deque>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace vexa {
namespace {

struct PropertyNames {
  // A deque does not move its elements when it grows at the end, so the map's keys, which are
  // views of these strings, stay valid.
  std::deque<std::string> names;
  std::unordered_map<std::string_view, int> numbers;
};

}  // namespace

PropertyId::PropertyId(std::string_view name) {
  auto& [names, numbers] = Immortal<PropertyNames>();
  auto found = numbers.find(name);
  // The size is read before the insertion, so it equals the index of the new name: the third name
  // gets 2.
  if (found == numbers.end()) found = numbers.emplace(names.emplace_back(name), numbers.size()).first;
  _number = found->second;
}

PropertyId::PropertyId(int number) : _number(number) {
  if (number < 0 || number >= std::ssize(Immortal<PropertyNames>().names))
    throw ArgumentError("no shader property has the id " + std::to_string(number));
}

PropertyId PropertyId::MainTexture() {
  static const PropertyId id = "_MainTex";
  return id;
}

const std::string& PropertyId::Name() const {
  return Immortal<PropertyNames>().names[_number];
}

PropertySet& PropertySet::Global() {
  return Immortal<PropertySet>();
}

bool PropertySet::Set(PropertyId id, PropertyValue value) {
  for (auto& [each, held] : _entries) {
    if (each != id) continue;
    // An equal value is no change, so the caller can tell whether anything has to be updated. An
    // id has at most one entry.
    if (held == value) return false;
    held = std::move(value);
    return true;
  }
  _entries.emplace_back(id, std::move(value));
  return true;
}

const PropertyValue* PropertySet::FindValue(PropertyId id) const {
  for (const auto& [each, held] : _entries) {
    if (each == id) return &held;
  }
  return nullptr;
}

}  // namespace vexa
