/*
 * Builds a constant Type for each C++ type at compile time, and translates between C++ calls and
 * reflected calls. TypeOf<T>() hands out the constant that TypeTraits<T>::Make() assembles, mostly
 * from BasicType plus the operations that suit the kind. For calls, Carrier and ResultCarrier
 * choose the form in which a parameter or result is stored, and SignatureOf records those forms.
 * CallNative unpacks stored arguments to call C++, while CallForeign packs C++ arguments to call a
 * ForeignFunction. The traits of Callback join both directions, so a change to a Carrier affects
 * signatures, packing and unpacking together.
 */
#pragma once

#include <array>
#include <new>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/registry/type.h"
#include "engine/base/value.h"

namespace vexa {

/// Specialise this, with `static constexpr Type Make()`, to present a class of your own as a collection.
template <class T>
struct TypeTraits;

namespace detail {

// An inline variable is one object in the whole program, which is what lets types be compared by
// address.
template <class T>
inline constexpr Type kType = TypeTraits<T>::Make();

/// Filled when the registry is built.
template <class T>
inline Class* description = nullptr;

// For a class that is only declared, sizeof fails and the concept is false. Without that test
// is_base_of would be given an incomplete type, which it does not allow.
template <class T>
concept Engine = std::is_class_v<T> && sizeof(T) != 0 && std::is_base_of_v<EngineObject, T>;

template <class T>
concept MapLike = requires {
  typename T::mapped_type;
};

// Maps and std::string satisfy this too, so whoever asks must rule them out first. Sets also pass,
// since they take a position as a hint.
template <class T>
concept ListLike = requires(T list, typename T::value_type item) {
  typename T::allocator_type;
  list.insert(list.end(), std::move(item));
};

template <class T>
constexpr bool IsCopyable() {
  // Containers claim to be copyable whatever they hold.
  if constexpr (MapLike<T>) {
    return IsCopyable<typename T::mapped_type>();
  } else if constexpr (ListLike<T>) {
    // std::vector<std::unique_ptr<int>> claims to be copyable, yet its copy would not compile.
    // Asking the item gives false here, so `copy` stays null.
    return IsCopyable<typename T::value_type>();
  } else {
    return std::is_copy_constructible_v<T>;
  }
}

// Type-erased lifetime steps. Construct, Copy and Move expect raw room and start a new object
// there; Move leaves its source alive, so that one must still be destroyed. Construct
// value-initialises, so a number starts at zero.
template <class T>
struct Lifetime {
  static void Construct(void* at) { new (at) T(); }
  static void Copy(void* at, const void* from) { new (at) T(*static_cast<const T*>(from)); }
  static void Move(void* at, void* from) { new (at) T(std::move(*static_cast<T*>(from))); }
  static void Destroy(void* at) { static_cast<T*>(at)->~T(); }
};

}  // namespace detail

template <class T>
constexpr const Type& TypeOf() {
  return detail::kType<T>;
}

/// The part of a Type that every kind has. `Layout` is a type that is made, copied and destroyed just as T
/// is.
template <class T, class Layout = T>
constexpr Type BasicType(TypeKind kind) {
  // T may be any type, a pointer to a struct too.
  // NOLINTBEGIN(bugprone-sizeof-expression)
  static_assert(alignof(T) <= alignof(std::max_align_t) && sizeof(T) == sizeof(Layout));
  using Lifetime = detail::Lifetime<Layout>;
  // Size and type_info are those of T even when the functions below work on Layout: a Ref<T> keeps
  // its own identity but shares the functions of Ref<EngineObject>.
  Type type{.kind = kind, .size = sizeof(T), .native = &typeid(T)};
  // NOLINTEND(bugprone-sizeof-expression)
  if constexpr (std::is_default_constructible_v<T>) type.construct = Lifetime::Construct;
  // The function is named only where the test holds. Taking its address would instantiate it, and
  // for a T that cannot be copied that would not compile.
  if constexpr (detail::IsCopyable<T>()) type.copy = Lifetime::Copy;
  if constexpr (std::is_move_constructible_v<T>) type.move = Lifetime::Move;
  if constexpr (std::is_destructible_v<T>) type.destroy = Lifetime::Destroy;
  return type;
}

namespace detail {

// The pointer must be a T*, not null, turned into void*. For a polymorphic T, typeid gives the
// dynamic class and dynamic_cast<void*> the start of the whole object, which can differ from
// `pointer` when T is a second base.
template <class T>
std::pair<const std::type_info*, void*> MostDerived(void* pointer) {
  T* object = static_cast<T*>(pointer);
  return {&typeid(*object), dynamic_cast<void*>(object)};
}

template <class T>
struct CollectionOf {
  static std::size_t Size(const void* collection) { return static_cast<const T*>(collection)->size(); }

