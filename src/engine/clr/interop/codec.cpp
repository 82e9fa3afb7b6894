/*
 * Keeps one codec for each native type in a process-wide table, and holds the steps that codecs
 * share. Codec::Of looks a codec up or has MakeCodec choose a maker by the shape of the type. Box
 * and Unbox find the slot within an object and pass it to the virtual Read and Write, which
 * ReferenceCodec reduces to ToManaged and FromManaged.
 */
#include "engine/clr/interop/codec.h"

#include <fmt/core.h>

#include <mutex>

#include "engine/base/immortal.h"

namespace vexa::clr {
namespace {

/// Any thread may need a codec. Making one may make others, hence the recursive lock.
struct Codecs : std::unordered_map<const Type*, std::unique_ptr<Codec>> {
  std::recursive_mutex lock;
};

std::unique_ptr<Codec> MakeCodec(const Type& type) {
  CSharpType(type);
  if (IsRoutine(type)) return MakeRoutineCodec();
  // Tested before the switch, so that being a collection or a copied pointee outweighs the kind.
  if (type.collection || CopiedPointee(type)) return MakeCollectionCodec(type);
  switch (type.kind) {
    case TypeKind::Value:
    case TypeKind::Any:
      return MakeDynamicCodec(type);
    case TypeKind::ClassRef:
    case TypeKind::Object:
    case TypeKind::Shared:
    case TypeKind::Record:
      return MakeObjectCodec(type);
    case TypeKind::Delegate:
      return MakeCallbackCodec(type);
    default:
      return MakeScalarCodec(type);
  }
}

template <class F>
std::shared_ptr<void> BuildOnHeap(const Type& type, F construct) {
  // Until release, a throwing construct frees just the bytes, as there is no value to destroy.
  // Afterwards the deleter does both, and it refers to the type, which must outlive the value.
  std::unique_ptr<std::byte[]> room(new std::byte[type.size]);
  construct(room.get());
  return {room.release(), [&type](std::byte* value) {
            type.destroy(value);
            delete[] value;
          }};
}

}  // namespace

const Lifeline& Crossing::Lender() {
  // A crossing that was given a lender returns that one and its Loan stays null. Otherwise the
  // first request makes an empty token, whose lifetime stands for that of the loans.
  if (!_lender) {
    _loan = std::make_shared<char>();
    _lender = Lifeline{.loan = _loan};
  }
  return *_lender;
}

const Codec& Codec::Of(const Type& type) {
  Codecs& codecs = Immortal<Codecs>();
  const std::lock_guard hold(codecs.lock);
  // Making one codec may make others, which leaves references into the table as they are.
  std::unique_ptr<Codec>& codec = codecs[&type];
  // If MakeCodec throws, the entry stays null and the next request tries again.
  if (!codec) codec = MakeCodec(type);
  return *codec;
}

Codec::Codec(const Type& type, MonoClass* managed)
    : _type(type),
      _managed(managed),
      _isValue(mono_class_is_valuetype(managed)),
      _slotSize(_isValue ? mono_class_value_size(managed, nullptr) : sizeof(MonoObject*)) {}

Any Codec::Read(Crossing& crossing, const void* slot) const {
  return Any::Build(_type, [&](void* room) { Read(crossing, slot, room); });
}

MonoObject* Codec::Box(Crossing& crossing, const void* value) const {
  MonoObject* object = nullptr;
  if (!_isValue) {
    Write(crossing, value, &object);
  } else if (_type.kind == TypeKind::Optional) {
    // A boxed nullable is null, or the box of its value.
    _type.collection->forEach(
        value, [&](const void*, const void* held) { object = Of(*_type.element).Box(crossing, held); });
  } else {
    object = mono_object_new(mono_domain_get(), _managed);
    Write(crossing, value, mono_object_unbox(object));
  }
  return object;
}

void Codec::Unbox(Crossing& crossing, MonoObject* object, void* room) const {
  if (!_isValue) return Read(crossing, &object, room);
  if (_type.kind != TypeKind::Optional) return Read(crossing, mono_object_unbox(object), room);
  // A boxed nullable has the layout of its element, without a flag, so the element's codec unboxes
  // it. It does so before room is constructed, in case it throws.
  Any held = object ? Of(*_type.element).Unbox(crossing, object) : Any();
  _type.construct(room);
  if (object) _type.collection->add(room, nullptr, held.Data());
}

Any Codec::Unbox(Crossing& crossing, MonoObject* object) const {
  return Any::Build(_type, [&](void* room) { Unbox(crossing, object, room); });
}

void ReferenceCodec::Read(Crossing& crossing, const void* slot, void* room) const {
  FromManaged(crossing, ObjectIn(slot), room);
}

void ReferenceCodec::Write(Crossing& crossing, const void* value, void* slot) const {
  // The slot may lie within an object on the managed heap, where the collector has to be told of a
  // new reference; a plain assignment could leave it unnoticed.
  mono_gc_wbarrier_generic_store(slot, ToManaged(crossing, value));
}

std::shared_ptr<void> MoveToHeap(const Type& type, void* value) {
  if (!type.move) throw Error(fmt::format("a {} can be neither copied nor moved", type.Name()));
  return BuildOnHeap(type, [&](void* room) { type.move(room, value); });
}

std::shared_ptr<void> CopyToHeap(const Type& type, const void* value) {
  // Without a copy function the source is moved from in spite of its const, so the caller must not
  // count on its contents afterwards.
  if (!type.copy) return MoveToHeap(type, const_cast<void*>(value));
  return BuildOnHeap(type, [&](void* room) { type.copy(room, value); });
}

}  // namespace vexa::clr
