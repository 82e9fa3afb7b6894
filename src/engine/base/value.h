#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"

namespace vexa {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = OrderedMap<std::string, Value>;

/// The one dynamic value. Copies are deep, so a value never contains itself.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Integer, Real, Text, List, Map };

  Value() {}
  Value(std::nullptr_t) {}
  template <std::same_as<bool> T>
  Value(T flag) : _kind(Kind::Bool), _integer(flag) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) Value(T number)
      : _kind(Kind::Integer), _integer(static_cast<std::int64_t>(number)) {}
  Value(double number) : _kind(Kind::Real), _real(number) {}
  Value(std::string text) : _kind(Kind::Text), _text(std::move(text)) {}
  Value(std::string_view text) : _kind(Kind::Text), _text(text) {}
  Value(const char* text) : _kind(Kind::Text), _text(text) {}
  Value(ValueList list) : _kind(Kind::List), _list(std::move(list)) {}
  Value(ValueMap map) : _kind(Kind::Map), _map(std::move(map)) {}

  Value(const Value& other) { Become(other); }
  Value(Value&& other) noexcept { Become(std::move(other)); }
  /// By value, so that a value can be assigned one of its own members.
  Value& operator=(Value other) noexcept {
    Clear();
    Become(std::move(other));
    return *this;
  }
  ~Value() { Clear(); }

  Kind GetKind() const { return _kind; }
  bool IsNull() const { return _kind == Kind::Null; }
  bool IsBool() const { return _kind == Kind::Bool; }
  bool IsInteger() const { return _kind == Kind::Integer; }
  bool IsReal() const { return _kind == Kind::Real; }
  bool IsNumber() const { return IsInteger() || IsReal(); }
  bool IsText() const { return _kind == Kind::Text; }
  bool IsList() const { return _kind == Kind::List; }
  bool IsMap() const { return _kind == Kind::Map; }

  // Each throws an ArgumentError for a value of another kind. AsReal also takes an integer.
  bool AsBool() const { return Expect(Kind::Bool)._integer != 0; }
  std::int64_t AsInteger() const { return Expect(Kind::Integer)._integer; }
  double AsReal() const { return IsInteger() ? static_cast<double>(_integer) : Expect(Kind::Real)._real; }
  const std::string& AsText() const { return Expect(Kind::Text)._text; }
  const ValueList& AsList() const { return Expect(Kind::List)._list; }
  const ValueMap& AsMap() const { return Expect(Kind::Map)._map; }
  std::string& AsText() { return const_cast<std::string&>(std::as_const(*this).AsText()); }
  ValueList& AsList() { return const_cast<ValueList&>(std::as_const(*this).AsList()); }
  ValueMap& AsMap() { return const_cast<ValueMap&>(std::as_const(*this).AsMap()); }

  /// The member of a map; a null pointer when this is no map or lacks the key.
  const Value* Find(std::string_view key) const { return IsMap() ? _map.Find(key) : nullptr; }
  /// Like Find, but gives the null value, so that lookups chain.
  const Value& Get(std::string_view key) const;

  bool operator==(const Value& other) const;

  static std::string_view NameOf(Kind kind);

 private:
  const Value& Expect(Kind kind) const {
    if (_kind != kind) ThrowWrongKind(kind);
    return *this;
  }
  [[noreturn]] void ThrowWrongKind(Kind wanted) const;

  /// Copies `other`, or moves from it when it is an rvalue, into this, which holds nothing yet.
  template <class V>
  void Become(V&& other) {
    switch (_kind = other._kind) {
      case Kind::Null:
        break;
      case Kind::Bool:
      case Kind::Integer:
        _integer = other._integer;
        break;
      case Kind::Real:
        _real = other._real;
        break;
      case Kind::Text:
        new (&_text) std::string(std::forward<V>(other)._text);
        break;
      case Kind::List:
        new (&_list) ValueList(std::forward<V>(other)._list);
        break;
      case Kind::Map:
        new (&_map) ValueMap(std::forward<V>(other)._map);
        break;
    }
  }

  void Clear() noexcept {
    if (_kind == Kind::Text) {
      _text.~basic_string();
    } else if (_kind > Kind::Text) {
      ClearCollection();
    }
  }
  void ClearCollection() noexcept;

  Kind _kind = Kind::Null;
  union {
    std::int64_t _integer;
    double _real;
    std::string _text;
    ValueList _list;
    ValueMap _map;
  };
};

}  // namespace vexa