  static void ForEach(const void* collection, const CollectionOperations::Visitor& visit) {
    // The pointers given to the visitor are good only during the visit: for std::vector<bool> the
    // item is a temporary bool.
    for (const typename T::value_type& item : *static_cast<const T*>(collection)) {
      if constexpr (MapLike<T>) {
        visit(&item.first, &item.second);
      } else {
        visit(nullptr, &item);
      }
    }
  }

  static void Add(void* collection, [[maybe_unused]] void* key, void* element) {
    T& items = *static_cast<T*>(collection);
    if constexpr (MapLike<T>) {
      // operator[] first makes an entry with a default value if the key is new, then the
      // assignment fills it. Adding the same key twice therefore leaves one entry, with the second
      // value.
      items[std::move(*static_cast<typename T::key_type*>(key))] =
          std::move(*static_cast<typename T::mapped_type*>(element));
    } else {
      // insert, unlike push_back, also exists for sets, where an equal item that is already there
      // stays and the size does not grow.
      items.insert(items.end(), std::move(*static_cast<typename T::value_type*>(element)));
    }
  }

  static constexpr CollectionOperations operations{Size, ForEach, Add};
};

// The first match wins, so the order matters. bool and char16_t are integral types as well,
// std::string would pass as a list, and a map would too.
template <class T>
constexpr TypeKind KindOf() {
  if (std::is_same_v<T, bool>) return TypeKind::Bool;
  if (std::is_same_v<T, char16_t>) return TypeKind::Char;
  if (std::is_integral_v<T>) return std::is_signed_v<T> ? TypeKind::Signed : TypeKind::Unsigned;
  if (std::is_floating_point_v<T>) return TypeKind::Real;
  if (std::is_enum_v<T>) return TypeKind::Enum;
  if (std::is_same_v<T, std::string>) return TypeKind::Text;
  if (std::is_same_v<T, Bytes>) return TypeKind::Bytes;
  if (std::is_same_v<T, Value>) return TypeKind::Value;
  if (std::is_same_v<T, Any>) return TypeKind::Any;
  if (std::is_same_v<T, const Class*>) return TypeKind::ClassRef;
  if (MapLike<T>) return TypeKind::Map;
  if (ListLike<T>) return TypeKind::List;
  return std::is_class_v<T> ? TypeKind::Record : TypeKind::Opaque;
}

}  // namespace detail

template <class T>
struct TypeTraits {
  static constexpr TypeKind kind = detail::KindOf<T>();

  static constexpr Type Make() {
    Type type = BasicType<T>(kind);
    if constexpr (kind == TypeKind::Enum || kind == TypeKind::Record) {
      // Only the address of the slot is stored, which is a constant; the Class it will point at
      // does not exist until the registry is built.
      type.description = &detail::description<T>;
      if constexpr (std::is_polymorphic_v<T>) type.mostDerived = detail::MostDerived<T>;
    } else if constexpr (kind == TypeKind::List) {
      type.element = &TypeOf<typename T::value_type>();
      type.collection = &detail::CollectionOf<T>::operations;
    } else if constexpr (kind == TypeKind::Map) {
      type.key = &TypeOf<typename T::key_type>();
      type.element = &TypeOf<typename T::mapped_type>();
      type.collection = &detail::CollectionOf<T>::operations;
    }
    return type;
  }
};

template <>
struct TypeTraits<void> {
  // void has no size and no values, so BasicType cannot serve it. Size stays 0 and every function
  // stays null.
  static constexpr Type Make() { return {.kind = TypeKind::Void, .native = &typeid(void)}; }
};

template <class T>
struct TypeTraits<Ref<T>> {
  static constexpr TypeKind kind = TypeKind::Object;

