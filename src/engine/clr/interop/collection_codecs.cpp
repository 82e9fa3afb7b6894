/*
 * Converts lists, maps, optionals, pointers to copied values, and live collections. Lists and maps
 * cross in bulk: ToManaged fills Column arrays through the element codecs and has one Pack call
 * build the collection, while FromManaged fetches such arrays and adds their items to a native
 * collection. Optionals and pointees write straight into the slot through the codec of what they
 * hold. A live collection is converted once for a realm and then found again through the mirrors
 * in its shared state.
 */
#include <fmt/core.h>

#include <cstring>

#include "engine/clr/interop/codec.h"

namespace vexa::clr {
namespace {

constexpr const char* kGeneric = "System.Collections.Generic";

MonoClass* Close(MonoClass* open, std::initializer_list<const Type*> types) {
  std::vector<MonoClass*> arguments;
  // Asking for the class makes the argument's codec if need be, so nested types such as a list of
  // maps resolve from the inside out, and one that cannot cross throws here.
  for (const Type* type : types) arguments.push_back(Codec::Of(*type).Managed());
  return CloseGeneric(open, arguments);
}

/// A C# array whose items cross with one codec. Collections cross as arrays, so that each takes one call
/// into C# and not one for every item.
class Column {
 public:
  Column(const Codec& codec, std::size_t size)
      : _codec(codec), _array(mono_array_new(mono_domain_get(), codec.Managed(), size)) {}
  Column(const Codec& codec, MonoObject* array)
      : _codec(codec), _array(reinterpret_cast<MonoArray*>(array)) {}

  MonoArray* Array() const { return _array; }
  std::size_t Size() const { return mono_array_length(_array); }
  Any Read(Crossing& crossing, std::size_t index) const { return _codec.Read(crossing, Slot(index)); }
  void Write(Crossing& crossing, std::size_t index, const void* value) const {
    _codec.Write(crossing, value, Slot(index));
  }

 private:
  void* Slot(std::size_t index) const {
    // The stride has to be the codec's slot size: with 4-byte integers item 3 begins 12 bytes
    // after the first, while references are a pointer's size apart.
    return mono_array_addr_with_size(_array, static_cast<int>(_codec.SlotSize()), index);
  }

  const Codec& _codec;
  MonoArray* _array;
};

Any EmptyCollection(const Type& type) {
  // Callers come here before they look at the object, so a collection type without an add function
  // is refused even when the C# side is null.
  if (!type.collection->add) throw ArgumentError(fmt::format("hot code cannot make a {}", type.Name()));
  return Any::DefaultOf(type);
}

/// Here and for maps, null reads as empty.
class ListCodec final : public ReferenceCodec {
 public:
  explicit ListCodec(const Type& type)
      : ReferenceCodec(type, Close(CoreClass(kGeneric, "List`1"), {type.element})),
        _element(Of(*type.element)) {
    MonoClass* helper = Close(InteropClass("Lists`1"), {type.element});
    _pack = MethodOf(helper, "Pack");
    _items = MethodOf(helper, "Items");
  }

  MonoObject* ToManaged(Crossing& crossing, const void* value) const override {
    const Column items(_element, Native().collection->size(value));
    std::size_t next = 0;
    Native().collection->forEach(value,
                                 [&](const void*, const void* item) { items.Write(crossing, next++, item); });
    return InvokeStatic(_pack, items.Array());
  }

  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    Any list = EmptyCollection(Native());
    if (object) {
      const Column items(_element, InvokeStatic(_items, object));
      for (std::size_t i = 0; i < items.Size(); ++i)
        Native().collection->add(list.Data(), nullptr, items.Read(crossing, i).Data());
    }
    // The list is filled aside and moved in last, so an item that fails to convert leaves room
    // without a half-built value.
    Native().move(room, list.Data());
  }

 private:
  const Codec& _element;
  MonoMethod* _pack;
  MonoMethod* _items;
};

class MapCodec final : public ReferenceCodec {
 public:
  explicit MapCodec(const Type& type)
      : ReferenceCodec(type, Close(CoreClass(kGeneric, "Dictionary`2"), {type.key, type.element})),
        _key(Of(*type.key)),
        _element(Of(*type.element)) {
    MonoClass* helper = Close(InteropClass("Maps`2"), {type.key, type.element});
    _pack = MethodOf(helper, "Pack");
    _keys = MethodOf(helper, "Keys");
    _values = MethodOf(helper, "Values");
  }

