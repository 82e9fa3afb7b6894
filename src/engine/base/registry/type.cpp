/*
 * Reads, writes and names values held behind a void*, going by what their Type records: kind and
 * size pick the C++ type whose bytes are copied. Integers travel as std::int64_t and reals as
 * double, whatever their stored width. SetInteger and SetObject refuse what does not fit and then
 * leave the storage alone. Names and class checks go through Described, which has the registry
 * built first.
 */
#include "engine/base/registry/type.h"

#include <fmt/core.h>

#include <cstring>
#include <type_traits>

#include "engine/base/registry/registry.h"

namespace vexa {
namespace {

template <class T>
T Read(const void* storage) {
  T value;
  // Copying bytes avoids a typed access to storage that really holds another type of the same
  // size, such as an enumeration.
  std::memcpy(&value, storage, sizeof(T));
  return value;
}

template <class T>
bool WriteIfFits(void* storage, std::int64_t number) {
  // The comparison is by value, whatever the signs: for std::uint8_t, 255 is stored while 256 and
  // -1 are refused.
  if (!std::in_range<T>(number)) return false;
  const T narrow = static_cast<T>(number);
  std::memcpy(storage, &narrow, sizeof(T));
  return true;
}

template <class Unsigned, class F>
auto WithSign(bool isSigned, F& use) {
  if (isSigned) return use(std::make_signed_t<Unsigned>());
  return use(Unsigned());
}

/// Calls `use` with a zero of the C++ integer type that `type` is stored as.
template <class F>
auto WithInteger(const Type& type, F use) {
  // Char counts as unsigned, so the bytes FF FF read as 65535 for it but as -1 for a Signed of two
  // bytes.
  const bool isSigned = type.kind == TypeKind::Signed || type.kind == TypeKind::Enum;
  switch (type.size) {
    case 1:
      return WithSign<std::uint8_t>(isSigned, use);
    case 2:
      return WithSign<std::uint16_t>(isSigned, use);
    case 4:
      return WithSign<std::uint32_t>(isSigned, use);
    default:
      return WithSign<std::uint64_t>(isSigned, use);
  }
}

}  // namespace

const Class* Type::Described() const {
  if (!description) return nullptr;
  // Building the registry fills the slot that `description` points at, so this must come before
  // the read.
  Registry::Classes();
  return *description;
}

std::string Type::Name() const {
  if (const Class* described = Described()) return described->FullName();
  switch (kind) {
    case TypeKind::Text:
      return "text";
    case TypeKind::Bytes:
      return "bytes";
    case TypeKind::Value:
      return "dynamic value";
    case TypeKind::Any:
      return "object";
    case TypeKind::ClassRef:
      return "class";
    case TypeKind::Optional:
      return "optional " + element->Name();
    case TypeKind::List:
      return "list of " + element->Name();
    case TypeKind::Map:
      return fmt::format("map of {} by {}", element->Name(), key->Name());
    case TypeKind::Delegate:
      return delegate->name.empty() ? "callback" : std::string(delegate->name);
    default:
      // A Shared of a collection has an element and takes its name.
      return element ? element->Name() : Demangle(*native);
  }
}

std::int64_t Type::GetInteger(const void* storage) const {
  return WithInteger(*this,
                     [&](auto zero) { return static_cast<std::int64_t>(Read<decltype(zero)>(storage)); });
}

bool Type::SetInteger(void* storage, std::int64_t number) const {
  return WithInteger(*this, [&](auto zero) { return WriteIfFits<decltype(zero)>(storage, number); });
}

double Type::GetReal(const void* storage) const {
  return size == sizeof(float) ? Read<float>(storage) : Read<double>(storage);
}

void Type::SetReal(void* storage, double number) const {
  const auto narrow = static_cast<float>(number);
  std::memcpy(storage, size == sizeof(float) ? static_cast<const void*>(&narrow) : &number, size);
}

Ref<EngineObject> Type::GetObject(const void* storage) {
  return Ref<EngineObject>(Read<ObjectId>(storage));
}

bool Type::SetObject(void* storage, EngineObject* object) const {
  const Class* wanted = Described();
  // The test comes before the old Ref is destroyed, so a refusal changes nothing. Null fits any
  // class.
  if (object && !(wanted && wanted->fromEngine(object))) return false;
  destroy(storage);
  new (storage) Ref<EngineObject>(object);
  return true;
}

}  // namespace vexa