  static constexpr Type Make() {
    // Functions made for Ref<EngineObject> handle each Ref<T>, which holds only while all Refs
    // have the same layout.
    Type type = BasicType<Ref<T>, Ref<EngineObject>>(kind);
    type.description = &detail::description<T>;
    return type;
  }
};

template <class T>
struct TypeTraits<std::optional<T>> {
  using Self = std::optional<T>;
  static constexpr TypeKind kind = TypeKind::Optional;

  static std::size_t Size(const void* self) { return static_cast<const Self*>(self)->has_value(); }
  static void ForEach(const void* self, const CollectionOperations::Visitor& visit) {
    // The condition asks whether there is a value, not what it is: an optional<bool> that holds
    // false is still visited.
    if (const Self& optional = *static_cast<const Self*>(self)) visit(nullptr, &*optional);
  }
  static void Add(void* self, void*, void* element) {
    // emplace destroys the value held before, so a second Add replaces the first and the size
    // stays 1.
    static_cast<Self*>(self)->emplace(std::move(*static_cast<T*>(element)));
  }
  static constexpr CollectionOperations operations{Size, ForEach, Add};

  static constexpr Type Make() {
    Type type = BasicType<Self>(kind);
    type.element = &TypeOf<T>();
    type.collection = &operations;
    return type;
  }
};

template <class T>
struct TypeTraits<std::shared_ptr<T>> {
  using Self = std::shared_ptr<T>;
  using Pointee = std::remove_const_t<T>;
  static constexpr TypeKind kind = TypeKind::Shared;

  // Shares ownership with the stored pointer, and a borrowed one stays borrowed with a use_count()
  // of 0. The const of the pointee is dropped here; pointsToConst is what still tells of it.
  static std::shared_ptr<void> Get(const void* storage) {
    const Self& self = *static_cast<const Self*>(storage);
    return {self, const_cast<Pointee*>(self.get())};
  }
  // `pointer` must hold the address of a Pointee exactly. The cast from void* neither checks nor
  // adjusts it, so a pointer to a derived object has to be converted to this base beforehand.
  static void Set(void* storage, std::shared_ptr<void> pointer) {
    *static_cast<Self*>(storage) = Self(pointer, static_cast<Pointee*>(pointer.get()));
  }
  static constexpr SharedOperations operations{Get, Set, std::is_const_v<T>};

