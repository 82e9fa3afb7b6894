/*
 * Writes values of registered types as text and reads numbers back from text. TextOf for a typed
 * pointer first lets Unwrap strip the wrappers, then chooses a form by the kind that remains.
 * Class instances go to TextOfInstance, which can come back through TextOfAny for a struct's
 * fields or for the result of a ToString method. Bytes, lists and maps are left to the JSON
 * writer.
 */
#include "core/text/text_form.h"

#include <fmt/core.h>

#include <cmath>

#include "core/json/kq_json.h"
#include "engine/base/registry/foreign_object.h"
#include "engine/base/registry/registry.h"
#include "engine/base/text.h"
#include "engine/base/utf16.h"

namespace kq {
namespace {

// Zero and the non-finite numbers are written as words, because to_chars would give "-0", "inf"
// and "nan"; negative zero therefore becomes "0". Other numbers switch to an exponent when they
// have more whole digits than allowed: 1e20 at 15 digits is "1e+20", then "1E+20". No terminator
// is written.
char* WriteDigits(char* out, double number, int digits) {
  if (number == 0 || !std::isfinite(number)) {
    const std::string_view word = number == 0  ? "0"
                                  : number > 0 ? "Infinity"
                                  : number < 0 ? "-Infinity"
                                               : "NaN";
    return std::copy(word.begin(), word.end(), out);
  }
  char* end = std::to_chars(out, out + kLongestNumberText, number, std::chars_format::general, digits).ptr;
  std::replace(out, end, 'e', 'E');
  return end;
}

std::string TextOfStruct(Instance instance) {
  std::string fields;
  for (const Property* field : instance.type->Fields()) {
    fields += (fields.empty() ? "" : ", ") + TextOfAny(field->Get(instance));
  }
  return "(" + fields + ")";
}

// The order decides which form wins: a foreign object's own ToString, then a described ToString
// without parameters, and only then the built-in forms for engine objects, structs and other
// classes.
std::string TextOfInstance(const Type& type, const void* value) {
  using Foreign = std::shared_ptr<ForeignObject>;
  if (&type == &TypeOf<Foreign>()) return (*static_cast<const Foreign*>(value))->ToString();
  const Instance instance = Instance::In(type, value);
  if (!instance) return type.Name();
  if (const Method* own = instance.type->FindMethod("ToString", {})) return TextOfAny(own->Call(instance));
  if (type.kind == TypeKind::Object) {
    return fmt::format("{} ({})", Type::GetObject(value)->Name(), instance.type->FullName());
  }
  const bool isStruct = instance.type->category == Class::Category::Struct;
  return isStruct ? TextOfStruct(instance) : instance.type->FullName();
}

template <class T>
T ParseNumber(std::string_view text, std::string_view kind) {
  const std::optional<T> number = text::Parse<T>(text::Trim(text));
  // The message quotes the text as it was given, before trimming.
  if (!number) throw FormatError(fmt::format("\"{}\" is not {}", text, kind));
  return *number;
}

}  // namespace

// Fifteen digits hide the rounding of binary fractions: 0.1 + 0.2 is written as "0.3".
char* WriteReal(char* out, double number) {
  return WriteDigits(out, number, 15);
}

std::string TextOfReal(double number) {
  char room[kLongestNumberText];
  // The string is built from both ends of the written range, as there is no terminator to stop at.
  return {room, WriteReal(room, number)};
}

std::string TextOfReal(float number) {
  char room[kLongestNumberText];
  return {room, WriteDigits(room, number, 7)};
}

std::string TextOf(const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      return {};
    case Value::Kind::Bool:
      return value.AsBool() ? "True" : "False";
    case Value::Kind::Integer:
      return std::to_string(value.AsInteger());
    case Value::Kind::Real:
      return TextOfReal(value.AsReal());
    case Value::Kind::Text:
      return value.AsText();
    default:
      return KQJson::Serialize(value);
  }
}

std::string TextOf(const Type& outerType, const void* outer) {
  // From here on, type and value describe what was inside the wrappers, and a null at any depth
  // has already ended as empty text.
  const auto [type, value] = Unwrap(outerType, outer);
  if (!type) return {};
  switch (type->kind) {
    case TypeKind::Value:
      return TextOf(*static_cast<const Value*>(value));
    case TypeKind::Text:
      return *static_cast<const std::string*>(value);
    case TypeKind::Bool:
      return TextOf(Value(*static_cast<const bool*>(value)));
    case TypeKind::Signed:
      return std::to_string(type->GetInteger(value));
    case TypeKind::Unsigned:
      // The cast reads the 64 bits as unsigned, so a 64-bit value of all ones prints as
      // 18446744073709551615 and not as -1.
      return std::to_string(static_cast<std::uint64_t>(type->GetInteger(value)));
    case TypeKind::Char:
      return utf16::Encode({static_cast<const char16_t*>(value), 1});
    case TypeKind::Real:
      // A float needs the overload with seven digits: widened to a double and written with
      // fifteen, 0.1f would show as 0.100000001490116.
      return type == &TypeOf<float>() ? TextOfReal(*static_cast<const float*>(value))
                                      : TextOfReal(type->GetReal(value));
    case TypeKind::Enum:
      // Without a description there are no names to look up, so the number stands in.
      return type->Described() ? EnumName(*type->Described(), type->GetInteger(value))
                               : std::to_string(type->GetInteger(value));
    case TypeKind::Bytes:
    case TypeKind::List:
    case TypeKind::Map:
      return KQJson::SerializeAny(Any::CopyOf(*type, value));
    default:
      return TextOfInstance(*type, value);
  }
}

std::string TextOfAny(const Any& value) {
  return TextOf(TypeOf<Any>(), &value);
}

// Calls itself until it reaches something that is not a wrapper, so an Any that holds an optional
// is opened twice. The result is a pair of pointers and no copy, so the value must outlive it.
std::pair<const Type*, const void*> Unwrap(const Type& type, const void* value) {
  std::pair<const Type*, const void*> inner;
  switch (type.kind) {
    case TypeKind::Any: {
      const Any& any = *static_cast<const Any*>(value);
      return any.HasValue() ? Unwrap(*any.GetType(), any.Data()) : inner;
    }
    case TypeKind::Optional:
      // An optional is walked like a collection. If it is empty the callback does not run, and the
      // null pair is returned.
      type.collection->forEach(value,
                               [&](const void*, const void* held) { inner = Unwrap(*type.element, held); });
      return inner;
    case TypeKind::Shared: {
      const void* pointee = type.shared->get(value).get();
      if (!pointee) return inner;
      // A shared pointer without an element type is not opened: it is returned as it stands, once
      // it is known not to be null.
      return type.element ? Unwrap(*type.element, pointee) : std::pair(&type, value);
    }
    case TypeKind::Object:
      return Type::GetObject(value) ? std::pair(&type, value) : inner;
    case TypeKind::Delegate:
      return type.delegate->get(value) ? std::pair(&type, value) : inner;
    case TypeKind::ClassRef:
      return *static_cast<const Class* const*>(value) ? std::pair(&type, value) : inner;
    case TypeKind::Value:
      return static_cast<const Value*>(value)->IsNull() ? inner : std::pair(&type, value);
    default:
      return {&type, value};
  }
}

int ParseInt(std::string_view text) {
  return ParseNumber<int>(text, "a whole number");
}

float ParseFloat(std::string_view text) {
  return ParseNumber<float>(text, "a number");
}

}  // namespace kq