  MonoObject* ToManaged(Crossing& crossing, const void* value) const override {
    const Column keys(_key, Native().collection->size(value));
    const Column values(_element, keys.Size());
    std::size_t next = 0;
    Native().collection->forEach(value, [&](const void* key, const void* element) {
      // The same index ties a key to its element, so `next` advances only after the second write:
      // {a: 1, b: 2} becomes the keys [a, b] and the values [1, 2].
      keys.Write(crossing, next, key);
      values.Write(crossing, next++, element);
    });
    return InvokeStatic(_pack, keys.Array(), values.Array());
  }

  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    Any map = EmptyCollection(Native());
    if (object) {
      const Column keys(_key, InvokeStatic(_keys, object));
      const Column values(_element, InvokeStatic(_values, object));
      // Keys and values come from two separate calls, so their lengths are not assumed to agree;
      // the shorter one ends the loop.
      for (std::size_t i = 0; i < std::min(keys.Size(), values.Size()); ++i)
        Native().collection->add(map.Data(), keys.Read(crossing, i).Data(), values.Read(crossing, i).Data());
    }
    Native().move(room, map.Data());
  }

 private:
  const Codec& _key;
  const Codec& _element;
  MonoMethod* _pack;
  MonoMethod* _keys;
  MonoMethod* _values;
};

/// A Nullable of a value type, or a reference that may be null.
class OptionalCodec final : public Codec {
 public:
  explicit OptionalCodec(const Type& type)
      : Codec(type, IsValueType(type) ? Close(CoreClass("System", "Nullable`1"), {type.element})
                                      : Of(*type.element).Managed()),
        _element(Of(*type.element)) {
    void* cursor = nullptr;
    // For a reference the loop never runs and both offsets stay 0, which makes the slot itself the
    // place of the held value.
    while (MonoClassField* field = IsValue() ? mono_class_get_fields(Managed(), &cursor) : nullptr) {
      // A field with any other name is taken for the flag, so the flag's own name does not matter.
      // Mono counts offsets from the start of a boxed object, but a slot has no header, so its
      // size is subtracted: with a 16-byte header, offset 20 becomes 4.
      const bool isValue = std::strcmp(mono_field_get_name(field), "value") == 0;
      (isValue ? _valueAt : _flagAt) = mono_field_get_offset(field) - sizeof(MonoObject);
    }
  }

  void Read(Crossing& crossing, const void* slot, void* room) const override {
    const auto* bytes = static_cast<const std::uint8_t*>(slot);
    const bool isPresent = IsValue() ? bytes[_flagAt] != 0 : ObjectIn(slot) != nullptr;
    // Read before room is constructed, so a failing element leaves nothing behind that needs
    // destroying.
    Any held = isPresent ? _element.Read(crossing, bytes + _valueAt) : Any();
    Native().construct(room);
    if (isPresent) Native().collection->add(room, nullptr, held.Data());
  }

  void Write(Crossing& crossing, const void* value, void* slot) const override {
    auto* bytes = static_cast<std::uint8_t*>(slot);
    // Zero is both a null reference and a cleared flag. An empty optional needs no more, since
    // forEach then visits nothing.
    std::memset(slot, 0, SlotSize());
    Native().collection->forEach(value, [&](const void*, const void* held) {
      _element.Write(crossing, held, bytes + _valueAt);
      if (IsValue()) bytes[_flagAt] = 1;
    });
  }

 private:
  const Codec& _element;
  std::size_t _valueAt = 0;
  std::size_t _flagAt = 0;
};

/// A pointer to something that crosses by copy. A shared collection that is const is a stored table: it
/// cannot change, so each domain converts it once.
class PointeeCodec final : public Codec {
 public:
  explicit PointeeCodec(const Type& type)
      : Codec(type, Of(*CopiedPointee(type)).Managed()), _pointee(Of(*CopiedPointee(type))) {}

  void Read(Crossing& crossing, const void* slot, void* room) const override {
    std::shared_ptr<void> pointer;
    // A value type has no null in C#, so its pointer is always filled; a null reference gives an
    // empty pointer.
    if (IsValue() || ObjectIn(slot))
      pointer = MoveToHeap(_pointee.Native(), _pointee.Read(crossing, slot).Data());
    Native().construct(room);
    Native().shared->set(room, std::move(pointer));
  }

