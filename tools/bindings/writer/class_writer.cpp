#include <fmt/format.h>

#include "engine/base/text.h"
#include "writer/api_builder.h"
#include "writer/literals.h"

namespace vexa::clr {
namespace {

constexpr const char* kUnbound = "global::Vexa.Interop.Unbound";

template <class T>
std::string Listed(const T& items) {
  return fmt::format("{}", fmt::join(items, ", "));
}

/// One parameter as C# declares it.
struct Formal {
  std::string Declaration() const {
    return fmt::format("{}{} {}{}", modifier, type, name, fallback.empty() ? "" : " = " + fallback);
  }

  std::string modifier;
  std::string type;
  std::string name;
  std::string fallback;
  /// Statements that come before the call, and the variable that is then passed.
  std::string preparation;
  std::string variable;
};

/// C# has only constant defaults. Any other is declared as null, which the body then replaces.
void GiveDefault(Formal& formal, const Type& type, const Any& fallback) {
  const std::optional<Any> value = fallback.ConvertTo(type);
  if (!value) throw Inexpressible(fmt::format("the default of {} is not a {}", formal.name, type.Name()));
  const Literal literal = LiteralOf(type, value->Data());
  formal.fallback = literal.isConstant ? literal.text : "null";
  if (literal.isConstant) return;
  formal.variable = "__" + text::ReplaceAll(formal.name, "@", "");
  formal.preparation =
      fmt::format("{} {} = {} ?? {}; ", formal.type, formal.variable, formal.name, literal.text);
  if (IsValueType(type) && type.kind != TypeKind::Optional) formal.type += "?";
}

std::vector<Formal> FormalsOf(const Method& method) {
  const std::span<const ParameterType> types = method.signature->parameters;
  std::vector<Formal> formals(types.size());
  bool mayBeOptional = true;
  for (std::size_t i = types.size(); i-- > 0;) {
    const Parameter* named = method.parameters.empty() ? nullptr : &method.parameters[i];
    Formal& formal = formals[i];
    formal.type = CSharpType(*types[i].type);
    formal.variable = formal.name = named ? Identifier(named->name) : fmt::format("arg{}", i + 1);
    if (named && named->out && types[i].inPlace) {
      formal.modifier = "out ";
      formal.preparation = fmt::format("{} = default({}); ", formal.name, formal.type);
    } else if (NeedsRef(types[i]) && !method.name.starts_with("operator")) {
      formal.modifier = "ref ";
    }
    mayBeOptional = mayBeOptional && named && named->optional && formal.modifier.empty();
    if (mayBeOptional) GiveDefault(formal, *types[i].type, named->fallback);
  }
  return formals;
}

template <class F>
std::string Each(std::span<const Formal> formals, F part) {
  std::vector<std::string> parts;
  for (const Formal& formal : formals) parts.push_back(part(formal));
  return Listed(parts);
}

std::string Declarations(std::span<const Formal> formals) {
  return Each(formals, [](const Formal& formal) { return formal.Declaration(); });
}

std::string Forwarded(std::span<const Formal> formals) {
  return Each(formals, [](const Formal& formal) { return formal.modifier + formal.name; });
}

/// What tells overloads apart.
std::string Types(std::span<const Formal> formals) {
  return Each(formals,
              [](const Formal& formal) { return formal.type + (formal.modifier.empty() ? "" : "&"); });
}

std::string Access(const auto& member) {
  return fmt::format("{} {}", member.internal ? "internal" : "public", member.isStatic ? "static " : "");
}

class ClassWriter {
 public:
  ClassWriter(ApiBuilder& api, const Class& described) : _api(api), _class(described) {}

  void Write() {
    if (IsStruct()) WriteFields();
    for (const Type* callback : _class.callbackTypes)
      Attempt(callback->Name(), [&] { _api.Mention(*callback); });
    WriteEach(_class.constructors, &ClassWriter::WriteConstructor);
    WriteEach(_class.properties, &ClassWriter::WriteProperty);
    WriteEach(_class.events, &ClassWriter::WriteEvent);
    WriteEach(_class.methods, &ClassWriter::WriteMethod);
    if (IsStruct()) CompleteStruct();
    CompleteOperators();
    _api.Declare(_place, fmt::format("{} {{\n{}}}", Heading(), _body));
    if (_extensions.empty()) return;
    const std::string holder = fmt::format("{}Extensions", fmt::join(_place.path, ""));
    _api.Declare({_place.space, {holder}},
                 fmt::format("public static partial class {} {{\n{}}}", holder, _extensions));
  }

 private:
  bool IsStruct() const { return _class.category == Class::Category::Struct; }