  static constexpr Type Make() {
    Type type = BasicType<Self>(kind);
    type.shared = &operations;
    // A plain class is described by its slot. Anything else, such as the list in
    // std::shared_ptr<std::vector<int>>, is reached through `element`, and Described() then gives
    // null.
    if constexpr (TypeTraits<Pointee>::kind == TypeKind::Record) {
      type.description = &detail::description<Pointee>;
      if constexpr (std::is_polymorphic_v<Pointee>) type.mostDerived = detail::MostDerived<Pointee>;
    } else {
      type.element = &TypeOf<Pointee>();
    }
    return type;
  }
};

namespace detail {

/// How a parameter or result of C++ type A travels through a reflected call: as a `Stored`. Views travel
/// as what they view, engine objects as Refs, and pointers to other classes as borrowed shared pointers.
template <class A, class Bare = std::remove_cvref_t<A>>
struct Carrier {
  using Stored = Bare;
  // True for std::string& but not for const std::string&, std::string or std::string&&.
  static constexpr bool inPlace = std::is_same_v<A, Bare&>;
  // Returns the argument itself and no copy, so what a foreign function writes to an in-place
  // argument lands in the caller's variable.
  static const Bare& Pack(const Bare& argument) { return argument; }
  // Reference collapsing decides what the callee gets: for a std::string by value this is an
  // rvalue and the stored string is moved from, while for std::string& or const std::string& it
  // stays an lvalue.
  static A&& Unpack(void* stored) { return static_cast<A&&>(*static_cast<Bare*>(stored)); }
};

// Base of the carriers that convert. The callee gets something made from the stored form, so there
// is nothing to hand back in place.
template <class S>
struct CarriedAs {
  using Stored = S;
  static constexpr bool inPlace = false;
  static S& Held(void* stored) { return *static_cast<S*>(stored); }
};

template <class A, Engine T>
struct Carrier<A, T> : CarriedAs<Ref<T>> {
  static Ref<T> Pack(const T& object) { return Ref<T>(object.Id()); }
  static T& Unpack(void* stored) { return *Carrier::Held(stored); }
};

template <class A, Engine T>
struct Carrier<A, T*> : CarriedAs<Ref<std::remove_const_t<T>>> {
  // The Ref is to the type without const, so const is cast away here; Unpack returns a T* and so
  // restores it.
  static typename Carrier::Stored Pack(T* object) { return const_cast<std::remove_const_t<T>*>(object); }
  static T* Unpack(void* stored) { return Carrier::Held(stored).Get(); }
};

template <class A, class T>
requires(std::is_class_v<T> && !std::is_same_v<T, const Class> && !Engine<T>) struct Carrier<A, T*>
    : CarriedAs<std::shared_ptr<T>> {
  // An empty owner with a pointer beside it gives a use_count() of 0. Nothing here keeps the
  // object alive, so it must outlive every use of the result.
  static std::shared_ptr<T> Pack(T* object) { return {std::shared_ptr<void>(), object}; }
  static T* Unpack(void* stored) { return Carrier::Held(stored).get(); }
};

template <class A>
struct Carrier<A, Class> : CarriedAs<const Class*> {
  static const Class* Pack(const Class& described) { return &described; }
  static const Class& Unpack(void* stored) {
    // The stored pointer may be null but a reference may not, so this throws before one is formed.
    if (!Held(stored)) ThrowMissingObject();
    return *Held(stored);
  }
};

template <class A>
struct Carrier<A, std::string_view> : CarriedAs<std::string> {
  static std::string Pack(std::string_view text) { return std::string(text); }
  // The view points into the stored string, so the callee may use it only while the argument
  // lives.
  static std::string_view Unpack(void* stored) { return Held(stored); }
};

template <class A>
struct Carrier<A, const char*> : CarriedAs<std::string> {
  // A std::string cannot be made from a null pointer. Null is therefore not preserved, and Unpack
  // never returns it.
  static std::string Pack(const char* text) { return text ? text : ""; }
  static const char* Unpack(void* stored) { return Held(stored).c_str(); }
};

template <class A, class T>
struct Carrier<A, std::span<const T>> : CarriedAs<std::vector<T>> {
  static std::vector<T> Pack(std::span<const T> items) { return {items.begin(), items.end()}; }
  static std::span<const T> Unpack(void* stored) { return Carrier::Held(stored); }
};

/// A result is copied out, except a plain class returned by a reference that is not const: that is lent.
template <class R>
struct ResultCarrier : Carrier<R> {
  template <class U>
  static void Store(void* at, U&& result) {
    using Stored = typename Carrier<R>::Stored;
    // When the stored type is R without const and reference, the result is forwarded: a
    // std::string by value is moved, a const std::string& copied. Otherwise Pack converts it, as
    // from std::string_view to std::string.
    if constexpr (std::is_same_v<Stored, std::remove_cvref_t<R>>) {
      new (at) Stored(std::forward<U>(result));
    } else {
      new (at) Stored(Carrier<R>::Pack(result));
    }
  }
};

template <>
struct ResultCarrier<void> {
  using Stored = void;
};

template <class T>
requires(!std::is_const_v<T> && !Engine<T> &&
         TypeTraits<T>::kind == TypeKind::Record) struct ResultCarrier<T&> {
  using Stored = std::shared_ptr<T>;
  // Stores a borrowed pointer to the callee's object instead of a copy, so changes made through it
  // reach the original.
  static void Store(void* at, T& result) { new (at) Stored(Carrier<T*>::Pack(&result)); }
  static T& Unpack(void* stored) {
    T* object = static_cast<Stored*>(stored)->get();
    if (!object) ThrowMissingObject();
    return *object;
  }
};

/// Set by engine/base/registry/live.h for a handle to a collection that hot code holds itself.
template <class T>
inline constexpr bool kIsLive = false;

template <class R, class... A>
struct SignatureOf {
  // Examples: const std::string& gives Text and readOnly, std::string& gives Text and inPlace, and
  // std::string_view gives Text with neither, because its string is made for the call.
  static constexpr std::array<ParameterType, sizeof...(A)> parameters{
      ParameterType{&TypeOf<typename Carrier<A>::Stored>(), Carrier<A>::inPlace,
                    std::is_same_v<A, const typename Carrier<A>::Stored&>}...};
  // Points into the static array above, so the signature and its address stay valid for the whole
  // run.
  static constexpr Signature value{&TypeOf<typename ResultCarrier<R>::Stored>(), parameters};
};

/// That of a function that others call through the registry. The collection of a Live argument is the
/// caller's own, which refilling it afterwards with what the callee left would empty.
template <class R, class... A>
struct CalledSignatureOf : SignatureOf<R, A...> {
  static_assert(((!kIsLive<std::remove_cvref_t<A>> || !Carrier<A>::inPlace) && ...),
                "take a Live by value, which is a handle to the same collection, and not by a reference "
                "that is not const");
};

/// Makes a reflected call of a C++ function.
template <class R, class... A, class F, std::size_t... I>
void CallNative(F&& function, [[maybe_unused]] void* const* arguments, [[maybe_unused]] void* result,
                std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    function(Carrier<A>::Unpack(arguments[I])...);
  } else {
    // Store runs after the function has returned. If unpacking or the function throws, `result` is
    // still raw room and must not be destroyed.
    ResultCarrier<R>::Store(result, function(Carrier<A>::Unpack(arguments[I])...));
  }
}

// Taking the packed values by reference keeps the temporaries made by Pack alive until Invoke
// returns.
template <class... P>
void InvokePacked(ForeignFunction& function, const Signature& signature, void* result, const P&... packed) {
  // The null at the end keeps the array from having no elements when there are no parameters. The
  // casts drop const even from arguments that are const, so the callee must heed readOnly.
  void* const arguments[] = {const_cast<P*>(std::addressof(packed))..., nullptr};
  function.Invoke(signature, arguments, result);
}

/// Makes a C++ call of a foreign function.
template <class R, class... A>
R CallForeign(ForeignFunction& function, const std::remove_reference_t<A>&... arguments) {
  const Signature& signature = SignatureOf<R, A...>::value;
  if constexpr (std::is_void_v<R>) {
    InvokePacked(function, signature, nullptr, Carrier<A>::Pack(arguments)...);
  } else {
    using Stored = typename ResultCarrier<R>::Stored;
    alignas(Stored) std::byte room[sizeof(Stored)];  // NOLINT(bugprone-sizeof-expression): a pointer too
    InvokePacked(function, signature, room, Carrier<A>::Pack(arguments)...);
    // The guard is made only after the call: had that thrown, there would be no object in the room
    // to destroy. From here on it also destroys the object that was moved from.
    const std::unique_ptr<void, void (*)(void*)> result(room, Lifetime<Stored>::Destroy);
    if constexpr (std::is_same_v<Stored, R>) {
      return std::move(*std::launder(reinterpret_cast<Stored*>(room)));
    } else {
      // A reference or a view needs something to point into: the result is kept until the next such call.
      static auto& kept = *new std::optional<Stored>();
      // emplace destroys the previous result. `kept` belongs to one combination of R and A, so a
      // call through another callback with the same signature also ends the life of what was
      // returned before.
      return ResultCarrier<R>::Unpack(
          &kept.emplace(std::move(*std::launder(reinterpret_cast<Stored*>(room)))));
    }
  }
}

}  // namespace detail

