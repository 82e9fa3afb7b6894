#pragma once

#include <cstddef>
#include <optional>

#include "engine/base/registry/type_of.h"

namespace vexa {

/// An object of a described class, as reflection sees it. `object` points at a whole `type`.
struct Instance {
  const Class* type = nullptr;
  void* object = nullptr;

  Instance() = default;
  Instance(const Class* type, void* object) : type(type), object(object) {}
  Instance(EngineObject& engineObject);

  /// What a value of kind Object, Shared or Record stands for. Empty when that is null or undescribed.
  static Instance In(const Type& type, const void* storage);

  explicit operator bool() const { return object != nullptr; }

  /// The part of the object that is a `base`; null when it is none.
  void* As(const Class& base) const;
};

/// One value of any type, or nothing. Where Value is data, this is for calls by name and for hot code's
/// `object`.
class Any {
 public:
  Any() = default;
  Any(std::nullptr_t) {}

  template <class T, class Bare = std::decay_t<const T&>>
  requires(!std::is_same_v<Bare, Any> && !std::is_null_pointer_v<Bare> &&
           !std::is_same_v<Bare, std::optional<Any>>) Any(const T& value) {
    using Carrier = detail::Carrier<const Bare&>;
    using Stored = typename Carrier::Stored;
    Fill(TypeOf<Stored>(), [&](void* room) { new (room) Stored(Carrier::Pack(value)); });
  }

  /// Each throws an Error where the type does not allow it.
  static Any DefaultOf(const Type& type);
  static Any CopyOf(const Type& type, const void* storage);

  /// `construct(void* room)` makes the value, or throws. Nothing is held for the type void.
  template <class F>
  static Any Build(const Type& type, F&& construct) {
    Any any;
    any.Fill(type, construct);
    return any;
  }

  Any(const Any& other);
  Any(Any&& other) noexcept { Take(other); }
  Any& operator=(Any other) noexcept;
  ~Any() { Reset(); }

  bool HasValue() const { return _type != nullptr; }
  const Type* GetType() const { return _type; }
  void* Data() { return _heap ? _heap.get() : _room; }
  const void* Data() const { return _heap ? _heap.get() : _room; }

  /// Null unless the value is of exactly this type.
  template <class T>
  T* GetIf() {
    return _type == &TypeOf<T>() ? static_cast<T*>(Data()) : nullptr;
  }
  template <class T>
  const T* GetIf() const {
    return const_cast<Any*>(this)->GetIf<T>();
  }

  Instance GetInstance() const { return _type ? Instance::In(*_type, Data()) : Instance(); }

  /// The same value as another type, where nothing is lost or made up: numbers that fit, objects as a
  /// class that they have, collections item by item, data to and from Value, nothing as an empty one.
  std::optional<Any> ConvertTo(const Type& type) const;

  /// ConvertTo, throwing an ArgumentError where that gives none.
  template <class T>
  T To() const {
    return std::move(*static_cast<T*>(Require(TypeOf<T>()).Data()));
  }

 private:
  template <class F>
  void Fill(const Type& type, F&& construct) {
    if (type.size > sizeof(_room)) _heap.reset(new std::byte[type.size]);
    construct(Data());
    if (type.kind != TypeKind::Void) _type = &type;
  }
  Any Require(const Type& type) const;
  void Take(Any& other) noexcept;
  void Reset() noexcept;

  alignas(std::max_align_t) std::byte _room[48];
  const Type* _type = nullptr;
  std::unique_ptr<std::byte[]> _heap;
};

}  // namespace vexa
