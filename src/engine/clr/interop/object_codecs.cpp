/*
 * Converts class references, structs and proxied objects between their native form and the C# one.
 * MakeObjectCodec picks one of three codecs by type. Structs travel by value, property by
 * property, while other objects travel as a proxy whose native side is looked up in the realm's
 * Proxies table. ProxyOf and RecordOf are the two directions of that lookup, and ProxyCodec builds
 * on both.
 */
#include <fmt/core.h>

#include <mutex>

#include "engine/clr/interop/codec.h"

namespace vexa::clr {
namespace {

class ClassCodec final : public ReferenceCodec {
 public:
  ClassCodec() : ReferenceCodec(TypeOf<const Class*>(), CoreClass("System", "Type")) {}

  MonoObject* ToManaged(Crossing&, const void* value) const override {
    const Class* described = *static_cast<const Class* const*>(value);
    return described ? TypeObjectOf(ApiClass(*described)) : nullptr;
  }

  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    // A null Type becomes a null Class pointer. A Type without a native description, such as one
    // that hot code declares, is refused.
    const Class* described = object ? DescriptionOf(ClassOfTypeObject(object)) : nullptr;
    if (object && !described) {
      throw ArgumentError(fmt::format("{} is not a class of the resident code",
                                      crossing.realm.Reflect(ClassOfTypeObject(object)).FullName()));
    }
    new (room) const Class*(described);
  }
};

/// The classes that C# reaches through a proxy.
class ProxyCodec final : public ReferenceCodec {
 public:
  explicit ProxyCodec(const Type& type) : ReferenceCodec(type, ApiClass(*type.Described())) {}

  MonoObject* ToManaged(Crossing& crossing, const void* value) const override {
    return ProxyOf(crossing, Native(), value);
  }

  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    Proxies::RequireMainThread();
    // Engine objects and shared pointers accept null. A record has no null form, so RecordOf
    // throws for it.
    if (Native().kind == TypeKind::Object) return ReadRef(object, room);
    if (Native().kind == TypeKind::Shared) return ReadShared(crossing, object, room);
    void* record = RecordOf(crossing, Native(), object);
    if (!Native().copy && !Native().move)
      throw ArgumentError(fmt::format("a {} cannot be copied", Native().Name()));
    // `room` is raw memory, so the value is constructed there. A type that can only be moved is
    // moved out of the proxy's own object, which the proxy goes on standing for.
    Native().copy ? Native().copy(room, record) : Native().move(room, record);
  }

 private:
  /// A destroyed object equals null, and is passed on as such.
  void ReadRef(MonoObject* proxy, void* room) const {
    EngineObject* object = Proxies::EngineObjectOf(proxy).Find();
    if (object && !Native().Described()->fromEngine(object))
      throw ArgumentError(
          fmt::format("expected a {}, found a {}", Native().Name(), object->GetClass().FullName()));
    // The id of a destroyed object is kept instead of being cleared, and the class check above is
    // skipped for it, since there is no object left to ask.
    new (room) Ref<EngineObject>(object ? object->Id() : Proxies::EngineObjectOf(proxy));
  }

  void ReadShared(Crossing& crossing, MonoObject* proxy, void* room) const {
    std::shared_ptr<void> pointer;
    // The pointer shares ownership with the keeper but points at the part of the requested type.
    // Without a keeper it owns nothing and its use count is 0, which ProxyOf later recognises as
    // borrowed.
    if (proxy)
      pointer = {crossing.realm.proxies.PlainOf(proxy).lifeline.keeper, RecordOf(crossing, Native(), proxy)};
    Native().construct(room);
    Native().shared->set(room, std::move(pointer));
  }
};

class StructCodec final : public Codec {
 public:
  explicit StructCodec(const Type& type) : Codec(type, ApiClass(*type.Described())) {}

  void Read(Crossing& crossing, const void* slot, void* room) const override {
    // The struct is built aside and moved into `room` at the end, so a setter that throws leaves
    // nothing constructed there.
    Any value = Any::DefaultOf(Native());
    for (const Field& field : Fields()) {
      const void* from = static_cast<const std::byte*>(slot) + field.offset;
      // A blittable field has the same bytes on both sides, so its setter reads straight from the
      // slot. Other fields are converted first, and `held` keeps the converted value alive during
      // the call.
      Any held = field.set->IsBlittable() ? Any() : field.set->Read(crossing, from);
      void* const argument = held.HasValue() ? held.Data() : const_cast<void*>(from);
      Call(field.property->setter, value.Data(), &argument);
    }
    Native().move(room, value.Data());
  }