template <FixedText Name, class R, class... A, FixedText Names>
struct TypeTraits<Callback<Name, R(A...), Names>> {
  using Self = Callback<Name, R(A...), Names>;
  static constexpr TypeKind kind = TypeKind::Delegate;

  // The cast relies on Set, which pairs this function with a ForeignFunction and no other target.
  static R Forward(CallbackTarget& target, A... arguments) {
    return detail::CallForeign<R, A...>(static_cast<ForeignFunction&>(target), arguments...);
  }
  static const CallbackBase& Get(const void* storage) { return *static_cast<const Self*>(storage); }
  static void Set(void* storage, std::shared_ptr<ForeignFunction> function) {
    *static_cast<Self*>(storage) = Self(std::move(function), Forward);
  }
  // Calls through the Callback itself, so the arguments are unpacked to their C++ types as for any
  // native function.
  static void Invoke(const void* storage, void* const* arguments, void* result) {
    detail::CallNative<R, A...>(*static_cast<const Self*>(storage), arguments, result,
                                std::index_sequence_for<A...>());
  }
  static constexpr DelegateOperations operations{
      Name.View(), &detail::SignatureOf<R, A...>::value, Get, Set, Invoke, Self::parameterNames};

  static constexpr Type Make() {
    Type type = BasicType<Self>(kind);
    type.delegate = &operations;
    return type;
  }
};

}  // namespace vexa