  std::string Heading() {
    if (IsStruct()) return "public partial struct " + _name;
    Line("internal {0}({1} unbound) : base(unbound) {{}}", _name, kUnbound);
    const Class* base = VisibleClass(_class.base);
    if (base && base->valueType) base = nullptr;
    if (!base && _class.category == Class::Category::Engine && &_class != &ClassOf<EngineObject>())
      base = &ClassOf<EngineObject>();
    return fmt::format("public partial class {} : {}", _name,
                       base ? ApiName::Of(*base).InCSharp() : "global::Vexa.Interop.NativeObject");
  }

  template <class... A>
  void Line(fmt::format_string<A...> format, A&&... arguments) {
    _body += "  " + fmt::format(format, std::forward<A>(arguments)...) + "\n";
  }

  void Attempt(std::string_view member, const std::function<void()>& write) {
    _api.Attempt(fmt::format("{}.{}", _class.FullName(), member), write);
  }

  template <class M>
  void WriteEach(const std::deque<M>& members, void (ClassWriter::*write)(const M&)) {
    for (const M& member : members) {
      if (!member.nativeOnly) Attempt(member.name, [&] { (this->*write)(member); });
    }
  }

  /// Methods may share a name; nothing else may.
  std::string ClaimName(std::string_view name, bool isMethod) {
    std::string identifier = Identifier(name);
    const Class* nested = Registry::Find(fmt::format("{}.{}", _class.FullName(), name));
    const auto [known, isNew] = _names.emplace(name, isMethod);
    if (identifier == _name || nested || !(isNew || (isMethod && known->second)))
      throw Inexpressible("its name is that of its class, or of another member");
    return identifier;
  }

  bool TryClaim(std::string_view name, std::string_view types) {
    return _overloads.insert(fmt::format("{}({})", name, types)).second;
  }

  void Claim(std::string_view name, std::span<const Formal> formals) {
    if (!TryClaim(name, Types(formals))) throw Inexpressible("another overload looks the same in C#");
  }

  std::string Body(const Method& method, CallRole role, std::span<const Formal> formals) {
    std::string preparation;
    std::vector<std::string> variables;
    for (const Formal& formal : formals) {
      preparation += formal.preparation;
      variables.push_back(formal.variable);
    }
    return preparation + _api.CallBody(method, role, variables);
  }

  void WriteConstructor(const Method& constructor) {
    const std::vector<Formal> formals = FormalsOf(constructor);
    if (IsStruct() && formals.empty()) return;
    if (IsValueType(*constructor.signature->result) != IsStruct())
      throw Inexpressible("it makes something else");
    const std::string body = Body(constructor, CallRole::Constructor, formals);
    Claim("new", formals);
    Line("{} {}({}) : {} {{ {} }}", constructor.internal ? "internal" : "public", _name,
         Declarations(formals), IsStruct() ? "this()" : fmt::format("base(default({}))", kUnbound), body);
  }

  void WriteProperty(const Property& property) {
    if (std::count(_fields.begin(), _fields.end(), &property)) return;
    const std::string type = CSharpType(property.GetType());
    if (type == "void" || !property.getter.signature->parameters.empty())
      throw Inexpressible("its getter is none");
    std::string accessors = fmt::format("get {{ {} }}", _api.CallBody(property.getter, CallRole::Get, {}));
    if (property.setter) {
      Attempt(property.name, [&] {
        const std::span<const ParameterType> taken = property.setter.signature->parameters;
        if (taken.size() != 1 || CSharpType(*taken[0].type) != type ||
            property.setter.isStatic != property.isStatic)
          throw Inexpressible("its setter does not match its getter");
        accessors += fmt::format(" set {{ {} }}", _api.CallBody(property.setter, CallRole::Set, {"value"}));
      });
    }
    Line("{}{} {} {{ {} }}", Access(property), type, ClaimName(property.name, false), accessors);
  }

  void WriteEvent(const EventMember& event) {
    const std::string add = _api.CallBody(event.add, CallRole::Add, {"value"});
    const std::string remove = _api.CallBody(event.remove, CallRole::Remove, {"value"});
    Line("{}event {} {} {{ add {{ {} }} remove {{ {} }} }}", Access(event), CSharpType(event.ListenerType()),
         ClaimName(event.name, false), add, remove);
  }

  void WriteMethod(const Method& method) {
    const std::vector<Formal> formals = FormalsOf(method);
    const std::string body = Body(method, CallRole::Method, formals);
    if (method.name.starts_with("operator")) return WriteOperator(method, formals, body);

    const std::string name = ClaimName(method.name, true);
    const std::string result = CSharpType(*method.signature->result);
    Claim(name, formals);
    const std::string whole = fmt::format("{} {}({})", result, name, Types(formals));
    const bool overrides =
        !method.isStatic && !method.internal &&
        (whole == "string ToString()" || whole == "bool Equals(object)" || whole == "int GetHashCode()");
    Line("{}{}{} {}({}) {{ {} }}", Access(method), overrides ? "override " : "", result, name,
         Declarations(formals), body);

    if (method.generic) WriteGeneric(method, formals);
    if (method.variadic) WriteVariadic(method, formals);
    if (method.extension) WriteExtension(method, formals);
  }

