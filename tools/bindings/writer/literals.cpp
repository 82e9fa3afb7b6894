#include "writer/literals.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/utf16.h"

namespace vexa::clr {
namespace {

std::string RealLiteral(const Type& type, double number) {
  if (std::isnan(number)) return CSharpType(type) + ".NaN";
  if (std::isinf(number)) return CSharpType(type) + (number > 0 ? ".PositiveInfinity" : ".NegativeInfinity");
  return type.size == sizeof(float) ? fmt::format("{}f", static_cast<float>(number))
                                    : fmt::format("{}d", number);
}

Literal StructLiteral(const Type& type, const void* value) {
  std::vector<std::string> fields;
  for (const Property* field : StructFields(*type.Described())) {
    const Any held = field->Get(Instance::In(type, value));
    fields.push_back(fmt::format("{} = {}", Identifier(field->name), LiteralOf(TypeOf<Any>(), &held).text));
  }
  return {fmt::format("new {} {{{}}}", CSharpType(type), fmt::join(fields, ", ")), false};
}

/// As an `object`, which has no constant but null.
Literal Boxed(const Any& value) {
  if (!value.HasValue()) return {"null"};
  const std::string text = LiteralOf(*value.GetType(), value.Data()).text;
  return {text, text == "null"};
}

Any Unwrapped(const Value& value) {
  if (value.IsBool()) return value.AsBool();
  if (value.IsInteger()) return value.AsInteger();
  if (value.IsReal()) return value.AsReal();
  if (value.IsText()) return value.AsText();
  if (!value.IsNull()) throw Inexpressible("a default cannot be a list or a map");
  return {};
}

Literal CollectionLiteral(const Type& type, const void* value) {
  Literal literal{"null"};
  type.collection->forEach(value, [&](const void*, const void* held) {
    if (type.kind != TypeKind::Optional) throw Inexpressible("a default collection must be empty");
    literal = LiteralOf(*type.element, held);
  });
  return literal;
}

}  // namespace

Literal LiteralOf(const Type& type, const void* value) {
  if (type.IsInteger()) return {fmt::format("unchecked(({})({}))", CSharpType(type), type.GetInteger(value))};
  if (type.collection) return CollectionLiteral(type, value);
  switch (type.kind) {
    case TypeKind::Bool:
      return {*static_cast<const bool*>(value) ? "true" : "false"};
    case TypeKind::Real:
      return {RealLiteral(type, type.GetReal(value))};
    case TypeKind::Text:
      return {Quoted(*static_cast<const std::string*>(value))};
    case TypeKind::Value:
      return Boxed(Unwrapped(*static_cast<const Value*>(value)));
    case TypeKind::Any:
      return Boxed(*static_cast<const Any*>(value));
    case TypeKind::Record:
      if (!IsValueType(type)) throw Inexpressible(fmt::format("a default cannot be a {}", type.Name()));
      return StructLiteral(type, value);
    default:
      return {fmt::format("default({})", CSharpType(type))};
  }
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char16_t unit : utf16::Decode(text)) {
    const bool isPlain = unit >= ' ' && unit <= '~' && unit != '"' && unit != '\\';
    quoted +=
        isPlain ? std::string(1, static_cast<char>(unit)) : fmt::format("\\u{:04x}", static_cast<int>(unit));
  }
  return quoted + '"';
}

}  // namespace vexa::clr
