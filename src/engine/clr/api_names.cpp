#include "engine/clr/api_names.h"

#include <fmt/format.h>

#include "engine/base/text.h"
#include "engine/scene/routine.h"

namespace vexa::clr {
namespace {

constexpr std::string_view kKeywords =
    " abstract as base bool break byte case catch char checked class const continue decimal default delegate"
    " do double else enum event explicit extern false finally fixed float for foreach goto if implicit in int"
    " interface internal is lock long namespace new null object operator out override params private"
    " protected public readonly ref return sbyte sealed short sizeof stackalloc static string struct switch"
    " this throw true try typeof uint ulong unchecked unsafe ushort using virtual void volatile while ";

/// Action and Func of more parameters are not in the core library.
constexpr std::size_t kMaxUnnamedCallbackParameters = 8;

std::vector<std::string> SplitName(std::string_view dotted) {
  std::vector<std::string> parts;
  for (std::string_view part : text::Split(dotted, '.')) parts.emplace_back(part);
  return parts;
}

bool IsNamespace(std::string_view name) {
  const std::span<const Class* const> classes = Registry::Classes();
  return std::any_of(classes.begin(), classes.end(), [&](const Class* each) { return each->space == name; });
}

std::string IntegerName(std::uint32_t size, bool isSigned) {
  if (size == 1) return isSigned ? "sbyte" : "byte";
  return fmt::format("{}{}", isSigned ? "" : "u", size == 2 ? "short" : size == 4 ? "int" : "long");
}

std::string DescribedName(const Type& type) {
  const Class* described = type.Described();
  if (!described) throw Inexpressible(fmt::format("{} is not described", type.Name()));
  if (described->category == Class::Category::Struct && !described->valueType->construct)
    throw Inexpressible(fmt::format("the struct {} has no default constructor", type.Name()));
  const Class* standIn = type.kind == TypeKind::Object ? VisibleClass(described) : nullptr;
  return ApiName::Of(standIn ? *standIn : *described).InCSharp();
}

std::string CallbackName(const DelegateOperations& callback) {
  const Signature& signature = *callback.signature;
  const bool isNamed = !callback.name.empty();
  if (signature.parameters.size() > (isNamed ? kMaxParameters : kMaxUnnamedCallbackParameters))
    throw Inexpressible("a callback has too many parameters");

  std::vector<std::string> types;
  for (const ParameterType& parameter : signature.parameters) {
    if (!isNamed && NeedsRef(parameter)) throw Inexpressible("an Action or Func cannot have a ref parameter");
    types.push_back(CSharpType(*parameter.type));
  }
  const bool isFunction = signature.result->kind != TypeKind::Void;
  if (isFunction) types.push_back(CSharpType(*signature.result));

  if (isNamed) return ApiName::Of(callback).InCSharp();
  if (types.empty()) return "global::System.Action";
  return fmt::format("global::System.{}<{}>", isFunction ? "Func" : "Action", fmt::join(types, ", "));
}

}  // namespace

ApiName ApiName::Of(const Class& described) {
  if (described.nativeOnly) throw Inexpressible(fmt::format("{} is native only", described.FullName()));
  return {described.space, SplitName(described.name)};
}

ApiName ApiName::Of(const DelegateOperations& callback) {
  const std::size_t dot = callback.name.rfind('.');
  if (dot == std::string_view::npos) return {"", {std::string(callback.name)}};

  const std::string_view outer = callback.name.substr(0, dot);
  ApiName name;
  if (const Class* described = Registry::Find(outer)) {
    name = {described->space, SplitName(described->name)};
  } else if (IsNamespace(outer)) {
    name.space = outer;
  } else {
    name.path = SplitName(outer);
  }
  name.path.emplace_back(callback.name.substr(dot + 1));
  return name;
}

std::string ApiName::InCSharp() const {
  std::string spelled = space.empty() ? "global::" : "global::" + space + ".";
  for (const std::string& part : path) spelled += Identifier(part) + ".";
  spelled.pop_back();
  return spelled;
}

std::string Identifier(std::string_view name) {
  const auto isLetter = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
  if (name.empty() || (name[0] >= '0' && name[0] <= '9') || !std::all_of(name.begin(), name.end(), isLetter))
    throw Inexpressible(fmt::format("\"{}\" is not an identifier", name));
  return fmt::format("{}{}", text::Contains(kKeywords, fmt::format(" {} ", name)) ? "@" : "", name);
}

const Class* VisibleClass(const Class* described) {
  while (described && described->nativeOnly) described = described->base;
  return described;
}

std::string CSharpType(const Type& type) {
  if (IsRoutine(type)) return "global::System.Collections.IEnumerator";
  if (const Type* pointee = CopiedPointee(type)) return CSharpType(*pointee);
  switch (type.kind) {
    case TypeKind::Void:
      return "void";
    case TypeKind::Bool:
      return "bool";
    case TypeKind::Signed:
    case TypeKind::Unsigned:
      return IntegerName(type.size, type.kind == TypeKind::Signed);
    case TypeKind::Char:
      return "char";
    case TypeKind::Real:
      return type.size == sizeof(float) ? "float" : "double";
    case TypeKind::Text:
      return "string";
    case TypeKind::Bytes:
      return "byte[]";
    case TypeKind::Value:
    case TypeKind::Any:
      return "object";
    case TypeKind::ClassRef:
      return "global::System.Type";
    case TypeKind::Optional:
      if (type.element->kind == TypeKind::Optional) break;
      return CSharpType(*type.element) + (IsValueType(*type.element) ? "?" : "");
    case TypeKind::List:
      return fmt::format("global::System.Collections.Generic.List<{}>", CSharpType(*type.element));
    case TypeKind::Map:
      return fmt::format("global::System.Collections.Generic.Dictionary<{}, {}>", CSharpType(*type.key),
                         CSharpType(*type.element));
    case TypeKind::Enum:
    case TypeKind::Object:
    case TypeKind::Shared:
    case TypeKind::Record:
      return DescribedName(type);
    case TypeKind::Delegate:
      return CallbackName(*type.delegate);
    case TypeKind::Opaque:
      break;
  }
  throw Inexpressible(fmt::format("C# has nothing for {}", type.Name()));
}

bool IsExpressible(const Type& type) {
  try {
    CSharpType(type);
    return true;
  } catch (const Inexpressible&) {
    return false;
  }
}

bool IsValueType(const Type& type) {
  if (const Type* pointee = CopiedPointee(type)) return IsValueType(*pointee);
  if (type.kind == TypeKind::Optional) return IsValueType(*type.element);
  if (type.kind == TypeKind::Record) return type.Described() && type.Described()->valueType;
  return type.IsInteger() || type.kind == TypeKind::Bool || type.kind == TypeKind::Real;
}

bool IsRoutine(const Type& type) {
  return &type == &TypeOf<Routine>();
}

bool IsPlainRecord(const Type& type) {
  return type.kind == TypeKind::Record && !IsValueType(type) && !IsRoutine(type);
}

const Type* CopiedPointee(const Type& type) {
  if (type.kind != TypeKind::Shared) return nullptr;
  return type.element ? type.element : type.Described() ? type.Described()->valueType : nullptr;
}

bool ChangesInPlace(const ParameterType& parameter) {
  return parameter.inPlace || (CopiedPointee(*parameter.type) && !parameter.type->shared->pointsToConst);
}

bool NeedsRef(const ParameterType& parameter) {
  const Type* pointee = CopiedPointee(*parameter.type);
  const Type& type = pointee ? *pointee : *parameter.type;
  const bool refills = type.kind == TypeKind::List || type.kind == TypeKind::Map ||
                       type.kind == TypeKind::Bytes || type.kind == TypeKind::Value;
  return ChangesInPlace(parameter) && !refills && !IsPlainRecord(type);
}

std::vector<const Property*> StructFields(const Class& described) {
  std::vector<const Property*> fields = described.Fields();
  std::erase_if(fields, [](const Property* field) {
    const Type& set = *field->setter.signature->parameters[0].type;
    return field->nativeOnly || !IsExpressible(field->GetType()) || !IsExpressible(set) ||
           CSharpType(set) != CSharpType(field->GetType());
  });
  return fields;
}

void ForEachCall(const Class& described, const std::function<void(const Method&, CallRole)>& visit) {
  const auto offer = [&](const auto& member, const Method& method, CallRole role) {
    if (method && !member.nativeOnly) visit(method, role);
  };
  for (const Method& constructor : described.constructors)
    offer(constructor, constructor, CallRole::Constructor);
  for (const Method& method : described.methods) offer(method, method, CallRole::Method);
  for (const Property& property : described.properties) {
    offer(property, property.getter, CallRole::Get);
    offer(property, property.setter, CallRole::Set);
  }
  for (const EventMember& event : described.events) {
    offer(event, event.add, CallRole::Add);
    offer(event, event.remove, CallRole::Remove);
  }
}

std::string CallKey(const Method& method, CallRole role) {
  if (method.signature->parameters.size() > kMaxParameters) throw Inexpressible("it has too many parameters");
  std::vector<std::string> types;
  for (const ParameterType& parameter : method.signature->parameters)
    types.push_back(CSharpType(*parameter.type) + (NeedsRef(parameter) ? "&" : ""));
  const std::string key = fmt::format("{} {}{} {}({}) {}", method.owner->FullName(), static_cast<char>(role),
                                      method.isStatic ? "s" : "", method.name, fmt::join(types, ", "),
                                      CSharpType(*method.signature->result));
  return text::ReplaceAll(text::ReplaceAll(key, "global::", ""), "System.Collections.Generic.", "");
}

}  // namespace vexa::clr