  /// The declaration and the body of `name<T>`, which passes T for the parameter at `classAt`.
  std::string GenericForm(const Method& method, std::vector<Formal> formals, std::size_t classAt,
                          const std::string& callee) {
    const Type& type = *method.signature->result;
    const auto isObject = [](const Type& each) {
      return each.kind == TypeKind::Object || each.kind == TypeKind::Any;
    };
    formals[classAt].name = "typeof(T)";
    std::string call = fmt::format("{}({})", callee, Forwarded(formals));
    std::string result = CSharpType(type);
    if (isObject(type)) {
      call = "(T)(object)" + call;
      result = "T";
    } else if (type.kind == TypeKind::List && isObject(*type.element)) {
      call += ".ConvertAll(__item => (T)(object)__item)";
      result = "global::System.Collections.Generic.List<T>";
    }
    formals.erase(formals.begin() + static_cast<std::ptrdiff_t>(classAt));
    const bool extends = method.extension && callee.starts_with("global::");
    return fmt::format("{} {}<T>({}{}) => {};", result, Identifier(method.name), extends ? "this " : "",
                       Declarations(formals), call);
  }

  static std::size_t ClassParameter(const Method& method) {
    const std::span<const ParameterType> types = method.signature->parameters;
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (types[i].type->kind == TypeKind::ClassRef) return i;
    }
    throw Inexpressible("it is generic but takes no class");
  }

  void WriteGeneric(const Method& method, const std::vector<Formal>& formals) {
    Line("{}{}", Access(method),
         GenericForm(method, formals, ClassParameter(method), Identifier(method.name)));
  }

  void WriteVariadic(const Method& method, std::vector<Formal> formals) {
    const Type* list = formals.empty() ? nullptr : method.signature->parameters.back().type;
    if (!list || list->kind != TypeKind::List)
      throw Inexpressible("it is variadic but does not end with a list");
    std::vector<Formal> passed = formals;
    passed.back().name =
        fmt::format("{0} == null ? null : new {1}({0})", formals.back().name, formals.back().type);
    formals.back() = {"params ", CSharpType(*list->element) + "[]", formals.back().name};
    Line("{}{} {}({}) => {}({});", Access(method), CSharpType(*method.signature->result),
         Identifier(method.name), Declarations(formals), Identifier(method.name), Forwarded(passed));
  }

  void WriteExtension(const Method& method, std::vector<Formal> formals) {
    if (!method.isStatic || formals.empty() || !formals[0].modifier.empty())
      throw Inexpressible("an extension must be static and take its object first");
    formals[0].fallback.clear();
    const std::string callee = fmt::format("{}.{}", _self, Identifier(method.name));
    // Where the class comes first, only the generic form begins with the object.
    if (!method.generic || ClassParameter(method) != 0)
      _extensions +=
          fmt::format("  public static {} {}(this {}) => {}({});\n", CSharpType(*method.signature->result),
                      Identifier(method.name), Declarations(formals), callee, Forwarded(formals));
    if (method.generic)
      _extensions +=
          fmt::format("  public static {}\n", GenericForm(method, formals, ClassParameter(method), callee));
  }

  void WriteOperator(const Method& method, const std::vector<Formal>& formals, std::string body) {
    const std::string symbol(text::Trim(method.name.substr(std::string_view("operator").size())));
    const std::string result = CSharpType(*method.signature->result);
    const bool takesSelf =
        std::any_of(formals.begin(), formals.end(), [&](const Formal& each) { return each.type == _self; });
    if (symbol == "implicit" || symbol == "explicit") {
      if (!method.isStatic || formals.size() != 1 || takesSelf == (result == _self))
        throw Inexpressible("a conversion must be static, and to or from its class");
      Claim(result, formals);
      return Line("public static {} operator {}({}) {{ {} }}", symbol, result, Declarations(formals), body);
    }
    const std::string_view known = formals.size() == 1 ? " + - ! ~ " : " + - * / % & | ^ == != < > <= >= ";
    if (!method.isStatic || !takesSelf || formals.size() > 2 || !text::Contains(known, " " + symbol + " "))
      throw Inexpressible("an operator must be static, take its class, and be one that C# has");
    Claim(symbol, formals);
    if ((symbol == "==" || symbol == "!=") && !IsStruct() && formals[0].type == formals[1].type) {
      body = fmt::format(
          "if ((object){0} == null || (object){1} == null) return (object){0} {2} (object){1}; {3}",
          formals[0].name, formals[1].name, symbol, body);
    }
    Line("public static {} operator {}({}) {{ {} }}", result, symbol, Declarations(formals), body);
    if (formals.size() == 2) _binaryOperators.push_back({symbol, formals[0].type, formals[1].type});
  }

