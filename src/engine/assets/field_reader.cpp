/*
 * Fills objects from parsed YAML, guided by the class descriptions in the registry. ReadFields
 * takes a map entry by entry, ReadField finds the property, and ReadInto chooses a reader by the
 * type's kind; records, collections and nested objects lead back into the same methods. Engine
 * objects made on the way are listed in `_made`, and the destructor destroys those still there, so
 * a file that fails halfway leaves none behind. The caller must therefore call Keep once the
 * reading has succeeded.
 */
#include "engine/assets/field_reader.h"

#include "engine/assets/asset_source.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/utf16.h"
#include "engine/scene/scene_object.h"

namespace vexa {
namespace {

FileError NotA(const YamlNode& node, std::string_view what) {
  return node.Mistake(fmt::format("\"{}\" is not {}", node.Text(), what));
}

// Takes these two spellings only; "True" or "yes" gives nothing, and ReadValue then keeps it as
// text.
std::optional<bool> ParseBool(std::string_view text) {
  return text == "true" || text == "false" ? std::optional(text == "true") : std::nullopt;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, const Type& type) {
  if (type.kind == TypeKind::Char) {
    // A character is one UTF-16 unit: "A" gives 65, but an emoji that needs two units is refused.
    const std::u16string units = utf16::Decode(text);
    return units.size() == 1 ? std::optional<std::int64_t>(units[0]) : std::nullopt;
  }
  const Class* enumeration = type.Described();
  // An enumeration accepts its names first and falls back to plain numbers.
  if (const auto named = enumeration ? EnumNumber(*enumeration, text) : std::nullopt) return named;
  if (!text.starts_with("0x")) return text::Parse<std::int64_t>(text);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), number, 16);
  // The digits must reach the end of the text: "0x1F" gives 31, while "0x1G" stops early and is
  // refused, as is a number too large for 64 signed bits.
  return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// With no declared type to go by, the spelling decides: 12 is an integer, 1.5 a real and "12" in
// quotes a text. Integers are tried before reals, which would accept them too.
Value ReadValue(const YamlNode& node) {
  if (node.IsNull()) return {};
  if (node.IsScalar()) {
    if (node.quoted) return node.scalar;
    if (const auto flag = ParseBool(node.scalar)) return *flag;
    if (const auto integer = text::Parse<std::int64_t>(node.scalar)) return *integer;
    if (const auto real = text::Parse<double>(node.scalar)) return *real;
    return node.scalar;
  }
  ValueList list;
  ValueMap map;
  for (const YamlNode& child : node.children)
    (node.IsMap() ? map[child.key] : list.emplace_back()) = ReadValue(child);
  return node.IsMap() ? Value(std::move(map)) : Value(std::move(list));
}

const Class& DescriptionOf(const YamlNode& node, const Type& type) {
  const Class* described = type.Described();
  if (!described) throw node.Mistake(fmt::format("a {} cannot be written in a file", type.Name()));
  return *described;
}

/// The class that a map names under "type", or else the declared one.
const Class& ChosenClass(const YamlNode& map, const Class& declared) {
  // A class with a property of its own called "type" keeps that key for it, so its maps cannot
  // choose another class.
  const YamlNode* name = declared.FindProperty("type") ? nullptr : map.Find("type");
  const Class* chosen = name ? Registry::Find(name->Text()) : &declared;
  // The declared class is a kind of itself, so only a class named in the file can fail here, and
  // `name` is not null.
  if (!chosen || !chosen->IsA(declared)) throw NotA(*name, "a kind of " + declared.name);
  if (!chosen->createEngine && !chosen->createPlain)
    throw map.Mistake(fmt::format("a {} cannot be made here", chosen->name));
  return *chosen;
}

}  // namespace

FieldReader::~FieldReader() {
  for (const Ref<EngineObject>& made : _made) DestroyNow(made);
}