  void Write(Crossing& crossing, const void* value, void* slot) const override {
    for (const Field& field : Fields()) {
      const Any held = Call(field.property->getter, const_cast<void*>(value), nullptr);
      field.get->Write(crossing, held.Data(), static_cast<std::byte*>(slot) + field.offset);
    }
  }

 private:
  struct Field {
    const Property* property;
    const Codec* get;
    const Codec* set;
    std::size_t offset;
  };

  Any Call(const Method& accessor, void* value, void* const* arguments) const {
    // The accessor may belong to a base class, so the address is first adjusted to the class that
    // declares it.
    void* self = Instance(_class, value).As(*accessor.owner);
    return Any::Build(*accessor.signature->result,
                      [&](void* room) { accessor.Invoke(self, arguments, room); });
  }

  /// Found late, since a struct may hold a list of its own kind.
  const std::vector<Field>& Fields() const {
    // If FindFields throws, the flag stays unset and the next use tries again.
    std::call_once(_fieldsFound, [this] { _fields = FindFields(); });
    return _fields;
  }

  std::vector<Field> FindFields() const {
    std::vector<Field> fields;
    for (const Property* property : StructFields(*_class)) {
      MonoClassField* managed =
          mono_class_get_field_from_name(Managed(), std::string(property->name).c_str());
      const Codec& get = Of(property->GetType());
      if (!managed || mono_class_from_mono_type(mono_field_get_type(managed)) != get.Managed())
        throw Error(fmt::format("the C# API lacks the field {}", property->getter.FullName()));
      // The setter may take another type than the getter returns, hence two codecs. Mono counts
      // offsets from the object header, but a slot holds the bare struct: with a 16-byte header,
      // offset 24 becomes 8.
      fields.push_back({property, &get, &Of(*property->setter.signature->parameters[0].type),
                        mono_field_get_offset(managed) - sizeof(MonoObject)});
    }
    return fields;
  }

  const Class* _class = Native().Described();
  mutable std::once_flag _fieldsFound;
  mutable std::vector<Field> _fields;
};

}  // namespace

// The address is good only while the proxy's lifeline holds, so it should not be kept beyond the
// call. PlainOf throws if the object has already gone.
void* RecordOf(Crossing& crossing, const Type& type, MonoObject* proxy) {
  void* part = proxy ? crossing.realm.proxies.PlainOf(proxy).instance.As(*type.Described()) : nullptr;
  if (!part) throw ArgumentError(fmt::format("expected a {}, found null", type.Name()));
  return part;
}

MonoObject* ProxyOf(Crossing& crossing, const Type& type, const void* value, MonoObject* shell) {
  Proxies::RequireMainThread();
  Proxies& proxies = crossing.realm.proxies;
  if (type.kind == TypeKind::Object) {
    const Ref<EngineObject> object = Type::GetObject(value);
    return object ? proxies.For(*object, shell) : nullptr;
  }
  if (type.kind == TypeKind::Record) {
    // The proxy gets a heap copy of its own, so changes made through it do not reach `value`.
    const std::shared_ptr<void> copy = CopyToHeap(type, value);
    return proxies.For({type.Described(), copy.get()}, {.keeper = copy}, shell);
  }
  const std::shared_ptr<void> pointer = type.shared->get(value);
  if (!pointer) return nullptr;
  // A pointer that is set but has a use count of 0 owns nothing and cannot keep the object alive,
  // so the proxy takes the crossing's lifeline instead.
  const bool isBorrowed = pointer.use_count() == 0;
  return proxies.For(Instance::In(type, value), isBorrowed ? crossing.Lender() : Lifeline{.keeper = pointer},
                     shell);
}

std::unique_ptr<Codec> MakeObjectCodec(const Type& type) {
  if (type.kind == TypeKind::ClassRef) return std::make_unique<ClassCodec>();
  if (IsValueType(type)) return std::make_unique<StructCodec>(type);
  return std::make_unique<ProxyCodec>(type);
}

}  // namespace vexa::clr