  void Write(Crossing& crossing, const void* value, void* slot) const override {
    const std::shared_ptr<void> pointer = Native().shared->get(value);
    if (!pointer) {
      // For a value type this is its default, not null: an empty pointer to an integer arrives as
      // 0, and comes back as a pointer to 0.
      std::memset(slot, 0, SlotSize());
    } else if (!IsValue() && Native().shared->pointsToConst && pointer.use_count() != 0) {
      // Only a pointer with owners gets here. One whose use count is zero has no lifetime to which
      // a kept copy could be tied, so it is converted anew each time, as are values and pointees
      // that may change.
      mono_gc_wbarrier_generic_store(slot, StoredCopy(crossing, pointer));
    } else {
      _pointee.Write(crossing, pointer.get(), slot);
    }
  }

 private:
  MonoObject* StoredCopy(Crossing& crossing, const std::shared_ptr<void>& table) const {
    MonoObject* copy = crossing.realm.proxies.FindCopy(table, Managed());
    if (copy) return copy;
    copy = _pointee.Box(crossing, table.get());
    // Boxing may yield null, which is not kept.
    if (copy) crossing.realm.proxies.KeepCopy(table, copy);
    return copy;
  }

  const Codec& _pointee;
};

/// A collection that hot code holds itself: each domain has one C# collection for it, kept by a mirror.
class LiveCodec final : public ReferenceCodec {
 public:
  explicit LiveCodec(const Type& type)
      : ReferenceCodec(type, Of(*type.live->items).Managed()),
        _items(Of(*type.live->items)),
        _versionAt(VersionOffset(Managed())) {}

  MonoObject* ToManaged(Crossing& crossing, const void* value) const override {
    const std::shared_ptr<LiveState> state = Native().live->state(value);
    // Sync comes before a mirror is looked up or the items are read, so that neither is handed on
    // from before it. FromManaged keeps the same order for a state it finds.
    state->Sync();
    if (const DomainMirror* mirror = LiveMirrors::Find(*state, crossing.realm)) return mirror->Target();
    MonoObject* managed = _items.Box(crossing, state->Items());
    state->mirrors.push_back(
        std::make_unique<DomainMirror>(crossing.realm, *state, _items, managed, _versionAt));
    return managed;
  }

  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    if (!object) return Native().construct(room);
    // A C# collection that already has a state yields that one, so passing the same list twice
    // shares one native collection instead of making two.
    std::shared_ptr<LiveState> state = crossing.realm.lives.StateOf(object, _items);
    if (state) {
      state->Sync();
    } else {
      Any items = _items.Unbox(crossing, object);
      state = Native().live->create(items.Data());
      // The mirror takes the caller's own object, not a new one, so a later ToManaged in this
      // realm can return the very collection that came in.
      state->mirrors.push_back(
          std::make_unique<DomainMirror>(crossing.realm, *state, _items, object, _versionAt));
    }
    Native().live->share(room, std::move(state));
  }

 private:
  /// Every change to a List or a Dictionary counts in its field `_version`.
  static std::size_t VersionOffset(MonoClass* managed) {
    MonoClassField* version = mono_class_get_field_from_name(managed, "_version");
    if (!version) throw Error(fmt::format("{} counts no changes", mono_class_get_name(managed)));
    // Unlike the offsets in OptionalCodec this one keeps the header in it, because the collection
    // is an object on the heap and not a bare value in a slot.
    return mono_field_get_offset(version);
  }

  const Codec& _items;
  std::size_t _versionAt;
};

}  // namespace

std::unique_ptr<Codec> MakeCollectionCodec(const Type& type) {
  // Asked before the kind, so a live list does not end up as a plain ListCodec. Whatever passes
  // all four tests must have a copied pointee, which PointeeCodec dereferences without a check.
  if (type.live) return std::make_unique<LiveCodec>(type);
  if (type.kind == TypeKind::List) return std::make_unique<ListCodec>(type);
  if (type.kind == TypeKind::Map) return std::make_unique<MapCodec>(type);
  if (type.kind == TypeKind::Optional) return std::make_unique<OptionalCodec>(type);
  return std::make_unique<PointeeCodec>(type);
}

}  // namespace vexa::clr