// `except` lists keys that the caller has dealt with itself. "type" is still read as a field when
// the class has such a property, which matches how ChosenClass treats it.
void FieldReader::ReadFields(const YamlNode& map, Instance object,
                             std::initializer_list<std::string_view> except) {
  for (const YamlNode& entry : map.Entries()) {
    const bool isCallers = std::find(except.begin(), except.end(), entry.key) != except.end();
    if (isCallers && !(entry.key == "type" && object.type->FindProperty("type"))) continue;
    try {
      ReadField(entry, object);
    } catch (const FileError&) {
      // A FileError already says where the mistake is; other exceptions are given this entry's
      // place in the file.
      throw;
    } catch (const std::exception& error) {
      throw entry.Mistake(error.what());
    }
  }
}

void FieldReader::ReadField(const YamlNode& entry, Instance object) {
  const Property* property = object.type->FindProperty(entry.key);
  // Delegates and events are wired rather than assigned, so they branch off before the check for a
  // setter.
  if (property ? property->GetType().kind == TypeKind::Delegate
               : object.type->FindEvent(entry.key) != nullptr) {
    return ReadWires(entry, object);
  }
  if (!property || !property->setter || property->isStatic) {
    throw entry.Mistake(fmt::format("{} has no field \"{}\"", object.type->name, entry.key));
  }
  // The setter's parameter decides the type to read. `value` has to outlive the call, because
  // `arguments` holds only its address.
  Any value = Read(entry, *property->setter.signature->parameters[0].type);
  void* const arguments[] = {value.Data()};
  // The property may come from a base class, whose setter needs the object's address as that base.
  property->setter.Invoke(object.As(*property->owner), arguments, nullptr);
}

Any FieldReader::Read(const YamlNode& node, const Type& type) {
  Any value = Any::DefaultOf(type);
  ReadInto(node, value);
  return value;
}

// `value` must already hold a default of the wanted type, since that type steers the reading.
// Integers are handled before the switch because they span several kinds, characters and
// enumerations among them.
void FieldReader::ReadInto(const YamlNode& node, Any& value) {
  const Type& type = *value.GetType();
  if (type.IsInteger()) {
    const std::optional<std::int64_t> number = ParseInteger(node.Text(), type);
    // A number that the type does not accept is reported just like text that is no number.
    if (!number || !type.SetInteger(value.Data(), *number)) throw NotA(node, "a valid " + type.Name());
    return;
  }
  switch (type.kind) {
    case TypeKind::Bool:
      if (!ParseBool(node.Text())) throw NotA(node, "true or false");
      value = *ParseBool(node.Text());
      return;
    case TypeKind::Real: {
      const std::optional<double> number = text::Parse<double>(node.Text());
      if (!number) throw NotA(node, "a number");
      return type.SetReal(value.Data(), *number);
    }
    case TypeKind::Text:
      value = node.Text();
      return;
    case TypeKind::Bytes:
      if (!FromHex(node.Text())) throw node.Mistake("expected pairs of hexadecimal digits");
      value = *FromHex(node.Text());
      return;
    case TypeKind::Value:
      value = ReadValue(node);
      return;
    case TypeKind::Object:
      type.SetObject(value.Data(), ReadObject(node, DescriptionOf(node, type)).Get());
      return;
    case TypeKind::Shared:
      return ReadShared(node, value);
    case TypeKind::Optional:
    case TypeKind::List:
    case TypeKind::Map:
      return ReadCollection(node, value);
    default:
      return ReadRecord(node, value);
  }
}

void FieldReader::ReadCollection(const YamlNode& node, Any& value) {
  const Type& type = *value.GetType();
  const auto add = [&](const YamlNode& element) {
    Any key;
    // The key is wrapped in a scalar node of its own, so it is parsed by its declared type like
    // any other value, and mistakes in it still name the file and line.
    if (type.key)
      key = Read(
          {.kind = YamlNode::Kind::Scalar, .scalar = element.key, .file = element.file, .line = element.line},
          *type.key);
    type.collection->add(value.Data(), key.Data(), Read(element, *type.element).Data());
  };
  // A null node leaves an optional empty, and anything else becomes its one element.
  if (type.kind != TypeKind::Optional) {
    for (const YamlNode& element : type.key ? node.Entries() : node.Items()) add(element);
  } else if (!node.IsNull()) {
    add(node);
  }
}

