#pragma once

#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/event.h"
#include "engine/base/registry/registry.h"

/// Describes a class or an enumeration, beside its code. Templates, messages, calls by name and the C#
/// API all read this one description. A class that describes private members says VEXA_DESCRIBED.
///
///     VEXA_DESCRIBE(Door) {
///       type.Base<Component>();
///       type.Field("speed", &Door::speed);
///       type.Field("label", &Door::Label, &Door::SetLabel);
///       type.Property("isOpen", &Door::IsOpen);
///       type.Event("onOpened", &Door::onOpened);
///       type.Method("Open", &Door::Open, {"by", {"seconds", 0.5f}});
///       type.Method("Close", Overload<float>(&Door::Close), {"seconds"});
///     }
#define VEXA_DESCRIBE(T) VEXA_DESCRIBE_IN("Vexa", T)

#define VEXA_DESCRIBE_IN(space, T)                                               \
  void Describe(::vexa::ClassBuilder<T>&);                                       \
  static const ::vexa::Description VEXA_JOIN(vexaDescription, __LINE__){         \
      space, #T, &::vexa::detail::description<T>, [](::vexa::Class& described) { \
        ::vexa::ClassBuilder<T> builder(described);                              \
        Describe(builder);                                                       \
      }};                                                                        \
  void Describe([[maybe_unused]] ::vexa::ClassBuilder<T>& type)

#define VEXA_JOIN(a, b) VEXA_JOIN_EXPANDED(a, b)
#define VEXA_JOIN_EXPANDED(a, b) a##b

namespace vexa {

/// Enlists one description before main() runs. Nothing else happens until the registry is first used.
struct Description {
  Description(const char* space, const char* name, Class** slot, void (*describe)(Class&));

  const char* space;
  const char* name;
  Class** slot;
  void (*describe)(Class&);
  const Description* next;
};

namespace detail {

template <class... A>
struct OverloadPicker {
  template <class R>
  constexpr auto operator()(R (*function)(A...)) const {
    return function;
  }
  template <class R, class T>
  constexpr auto operator()(R (T::*method)(A...)) const {
    return method;
  }
  template <class R, class T>
  constexpr auto operator()(R (T::*method)(A...) const) const {
    return method;
  }
};

// A target is any pointer, to a struct too, copied by its bytes.
// NOLINTBEGIN(bugprone-sizeof-expression)
template <class P>
P TargetOf(const Method& method) {
  P pointer;
  std::memcpy(&pointer, method.target, sizeof(P));
  return pointer;
}

/// A method before it has a name and an owner.
struct Binding {
  template <class P>
  Binding(const Signature& signature, Method::Thunk thunk, bool isStatic, P pointer)
      : signature(&signature), thunk(thunk), isStatic(isStatic) {
    static_assert(sizeof(P) <= sizeof(target));
    std::memcpy(target, &pointer, sizeof(P));
  }
  // NOLINTEND(bugprone-sizeof-expression)
  Binding() = default;

