#include "engine/base/value.h"

#include <fmt/core.h>

#include "engine/base/error.h"

namespace vexa {

void Value::ClearCollection() noexcept {
  if (IsList()) {
    _list.~ValueList();
  } else {
    _map.~ValueMap();
  }
}

const Value& Value::Get(std::string_view key) const {
  static const Value null;
  const Value* member = Find(key);
  return member ? *member : null;
}

bool Value::operator==(const Value& other) const {
  if (_kind != other._kind) return false;
  switch (_kind) {
    case Kind::Null:
      return true;
    case Kind::Bool:
    case Kind::Integer:
      return _integer == other._integer;
    case Kind::Real:
      return _real == other._real;
    case Kind::Text:
      return _text == other._text;
    case Kind::List:
      return _list == other._list;
    case Kind::Map:
      return _map == other._map;
  }
  return false;
}

std::string_view Value::NameOf(Kind kind) {
  constexpr std::string_view names[] = {"null",   "a boolean", "an integer", "a real",
                                        "a text", "a list",    "a map"};
  return names[static_cast<int>(kind)];
}

void Value::ThrowWrongKind(Kind wanted) const {
  throw ArgumentError(fmt::format("expected {}, found {}", NameOf(wanted), NameOf(_kind)));
}

}  // namespace vexa
