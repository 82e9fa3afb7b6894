#include <charconv>

#include "engine/base/registry/describe.h"
#include "engine/clr/interop/codec.h"

namespace vexa {

// What an object of one domain looks like in another: it can be kept and handed back, no more.
VEXA_DESCRIBE(ForeignObject) {
  type.Method("ToString", &ForeignObject::ToString);
}

namespace clr {
namespace {

/// Deeper than any data, and shallow enough for the stack.
constexpr int kMaxNesting = 1000;

/// The double that prints as the float does, with 7 digits: 0.1f is 0.1, not 0.10000000149.
double Widen(float number) {
  char digits[32];
  double wide = number;
  const char* end = std::to_chars(digits, std::end(digits), number, std::chars_format::general, 7).ptr;
  std::from_chars(digits, end, wide);
  return wide;
}

int KindOf(MonoObject* object) {
  return mono_type_get_type(mono_class_get_type(mono_object_get_class(object)));
}

/// The native type of a boxed number, boolean or character, or of a string; null for anything else.
const Type* SimpleTypeOf(MonoObject* object) {
  // In the order of the element types of the metadata.
  static constexpr const Type* kTypes[] = {
      &TypeOf<bool>(),         &TypeOf<char16_t>(),      &TypeOf<std::int8_t>(),  &TypeOf<std::uint8_t>(),
      &TypeOf<std::int16_t>(), &TypeOf<std::uint16_t>(), &TypeOf<std::int32_t>(), &TypeOf<std::uint32_t>(),
      &TypeOf<std::int64_t>(), &TypeOf<std::uint64_t>(), &TypeOf<float>(),        &TypeOf<double>(),
      &TypeOf<std::string>()};
  const int kind = KindOf(object);
  return kind >= MONO_TYPE_BOOLEAN && kind <= MONO_TYPE_STRING ? kTypes[kind - MONO_TYPE_BOOLEAN] : nullptr;
}

class ValueCodec final : public ReferenceCodec {
 public:
  ValueCodec() : ReferenceCodec(TypeOf<Value>(), mono_get_object_class()) {}

  MonoObject* ToManaged(Crossing& crossing, const void* storage) const override {
    const auto box = [&]<class T>(const T& held) {
      static const Codec& codec = Of(TypeOf<T>());
      return codec.Box(crossing, &held);
    };
    const Value& value = *static_cast<const Value*>(storage);
    switch (value.GetKind()) {
      case Value::Kind::Bool:
        return box(value.AsBool());
      case Value::Kind::Integer:
        return box(value.AsInteger());
      case Value::Kind::Real:
        return box(value.AsReal());
      case Value::Kind::Text:
        return box(value.AsText());
      case Value::Kind::List:
        return box(value.AsList());
      case Value::Kind::Map:
        return box(value.AsMap());
      default:
        return nullptr;
    }
  }

  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    new (room) Value(ValueOf(crossing, object));
  }

 private:
  Value ValueOf(Crossing& crossing, MonoObject* object) const {
    if (!object) return {};
    switch (KindOf(object)) {
      case MONO_TYPE_STRING:
        return TextOf(object);
      case MONO_TYPE_BOOLEAN:
        return Unboxed<std::uint8_t>(object) != 0;
      case MONO_TYPE_I4:
        return Unboxed<std::int32_t>(object);
      case MONO_TYPE_I8:
        return Unboxed<std::int64_t>(object);
      case MONO_TYPE_R4:
        return Widen(Unboxed<float>(object));
      case MONO_TYPE_R8:
        return Unboxed<double>(object);
      default:
        return Flattened(crossing, object);
    }
  }

  /// Bridge.Flatten gives a simpler value, the items of a list, or a map's keys and values in turns.
  Value Flattened(Crossing& crossing, MonoObject* object) const {
    static MonoMethod* const flatten = BridgeMethod("Flatten");
    bool isMap = false;
    MonoObject* flat = InvokeStatic(flatten, object, &isMap);
    if (!flat || KindOf(flat) != MONO_TYPE_SZARRAY) return ValueOf(crossing, flat);

    if (++crossing.depth > kMaxNesting)
      throw ArgumentError("the value contains itself, or is nested too deeply");
    const ScopeExit leave([&] { --crossing.depth; });
    auto* items = reinterpret_cast<MonoArray*>(flat);
    return isMap ? Value(MapOf(crossing, items)) : Value(ListOf(crossing, items));
  }

  ValueList ListOf(Crossing& crossing, MonoArray* items) const {
    ValueList list(mono_array_length(items));
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = ValueOf(crossing, ItemOf(items, i));
    return list;
  }

  ValueMap MapOf(Crossing& crossing, MonoArray* items) const {
    ValueMap map;
    for (std::size_t i = 0; i < mono_array_length(items); i += 2)
      map[TextOf(ItemOf(items, i))] = ValueOf(crossing, ItemOf(items, i + 1));
    return map;
  }
};

class AnyCodec final : public ReferenceCodec {
 public:
  AnyCodec() : ReferenceCodec(TypeOf<Any>(), mono_get_object_class()) {}

  MonoObject* ToManaged(Crossing& crossing, const void* value) const override {
    return clr::ToManaged(crossing, *static_cast<const Any*>(value));
  }
  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    new (room) Any(clr::FromManaged(crossing, object));
  }
};

/// The native type that an object of hot code turns into when it is only known to be an `object`.
const Type* NaturalTypeOf(MonoObject* object) {
  if (const Type* simple = SimpleTypeOf(object)) return simple;
  if (IsTypeObject(object))
    return DescriptionOf(ClassOfTypeObject(object)) ? &TypeOf<const Class*>() : nullptr;
  const Class* described = DescriptionOf(mono_object_get_class(object));
  if (!described) return nullptr;
  if (described->category == Class::Category::Engine) return &TypeOf<Ref<EngineObject>>();
  return described->valueType ? described->valueType : described->sharedType;
}

}  // namespace

MonoObject* ToManaged(Crossing& crossing, const Any& value) {
  if (!value.HasValue()) return nullptr;
  if (const auto* foreign = value.GetIf<std::shared_ptr<ForeignObject>>()) {
    if (!*foreign) return nullptr;
    if (MonoObject* own = crossing.realm.Target(**foreign)) return own;
    if ((*foreign)->Expired()) return nullptr;
  }
  return Codec::Of(*value.GetType()).Box(crossing, value.Data());
}

Any FromManaged(Crossing& crossing, MonoObject* object) {
  if (!object) return {};
  if (const Type* type = NaturalTypeOf(object)) return Codec::Of(*type).Unbox(crossing, object);
  return ManagedObject::AsAny(crossing.realm.Hold(object));
}

std::unique_ptr<Codec> MakeDynamicCodec(const Type& type) {
  if (type.kind == TypeKind::Value) return std::make_unique<ValueCodec>();
  return std::make_unique<AnyCodec>();
}

}  // namespace clr
}  // namespace vexa