  const Signature* signature = nullptr;
  Method::Thunk thunk = nullptr;
  bool isStatic = false;
  std::byte target[sizeof(Method::target)]{};
};

/// T made of these arguments. clang 14 cannot yet make an aggregate of parentheses.
template <class T, class... A>
T Construct(A&&... arguments) {
  if constexpr (std::is_aggregate_v<T>) {
    return T{std::forward<A>(arguments)...};
  } else {
    return T(std::forward<A>(arguments)...);
  }
}

template <class T, class... A>
std::shared_ptr<T> ConstructShared(A&&... arguments) {
  if constexpr (std::is_aggregate_v<T>) {
    return std::shared_ptr<T>(new T{std::forward<A>(arguments)...});
  } else {
    return std::make_shared<T>(std::forward<A>(arguments)...);
  }
}

template <class T, class P, class R, class... A>
void MemberThunk(const Method& method, void* self, void* const* arguments, void* result) {
  const auto call = [&](auto&&... unpacked) -> R {
    if constexpr (std::is_member_pointer_v<P>) {
      return (static_cast<T*>(self)->*TargetOf<P>(method))(static_cast<decltype(unpacked)>(unpacked)...);
    } else {
      return TargetOf<P>(method)(*static_cast<T*>(self), static_cast<decltype(unpacked)>(unpacked)...);
    }
  };
  CallNative<R, A...>(call, arguments, result, std::index_sequence_for<A...>());
}

template <class R, class... A>
void StaticThunk(const Method& method, void*, void* const* arguments, void* result) {
  CallNative<R, A...>(TargetOf<R (*)(A...)>(method), arguments, result, std::index_sequence_for<A...>());
}

/// A function whose first parameter is the object.
template <class F>
struct OnObject {
  F function;
};

template <class T, class R, class... A>
Binding Bind(R (*function)(A...)) {
  return {CalledSignatureOf<R, A...>::value, StaticThunk<R, A...>, true, function};
}
template <class T, class R, class Owner, class... A>
Binding Bind(R (Owner::*method)(A...)) {
  return {CalledSignatureOf<R, A...>::value, MemberThunk<T, decltype(method), R, A...>, false, method};
}
template <class T, class R, class Owner, class... A>
Binding Bind(R (Owner::*method)(A...) const) {
  return {CalledSignatureOf<R, A...>::value, MemberThunk<T, decltype(method), R, A...>, false, method};
}
template <class T, class R, class Self, class... A>
Binding Bind(OnObject<R (*)(Self, A...)> wrapped) {
  return {CalledSignatureOf<R, A...>::value, MemberThunk<T, R (*)(Self, A...), R, A...>, false,
          wrapped.function};
}
template <class T, class F>
requires requires {
  &F::operator();
}
Binding Bind(F lambda) {
  return Bind<T>(+lambda);
}

/// Reaches a data member or a static variable.
template <class T, class P>
struct Variable {
  static auto& In(const Method& method, [[maybe_unused]] void* self) {
    if constexpr (std::is_member_pointer_v<P>) {
      return static_cast<T*>(self)->*TargetOf<P>(method);
    } else {
      return *TargetOf<P>(method);
    }
  }
  using Declared = std::remove_reference_t<std::invoke_result_t<decltype(&In), const Method&, void*>>;
  using Held = std::remove_const_t<Declared>;
  static constexpr bool isStatic = !std::is_member_pointer_v<P>;

  static void Get(const Method& method, void* self, void* const*, void* result) {
    ResultCarrier<Held>::Store(result, In(method, self));
  }
  static void Set(const Method& method, void* self, void* const* arguments, void*) {
    In(method, self) = Carrier<Held>::Unpack(arguments[0]);
  }

  static Binding Getter(P pointer) { return {SignatureOf<Held>::value, Get, isStatic, pointer}; }
  static Binding Setter([[maybe_unused]] P pointer) {
    if constexpr (!std::is_const_v<Declared>) return {SignatureOf<void, Held>::value, Set, isStatic, pointer};
    return {};
  }
};

/// Reaches an event that is a member, a static variable, or the result of a function without parameters.
template <class T, class P>
struct EventAccess {
  static auto& In(const Method& method, void* self) {
    if constexpr (std::is_member_function_pointer_v<P>) {
      return (static_cast<T*>(self)->*TargetOf<P>(method))();
    } else if constexpr (std::is_function_v<std::remove_pointer_t<P>>) {
      return TargetOf<P>(method)();
    } else {
      return Variable<T, P>::In(method, self);
    }
  }
  using Listener =
      typename std::remove_reference_t<std::invoke_result_t<decltype(&In), const Method&, void*>>::Listener;

  static void Add(const Method& method, void* self, void* const* arguments, void*) {
    In(method, self).Add(Carrier<Listener>::Unpack(arguments[0]));
  }
  static void Remove(const Method& method, void* self, void* const* arguments, void*) {
    In(method, self).Remove(Carrier<Listener>::Unpack(arguments[0]));
  }
  static Binding With(Method::Thunk thunk, P pointer) {
    return {SignatureOf<void, Listener>::value, thunk, !std::is_member_pointer_v<P>, pointer};
  }
};

/// The part of ClassBuilder that need not be compiled again for each class.
class UntypedBuilder {
 public:
  /// The name and the namespace for hot code, where they are not those of the description.
  void Named(std::string name) { _class.name = std::move(name); }
  void InNamespace(std::string space) { _class.space = std::move(space); }

  /// Templates and messages reach the class, hot code does not.
  void NativeOnly() { _class.nativeOnly = true; }

 protected:
  explicit UntypedBuilder(Class& described) : _class(described) {}

  Method& AddMethod(std::deque<Method>& to, std::string_view name, const Binding& binding,
                    std::initializer_list<Parameter> parameters);
  Property& AddProperty(std::string_view name, const Binding& getter, const Binding& setter, bool isField);
  EventMember& AddEvent(std::string_view name, const Binding& add, const Binding& remove);

