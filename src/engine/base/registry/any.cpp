#include "engine/base/registry/any.h"

#include <fmt/core.h>

#include "engine/base/error.h"
#include "engine/base/registry/foreign_object.h"
#include "engine/base/registry/registry.h"

namespace vexa {
namespace {

using Converted = std::optional<Any>;

Converted Convert(const Type& from, const void* value, const Type& to);

Converted FromNothing(const Type& to) {
  const bool hasEmptyForm =
      to.kind >= TypeKind::Text && to.kind != TypeKind::Record && to.kind != TypeKind::Opaque;
  return hasEmptyForm ? Converted(Any::DefaultOf(to)) : std::nullopt;
}

template <class T>
Converted Convert(const T& value, const Type& to) {
  return Convert(TypeOf<T>(), &value, to);
}

Converted FromValue(const Value& value, const Type& to) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      return FromNothing(to);
    case Value::Kind::Bool:
      return Convert(value.AsBool(), to);
    case Value::Kind::Integer:
      return Convert(value.AsInteger(), to);
    case Value::Kind::Real:
      return Convert(value.AsReal(), to);
    case Value::Kind::Text:
      return Convert(value.AsText(), to);
    case Value::Kind::List:
      return Convert(value.AsList(), to);
    case Value::Kind::Map:
      return Convert(value.AsMap(), to);
  }
  return std::nullopt;
}

template <class T>
Converted ToValueThrough(const Type& from, const void* value) {
  Converted plain = Convert(from, value, TypeOf<T>());
  return plain ? Converted(Value(std::move(*plain->GetIf<T>()))) : std::nullopt;
}

Converted ToValue(const Type& from, const void* value) {
  if (from.IsInteger()) return ToValueThrough<std::int64_t>(from, value);
  switch (from.kind) {
    case TypeKind::Bool:
      return ToValueThrough<bool>(from, value);
    case TypeKind::Real:
      return ToValueThrough<double>(from, value);
    case TypeKind::Text:
      return ToValueThrough<std::string>(from, value);
    case TypeKind::List:
      return ToValueThrough<ValueList>(from, value);
    case TypeKind::Map:
      return ToValueThrough<ValueMap>(from, value);
    default:
      return std::nullopt;
  }
}

bool AddConverted(Any& collection, const Type& from, const void* key, const void* element) {
  const Type& to = *collection.GetType();
  Converted newKey = key ? Convert(*from.key, key, *to.key) : Converted(std::in_place);
  Converted newElement = Convert(*from.element, element, *to.element);
  if (!newKey || !newElement) return false;
  to.collection->add(collection.Data(), newKey->Data(), newElement->Data());
  return true;
}

bool Assign(const Type& from, const void* value, Any& result) {
  const Type& to = *result.GetType();
  if (to.IsInteger()) return from.IsInteger() && to.SetInteger(result.Data(), from.GetInteger(value));
  if (to.kind == TypeKind::Real && (from.kind == TypeKind::Real || from.IsInteger())) {
    to.SetReal(result.Data(),
               from.IsInteger() ? static_cast<double>(from.GetInteger(value)) : from.GetReal(value));
    return true;
  }
  if (to.kind == TypeKind::Optional) {
    Converted element = Convert(from, value, *to.element);
    if (element) to.collection->add(result.Data(), nullptr, element->Data());
    return element.has_value();
  }
  if (from.kind != to.kind) return false;
  if (to.kind == TypeKind::Object) return to.SetObject(result.Data(), Type::GetObject(value).Get());
  if (to.kind == TypeKind::Shared && to.Described()) {
    const std::shared_ptr<void> owner = from.shared->get(value);
    void* part = Instance::In(from, value).As(*to.Described());
    to.shared->set(result.Data(), {owner, part});
    return part || !owner;
  }
  if (!to.collection) return false;
  bool fits = true;
  from.collection->forEach(value, [&](const void* key, const void* element) {
    fits = fits && AddConverted(result, from, key, element);
  });
  return fits;
}

Converted Convert(const Type& from, const void* value, const Type& to) {
  if (&from == &to) return Any::CopyOf(from, value);
  if (to.kind == TypeKind::Any)
    return Any::Build(to, [&](void* room) { new (room) Any(Any::CopyOf(from, value)); });
  if (from.kind == TypeKind::Any) return static_cast<const Any*>(value)->ConvertTo(to);
  if (from.kind == TypeKind::Value) return FromValue(*static_cast<const Value*>(value), to);
  if (&from == &TypeOf<std::shared_ptr<ForeignObject>>()) {
    const auto& object = *static_cast<const std::shared_ptr<ForeignObject>*>(value);
    return object ? object->ConvertTo(to) : FromNothing(to);
  }
  if (from.kind == TypeKind::Optional) {
    Converted result = FromNothing(to);
    from.collection->forEach(
        value, [&](const void*, const void* held) { result = Convert(*from.element, held, to); });
    return result;
  }
  if (to.kind == TypeKind::Value) return ToValue(from, value);
  if (!to.construct) return std::nullopt;
  Any result = Any::DefaultOf(to);
  return Assign(from, value, result) ? Converted(std::move(result)) : std::nullopt;
}

}  // namespace

Instance::Instance(EngineObject& engineObject)
    : type(&engineObject.GetClass()), object(type->fromEngine(&engineObject)) {}

Instance Instance::In(const Type& type, const void* storage) {
  if (type.kind == TypeKind::Object) {
    const Ref<EngineObject> held = Type::GetObject(storage);
    return held ? Instance(*held) : Instance();
  }
  const Class* declared = type.Described();
  if (!declared) return {};
  void* object = type.shared ? type.shared->get(storage).get() : const_cast<void*>(storage);
  if (!object) return {};
  if (!type.mostDerived) return {declared, object};

  const auto [native, whole] = type.mostDerived(object);
  const Class* actual = Registry::Find(*native);
  return actual && actual->IsA(*declared) ? Instance(actual, whole) : Instance(declared, object);
}

void* Instance::As(const Class& base) const {
  void* part = object;
  for (const Class* at = type; at; at = at->base) {
    if (at == &base) return part;
    if (at->base) part = at->toBase(part);
  }
  return nullptr;
}

Any Any::DefaultOf(const Type& type) {
  if (!type.construct) throw Error(fmt::format("a {} has no default", type.Name()));
  return Build(type, type.construct);
}

Any Any::CopyOf(const Type& type, const void* storage) {
  if (!type.copy) throw Error(fmt::format("a {} cannot be copied", type.Name()));
  return Build(type, [&](void* room) { type.copy(room, storage); });
}

Any::Any(const Any& other) {
  if (other._type) *this = CopyOf(*other._type, other.Data());
}

Any& Any::operator=(Any other) noexcept {
  Reset();
  Take(other);
  return *this;
}

void Any::Take(Any& other) noexcept {
  _type = other._type;
  _heap = std::move(other._heap);
  if (_type && !_heap) {
    _type->move(_room, other._room);
    _type->destroy(other._room);
  }
  other._type = nullptr;
}

void Any::Reset() noexcept {
  if (_type) _type->destroy(Data());
  _type = nullptr;
  _heap.reset();
}

std::optional<Any> Any::ConvertTo(const Type& type) const {
  return _type ? Convert(*_type, Data(), type) : FromNothing(type);
}

Any Any::Require(const Type& type) const {
  Converted converted = ConvertTo(type);
  if (!converted)
    throw ArgumentError(fmt::format("expected {}, found {}", type.Name(), _type ? _type->Name() : "null"));
  return std::move(*converted);
}

}  // namespace vexa