// A record has three spellings: a map sets fields by name, a list sets them by position, and a
// scalar goes to the class's Parse method.
void FieldReader::ReadRecord(const YamlNode& node, Any& value) {
  const Class& described = DescriptionOf(node, *value.GetType());
  const Instance record = value.GetInstance();
  if (node.IsMap()) return ReadFields(node, record);

  if (!node.IsList()) {
    Any text = node.Text();
    const Method* parse = described.FindMethod("Parse", {&text, 1});
    if (!parse) throw NotA(node, "a " + described.name);
    value = parse->Call({}, {&text, 1});
    return;
  }
  const std::vector<const Property*> fields = described.Fields();
  // A record that is nothing but a list is written as that list.
  if (fields.size() == 1 && fields[0]->GetType().kind == TypeKind::List)
    return fields[0]->Set(record, Read(node, fields[0]->GetType()));
  // Fewer parts than fields are fine: for a record with three fields, [1, 2] sets the first two
  // and the third keeps its default. The order that Fields gives is thus part of the file format.
  if (node.children.size() > fields.size())
    throw node.Mistake(fmt::format("a {} has only {} parts", described.name, fields.size()));
  for (std::size_t i = 0; i < node.children.size(); ++i)
    fields[i]->Set(record, Read(node.children[i], fields[i]->GetType()));
}

void FieldReader::ReadShared(const YamlNode& node, Any& value) {
  // The pointer keeps its default value.
  if (node.IsNull()) return;
  const Class& declared = DescriptionOf(node, *value.GetType());
  const Class& chosen = ChosenClass(node, declared);
  const std::shared_ptr<void> owner = chosen.createPlain();
  const Instance object(&chosen, owner.get());
  ReadFields(node, object, {"type"});
  // Hands over the owner of the whole object together with the address of its declared part, which
  // may differ from the address of the chosen class.
  value.GetType()->shared->set(value.Data(), {owner, object.As(declared)});
}

// An object is written as null, as a map that makes a new one, as "$" and a name for one in the
// same file, or as the name of an asset.
Ref<EngineObject> FieldReader::ReadObject(const YamlNode& node, const Class& wanted) {
  if (node.IsNull()) return nullptr;
  if (node.IsMap()) {
    const Class& chosen = ChosenClass(node, wanted);
    if (chosen.IsA(ClassOf<Component>())) throw node.Mistake("a component belongs under \"components\"");
    // Listed before its fields are read, so that a mistake in one of them still gets the object
    // destroyed.
    Ref<EngineObject> asset = _made.emplace_back(chosen.createEngine());
    ReadFields(node, *asset, {"type"});
    return asset;
  }
  if (node.Text().starts_with('$')) return ResolveInner(node, wanted);
  if (!_source) throw node.Mistake("this file cannot refer to assets");

  // A missing picture or material must not cost the whole screen, so it is only logged.
  const bool isComponent = wanted.IsA(ClassOf<Component>());
  AssetSource* holder = _source->HolderOf(node.Text());
  // A component cannot be loaded by itself, so its scene object is loaded and the component is
  // then looked up on it.
  Ref<EngineObject> asset =
      holder ? holder->Load(node.Text(), isComponent ? &ClassOf<SceneObject>() : &wanted) : nullptr;
  if (asset && isComponent) asset = asset.As<SceneObject>()->GetComponent(wanted);
  // The mistake is built only for its message, which carries the file and line; the field is then
  // set to null and reading goes on.
  if (!asset) Log::Error(node.Mistake(fmt::format("there is no {} \"{}\"", wanted.name, node.Text())).what());
  return asset;
}

// Text that begins with "$" always ends here, so it is never looked up as an asset name.
Ref<EngineObject> FieldReader::ResolveInner(const YamlNode& node, const Class&) {
  throw node.Mistake("only a template or a scene has objects to refer to");
}

void FieldReader::ReadWires(const YamlNode& node, Instance) {
  throw node.Mistake("only the events of a component can be wired");
}

}  // namespace vexa