  Class& _class;
};

}  // namespace detail

/// Picks one overload by its parameters: `Overload<int, const std::string&>(&Door::Open)`.
template <class... A>
inline constexpr detail::OverloadPicker<A...> Overload;

/// Presents a function or lambda that takes the object first as a member of the object's class.
template <class F>
auto OnObject(F function) {
  return detail::OnObject<decltype(+function)>{+function};
}

/// Where a function is wanted, it may be a member function, a static one, a lambda without captures
/// (static too), or an OnObject.
template <class T>
class ClassBuilder : public detail::UntypedBuilder {
 public:
  explicit ClassBuilder(Class& described) : UntypedBuilder(described) {
    _class.native = &typeid(T);
    if constexpr (std::is_enum_v<T>) {
      _class.category = Class::Category::Enum;
      _class.valueType = &TypeOf<T>();
    } else if constexpr (detail::Engine<T>) {
      _class.category = Class::Category::Engine;
      _class.fromEngine = [](EngineObject* object) -> void* { return dynamic_cast<T*>(object); };
      if constexpr (std::is_default_constructible_v<T>)
        _class.createEngine = []() -> EngineObject* { return new T(); };
    } else {
      _class.sharedType = &TypeOf<std::shared_ptr<T>>();
      if constexpr (std::is_default_constructible_v<T>)
        _class.createPlain = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
  }

  /// Every engine class names its nearest described base.
  template <class B>
  void Base() {
    _class.base = detail::description<B>;
    VEXA_ASSERT(_class.base != nullptr);
    _class.toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
  }

  /// Hot code gets a value type made of the fields, and a template may list them in order: [1, 2, 3].
  void Struct() {
    _class.category = Class::Category::Struct;
    _class.valueType = &TypeOf<T>();
  }

  void Values(std::initializer_list<std::pair<std::string_view, T>> values) requires std::is_enum_v<T> {
    for (const auto& [name, value] : values)
      _class.enumerators.push_back({name, static_cast<std::int64_t>(value)});
  }

  /// Gives hot code callback types that no described member mentions.
  template <class... C>
  void CallbackTypes() {
    (_class.callbackTypes.push_back(&TypeOf<C>()), ...);
  }

  /// Lets hot code say `new`. Call it after Struct().
  template <class... A>
  vexa::Method& Constructor(std::initializer_list<Parameter> parameters = {}) {
    if constexpr (detail::Engine<T>) {
      return Factory([](A... arguments) { return Make<T>(std::forward<A>(arguments)...); }, parameters);
    } else {
      if constexpr (std::is_move_constructible_v<T>) {
        if (_class.valueType)
          return Factory([](A... arguments) { return detail::Construct<T>(std::forward<A>(arguments)...); },
                         parameters);
      }
      return Factory([](A... arguments) { return detail::ConstructShared<T>(std::forward<A>(arguments)...); },
                     parameters);
    }
  }

  /// A constructor for hot code that is a function in C++.
  template <class F>
  vexa::Method& Factory(F function, std::initializer_list<Parameter> parameters = {}) {
    return AddMethod(_class.constructors, ".ctor", detail::Bind<T>(function), parameters);
  }

  /// An operator is a static method named as in C#: "operator+", "operator==", "operator implicit".
  template <class F>
  vexa::Method& Method(std::string_view name, F function, std::initializer_list<Parameter> parameters = {}) {
    return AddMethod(_class.methods, name, detail::Bind<T>(function), parameters);
  }

  /// State that a template sets and a copy takes over: a data member, or a getter and a setter.
  template <class... P>
  vexa::Property& Field(std::string_view name, P... access) {
    return Accessors(name, true, access...);
  }

  /// Anything else that reads like a variable: a data member, a static, a getter with or without a
  /// setter. A template may set one only as a shorthand for fields, since a copy does not take it over.
  template <class... P>
  vexa::Property& Property(std::string_view name, P... access) {
    return Accessors(name, false, access...);
  }

  template <class P>
  EventMember& Event(std::string_view name, P event) {
    using Access = detail::EventAccess<T, P>;
    return AddEvent(name, Access::With(Access::Add, event), Access::With(Access::Remove, event));
  }

 private:
  template <class P>
  vexa::Property& Accessors(std::string_view name, bool isField, P pointer) {
    if constexpr (std::is_member_object_pointer_v<P> ||
                  (std::is_pointer_v<P> && !std::is_function_v<std::remove_pointer_t<P>>)) {
      using Variable = detail::Variable<T, P>;
      return AddProperty(name, Variable::Getter(pointer), Variable::Setter(pointer), isField);
    } else {
      return AddProperty(name, detail::Bind<T>(pointer), {}, isField);
    }
  }

  template <class G, class S>
  vexa::Property& Accessors(std::string_view name, bool isField, G getter, S setter) {
    return AddProperty(name, detail::Bind<T>(getter), detail::Bind<T>(setter), isField);
  }
};

}  // namespace vexa
