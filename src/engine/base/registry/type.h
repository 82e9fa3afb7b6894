#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/base/callback.h"
#include "engine/base/engine_object.h"

namespace vexa {

class Any;
class Class;
struct Type;

enum class TypeKind : std::uint8_t {
  Void,
  Bool,
  Signed,    ///< an integer of `size` bytes
  Unsigned,  ///< the same without a sign
  Char,      ///< char16_t
  Real,      ///< float or double
  Enum,      ///< a described enumeration, stored as a signed integer of `size` bytes
  Text,      ///< std::string
  Bytes,     ///< Bytes
  Value,     ///< Value
  Any,       ///< Any
  ClassRef,  ///< const Class*
  Optional,  ///< a collection of at most one `element`
  List,      ///< a collection of `element`
  Map,       ///< a collection of `element` by `key`
  Object,    ///< Ref<T> of the described class
  Shared,    ///< std::shared_ptr of the described class or, when `element` is set, of a collection
  Record,    ///< any other class, held by value
  Delegate,  ///< a Callback
  Opaque,    ///< nothing that reflection can look into
};

struct ParameterType {
  const Type* type;
  /// Passed by a reference that is not const: the caller wants to see what the callee leaves in it.
  bool inPlace;
  /// Passed by a const reference: the callee neither changes it nor moves from it.
  bool readOnly = false;
};

/// Every reflected call has one form, `(void* const* arguments, void* result)`. Each argument points at
/// a living object of its parameter's type, which the callee may move from unless it is in place or the
/// callee is foreign. `result` points at raw room in which the callee constructs the result, unless it
/// throws.
struct Signature {
  const Type* result;
  std::span<const ParameterType> parameters;
};

/// A function that is not C++: a delegate of hot code, a wire of a template, a method patch.
class ForeignFunction : public CallbackTarget {
 public:
  virtual void Invoke(const Signature& signature, void* const* arguments, void* result) = 0;
};

struct CollectionOperations {
  /// `key` is null except in a map.
  using Visitor = std::function<void(const void* key, const void* element)>;

  std::size_t (*size)(const void* collection);
  void (*forEach)(const void* collection, const Visitor& visit);
  /// Moves from both. In a map, an entry of the same key is replaced.
  void (*add)(void* collection, void* key, void* element);
};

struct SharedOperations {
  /// A pointer that owns nothing (use_count() is 0) is borrowed: a singleton, or the `this` of a call.
  std::shared_ptr<void> (*get)(const void* storage);
  void (*set)(void* storage, std::shared_ptr<void> pointer);
  bool pointsToConst;
};

class LiveState;

/// For a Live<C>: a handle to a collection that hot code holds itself.
struct LiveOperations {
  /// C, which the handles share.
  const Type* items;
  std::shared_ptr<LiveState> (*state)(const void* storage);
  /// Constructs in raw room a handle to `state`, which is of this type.
  void (*share)(void* room, std::shared_ptr<LiveState> state);
  /// New state that moves from `items`.
  std::shared_ptr<LiveState> (*create)(void* items);
};

struct DelegateOperations {
  /// Empty for Action and Func.
  std::string_view name;
  const Signature* signature;
  const CallbackBase& (*get)(const void* storage);
  void (*set)(void* storage, std::shared_ptr<ForeignFunction> function);
  void (*invoke)(const void* storage, void* const* arguments, void* result);
  /// Empty when the parameters have no names.
  std::span<const std::string_view> parameterNames;
};

/// What reflection knows of one C++ type: enough to make, read and fill a value of it through a void*.
/// There is one for each type, so types compare by address. `TypeOf<T>()` is in type_of.h.
struct Type {
  TypeKind kind = TypeKind::Opaque;
  std::uint32_t size = 0;
  const std::type_info* native = nullptr;

  // Each is null where the type does not allow it. The first three construct in raw room.
  void (*construct)(void* at) = nullptr;
  void (*copy)(void* at, const void* from) = nullptr;
  void (*move)(void* at, void* from) = nullptr;
  void (*destroy)(void* at) = nullptr;

  const Type* key = nullptr;
  const Type* element = nullptr;
  Class* const* description = nullptr;
  const CollectionOperations* collection = nullptr;
  const SharedOperations* shared = nullptr;
  const DelegateOperations* delegate = nullptr;
  /// Set for a Live<C>, which is otherwise a List or a Map as C is.
  const LiveOperations* live = nullptr;
  /// For a Record or Shared of a polymorphic class: the whole object that `object` is part of.
  std::pair<const std::type_info*, void*> (*mostDerived)(void* object) = nullptr;

  /// The class of an Enum, Object, Shared or Record; null when nobody has described it.
  const Class* Described() const;

  /// For messages: "int", "list of text", "Vexa.Vector3".
  std::string Name() const;

  bool IsInteger() const {
    return kind == TypeKind::Signed || kind == TypeKind::Unsigned || kind == TypeKind::Char ||
           kind == TypeKind::Enum;
  }

  std::int64_t GetInteger(const void* storage) const;
  /// False, with nothing stored, when the number does not fit.
  bool SetInteger(void* storage, std::int64_t number) const;
  double GetReal(const void* storage) const;
  void SetReal(void* storage, double number) const;

  /// All Refs share one layout, so an Object is read and written without knowing its class.
  static Ref<EngineObject> GetObject(const void* storage);
  /// False, with nothing stored, when the object is of the wrong class.
  bool SetObject(void* storage, EngineObject* object) const;
};

}  // namespace vexa