  /// C# wants comparisons in pairs.
  void CompleteOperators() {
    static const std::map<std::string, std::pair<const char*, const char*>> partners = {
        {"==", {"!=", "!(a == b)"}}, {"!=", {"==", "!(a != b)"}}, {"<", {">", "b < a"}},
        {">", {"<", "b > a"}},       {"<=", {">=", "b <= a"}},    {">=", {"<=", "b >= a"}}};
    for (const auto& [symbol, left, right] : _binaryOperators) {
      const auto partner = partners.find(symbol);
      if (partner != partners.end() && TryClaim(partner->second.first, fmt::format("{}, {}", left, right)))
        Line("public static bool operator {}({} a, {} b) => {};", partner->second.first, left, right,
             partner->second.second);
    }
  }

  void WriteFields() {
    _fields = StructFields(_class);
    for (const Property* field : _fields) {
      _api.Mention(field->GetType());
      Line("{}{} {};", Access(*field), CSharpType(field->GetType()), ClaimName(field->name, false));
    }
  }

  /// What every value type has, unless it is described: a constructor, equality and a text, all by fields.
  void CompleteStruct() {
    if (_fields.empty()) return;
    std::vector<std::string> names;
    std::string equal = "true";
    std::string hash = "0";
    for (const Property* field : _fields) {
      const std::string& name = names.emplace_back(Identifier(field->name));
      const bool isValue = IsValueType(field->GetType());
      equal += isValue ? fmt::format(" && a.{0} == b.{0}", name)
                       : fmt::format(" && object.Equals(a.{0}, b.{0})", name);
      hash = fmt::format("({}) * 31 + (this.{}{})", hash, name,
                         isValue ? ".GetHashCode()" : "?.GetHashCode() ?? 0");
    }
    WriteFieldConstructor();
    const std::string pair = _self + ", " + _self;
    if (!_overloads.contains("!=(" + pair + ")") && TryClaim("==", pair)) {
      Line("public static bool operator ==({0} a, {0} b) => {1};", _self, equal);
      _binaryOperators.push_back({"==", _self, _self});
    }
    if (TryClaim("Equals", "object"))
      Line("public override bool Equals(object other) => other is {0} && this == ({0})other;", _self);
    if (TryClaim("GetHashCode", "")) Line("public override int GetHashCode() => {};", hash);
    if (TryClaim("ToString", ""))
      Line("public override string ToString() => global::Vexa.Interop.Bridge.Tuple(new object[] {{{}}});",
           Listed(names));
  }

  /// A last field that does not start at zero, such as a colour's alpha, may be left out.
  void WriteFieldConstructor() {
    std::vector<Formal> formals;
    std::string body;
    for (const Property* field : _fields) {
      formals.push_back({"", CSharpType(field->GetType()), Identifier(field->name)});
      body += fmt::format("this.{0} = {0}; ", formals.back().name);
    }
    const Any blank = Any::DefaultOf(*_class.valueType);
    const Any last = _fields.back()->Get(blank.GetInstance());
    std::optional<Any> number = last.ConvertTo(TypeOf<double>());
    if (formals.size() > 1 && number && *number->GetIf<double>() != 0)
      GiveDefault(formals.back(), _fields.back()->GetType(), last);
    if (TryClaim("new", Types(formals)))
      Line("public {}({}) : this() {{ {}}}", _name, Declarations(formals), body);
  }

  ApiBuilder& _api;
  const Class& _class;
  ApiName _place = ApiName::Of(_class);
  std::string _name = Identifier(_place.path.back());
  std::string _self = _place.InCSharp();
  std::string _body;
  std::string _extensions;
  std::vector<const Property*> _fields;
  std::map<std::string, bool> _names;
  std::set<std::string> _overloads;
  std::vector<std::array<std::string, 3>> _binaryOperators;
};

void WriteEnum(ApiBuilder& api, const Class& described) {
  const std::uint32_t size = described.valueType->size;
  const char* storage = size == 1 ? "sbyte" : size == 2 ? "short" : size == 4 ? "int" : "long";
  std::string body;
  for (const auto& [name, number] : described.enumerators)
    body += fmt::format("  {} = unchecked(({})({})),\n", Identifier(name), storage, number);
  const ApiName place = ApiName::Of(described);
  api.Declare(place,
              fmt::format("public enum {} : {} {{\n{}}}", Identifier(place.path.back()), storage, body));
}

}  // namespace

void WriteClass(ApiBuilder& api, const Class& described) {
  if (described.category == Class::Category::Enum) return WriteEnum(api, described);
  if (described.valueType) CSharpType(*described.valueType);
  ClassWriter(api, described).Write();
}

}  // namespace vexa::clr
