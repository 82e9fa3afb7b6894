/*
 * Converts the plain values: numbers, booleans, characters, enums, strings and byte arrays.
 * MakeScalarCodec picks the codec by the kind of the type. Values of fixed size are copied bit for
 * bit between a slot and native memory, while text and bytes become new managed objects one way
 * and newly built native values the other.
 */
#include <fmt/core.h>

#include <cstring>

#include "engine/clr/interop/codec.h"

namespace vexa::clr {
namespace {

class BlittableCodec final : public Codec {
 public:
  BlittableCodec(const Type& type, MonoClass* managed) : Codec(type, managed) {
    // Read and Write copy SlotSize() bytes to or from a native value of type.size, so unequal
    // sizes would overrun one side or leave part of it unset.
    if (SlotSize() != type.size) throw Error(fmt::format("{} has another size in the C# API", type.Name()));
    _isBlittable = true;
  }

  void Read(Crossing&, const void* slot, void* room) const override { std::memcpy(room, slot, SlotSize()); }
  void Write(Crossing&, const void* value, void* slot) const override {
    std::memcpy(slot, value, SlotSize());
  }
};

/// Null reads as empty. Where the two differ, the native type is optional.
class TextCodec final : public ReferenceCodec {
 public:
  TextCodec() : ReferenceCodec(TypeOf<std::string>(), mono_get_string_class()) {}

  MonoObject* ToManaged(Crossing&, const void* value) const override {
    return NewString(*static_cast<const std::string*>(value));
  }
  void FromManaged(Crossing&, MonoObject* object, void* room) const override {
    new (room) std::string(TextOf(object));
  }
};

class BytesCodec final : public ReferenceCodec {
 public:
  BytesCodec() : ReferenceCodec(TypeOf<Bytes>(), mono_array_class_get(mono_get_byte_class(), 1)) {}

  MonoObject* ToManaged(Crossing&, const void* value) const override {
    return NewBytes(*static_cast<const Bytes*>(value));
  }
  void FromManaged(Crossing&, MonoObject* object, void* room) const override {
    auto* array = reinterpret_cast<MonoArray*>(object);
    const char* first = array ? mono_array_addr_with_size(array, 1, 0) : nullptr;
    // A null array gives two null pointers, an empty range, and so empty Bytes. Otherwise the
    // contents are copied, and the result no longer depends on the managed array.
    new (room) Bytes(first, array ? first + mono_array_length(array) : nullptr);
  }
};

MonoClass* NumberClass(const Type& type) {
  const bool isSigned = type.kind == TypeKind::Signed;
  if (type.kind == TypeKind::Real)
    return type.size == sizeof(float) ? mono_get_single_class() : mono_get_double_class();
  if (type.size == 1) return isSigned ? mono_get_sbyte_class() : mono_get_byte_class();
  // The size is in bytes and the name in bits: a signed type of 4 bytes gives Int32, an unsigned
  // one of 8 gives UInt64. One byte is settled above, because its classes are called SByte and
  // Byte.
  return CoreClass("System", fmt::format("{}Int{}", isSigned ? "" : "U", type.size * 8));
}

}  // namespace

std::unique_ptr<Codec> MakeScalarCodec(const Type& type) {
  switch (type.kind) {
    case TypeKind::Text:
      return std::make_unique<TextCodec>();
    case TypeKind::Bytes:
      return std::make_unique<BytesCodec>();
    case TypeKind::Bool:
      return std::make_unique<BlittableCodec>(type, mono_get_boolean_class());
    case TypeKind::Char:
      return std::make_unique<BlittableCodec>(type, mono_get_char_class());
    case TypeKind::Enum:
      return std::make_unique<BlittableCodec>(type, ApiClass(*type.Described()));
    default:
      VEXA_ASSERT(type.kind != TypeKind::Void);
      return std::make_unique<BlittableCodec>(type, NumberClass(type));
  }
}

}  // namespace vexa::clr
