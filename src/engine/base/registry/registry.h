#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/registry/any.h"

namespace vexa {

struct Parameter {
  Parameter(const char* name) : name(name) {}
  Parameter(const char* name, Any fallback) : name(name), optional(true), fallback(std::move(fallback)) {}

  std::string_view name;
  bool optional = false;
  /// The callee only writes it.
  bool out = false;
  /// The default of an optional parameter, still to be converted to its type.
  Any fallback;
};

inline Parameter Out(const char* name) {
  Parameter parameter(name);
  parameter.out = true;
  return parameter;
}

/// What a description may add to any member.
template <class Self>
struct Member {
  /// Templates and messages reach the member, hot code does not.
  Self& NativeOnly() {
    nativeOnly = true;
    return static_cast<Self&>(*this);
  }

  /// Only the hand-written C# of the API sees the member, and offers it in a form of its own.
  Self& Internal() {
    internal = true;
    return static_cast<Self&>(*this);
  }

  /// Hot code may call the member on any thread, and not only on the main one. Whatever it touches must be
  /// safe for that: it may share no state with the main thread that is not locked or only read.
  Self& AnyThread() {
    anyThread = true;
    return static_cast<Self&>(*this);
  }

  std::string_view name;
  const Class* owner = nullptr;
  bool isStatic = false;
  bool nativeOnly = false;
  bool internal = false;
  bool anyThread = false;
};

struct Method : Member<Method> {
  using Thunk = void (*)(const Method&, void* self, void* const* arguments, void* result);

  /// Hot code writes the first parameter, a class, as a type argument: `Find<T>(name)` for
  /// `Find(const Class&, name)`. The result, or each item of it, then has the type T.
  Method& Generic() {
    generic = true;
    return *this;
  }

  /// Hot code may also call this static method as if it were a member of its first parameter.
  Method& Extension() {
    extension = true;
    return *this;
  }

  /// Hot code may also give the items of the last parameter, a list, one by one.
  Method& Variadic() {
    variadic = true;
    return *this;
  }

  explicit operator bool() const { return thunk != nullptr; }

  /// `self` points at the owner's part of the object. See Signature for the rest.
  void Invoke(void* self, void* const* arguments, void* result) const {
    thunk(*this, self, arguments, result);
  }

  /// Converts the arguments, fills in defaults, calls, and hands in-place arguments back.
  /// Throws an ArgumentError when the object or an argument does not fit.
  Any Call(Instance self, std::span<Any> arguments = {}) const;

  /// Whether Call would take these arguments.
  bool Accepts(std::span<const Any> arguments) const;

  std::string FullName() const;

  const Signature* signature = nullptr;
  /// Empty when the description gave no names; otherwise one for each parameter.
  std::vector<Parameter> parameters;
  bool generic = false;
  bool extension = false;
  bool variadic = false;
  Thunk thunk = nullptr;
  /// The function or member pointer that the thunk calls.
  alignas(void*) std::byte target[2 * sizeof(void*)]{};
};

struct Property : Member<Property> {
  Property& AnyThread() {
    getter.anyThread = setter.anyThread = true;
    return Member::AnyThread();
  }

  const Type& GetType() const { return *getter.signature->result; }
  Any Get(Instance self) const { return getter.Call(self); }
  void Set(Instance self, Any value) const;

  Method getter;
  /// Empty when the property is read-only.
  Method setter;
  /// A field is what an object is made of: copying a template copies the fields and nothing else.
  bool isField = false;
};

struct EventMember : Member<EventMember> {
  EventMember& AnyThread() {
    add.anyThread = remove.anyThread = true;
    return Member::AnyThread();
  }

  const Type& ListenerType() const { return *add.signature->parameters[0].type; }

  Method add;
  Method remove;
};

/// One described class or enumeration.
class Class {
 public:
  enum class Category {
    Engine,  ///< derives from EngineObject
    Plain,   ///< hot code holds it by reference
    Struct,  ///< hot code holds it by value, as its fields
    Enum,
  };

  struct Enumerator {
    std::string_view name;
    std::int64_t number;
  };

  /// The name that hot code uses, with its namespace.
  std::string FullName() const { return space.empty() ? name : space + "." + name; }

  bool IsA(const Class& other) const;

  // These also search the base classes, the most derived first.
  const Property* FindProperty(std::string_view wanted) const;
  const EventMember* FindEvent(std::string_view wanted) const;
  const Method* FindMethod(std::string_view wanted, std::span<const Any> arguments) const;
  std::vector<const Method*> FindMethods(std::string_view wanted) const;

  /// Every field, those of the base classes first.
  std::vector<const Property*> Fields() const;

  /// A nested class is "Outer.Inner".
  std::string name;
  std::string space;
  Category category = Category::Plain;
  const std::type_info* native = nullptr;
  bool nativeOnly = false;

  const Class* base = nullptr;
  void* (*toBase)(void* object) = nullptr;

  /// Engine classes: the object as this class, or null when it is none.
  void* (*fromEngine)(EngineObject* object) = nullptr;
  /// Each is null unless the class is of that category and has a default constructor.
  EngineObject* (*createEngine)() = nullptr;
  std::shared_ptr<void> (*createPlain)() = nullptr;
  /// Structs and enumerations: the type that holds one by value.
  const Type* valueType = nullptr;
  /// Plain classes: the shared pointer to one.
  const Type* sharedType = nullptr;

  std::deque<Method> constructors;
  std::deque<Method> methods;
  std::deque<Property> properties;
  std::deque<EventMember> events;
  std::vector<Enumerator> enumerators;
  std::vector<const Type*> callbackTypes;
};

/// Every class that has been described (see describe.h). Built on first use, then read-only.
class Registry {
 public:
  /// Sorted by full name.
  static std::span<const Class* const> Classes();

  /// By full name, or by the name alone when only one class has it. Null when there is none.
  static const Class* Find(std::string_view name);
  static const Class* Find(const std::type_info& native);

  static const Class& ClassOf(const EngineObject& object);

  /// Throws an Error when the type has not been described.
  static const Class& Require(const std::type_info& native);
};

template <class T>
const Class& ClassOf() {
  static const Class& described = Registry::Require(typeid(T));
  return described;
}

/// The enumerator's name, or the number as text when it has none.
std::string EnumName(const Class& enumeration, std::int64_t number);
std::optional<std::int64_t> EnumNumber(const Class& enumeration, std::string_view name);

template <class E>
std::string EnumName(E value) {
  return EnumName(ClassOf<E>(), static_cast<std::int64_t>(value));
}

}  // namespace vexa
