#include "writer/api_builder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/patch.h"
#include "writer/literals.h"

namespace vexa::clr {

ApiSource ApiSource::Generate() {
  ApiBuilder api;
  for (const Class* described : Registry::Classes()) {
    if (!described->nativeOnly) api.Attempt(described->FullName(), [&] { WriteClass(api, *described); });
  }
  // A patch has to spell the parameters of its method, described or not.
  std::map<std::string, const Type*> patchable;
  for (const PatchSite* site : PatchSite::All()) {
    std::vector<const Type*> types{site->GetSignature().result};
    for (const ParameterType& parameter : site->GetSignature().parameters) types.push_back(parameter.type);
    for (const Type* type : types) {
      if (IsExpressible(*type)) patchable.emplace(CSharpType(*type), type);
    }
  }
  for (const auto& entry : patchable) api.Attempt(entry.first, [&] { api.Mention(*entry.second); });
  return api.Finish();
}

void ApiBuilder::Declare(const ApiName& name, const std::string& declaration) {
  std::string opening = name.space.empty() ? "" : fmt::format("namespace {} {{ ", name.space);
  std::string outer = name.space;
  for (std::size_t i = 0; i + 1 < name.path.size(); ++i) {
    outer += (outer.empty() ? "" : ".") + name.path[i];
    const Class* described = Registry::Find(outer);
    const bool isStruct =
        described && described->FullName() == outer && !described->nativeOnly && described->valueType;
    opening +=
        fmt::format("public partial {} {} {{ ", isStruct ? "struct" : "class", Identifier(name.path[i]));
  }
  const std::string closing(name.path.size() - name.space.empty(), '}');
  _source.text += fmt::format("{}{}{}\n\n", opening, declaration, closing);
}

void ApiBuilder::Mention(const Type& type) {
  if (type.key) Mention(*type.key);
  if (type.element) Mention(*type.element);
  if (type.delegate) DeclareCallback(type);
}

void ApiBuilder::DeclareCallback(const Type& type) {
  const Signature& signature = *type.delegate->signature;
  const std::span<const std::string_view> given = type.delegate->parameterNames;
  std::vector<std::string> names;
  std::vector<std::string> declared;
  for (const ParameterType& parameter : signature.parameters) {
    Mention(*parameter.type);
    const std::size_t i = names.size();
    names.push_back(given.empty() ? fmt::format("arg{}", i + 1) : Identifier(given[i]));
    // Names that begin with __ are the generator's own, such as __result and __Native in the call's body.
    if (names.back().starts_with("__") || std::count(names.begin(), names.end(), names.back()) > 1)
      throw Inexpressible(fmt::format("the callback parameter name {} is taken", names.back()));
    declared.push_back(
        fmt::format("{}{} {}", NeedsRef(parameter) ? "ref " : "", CSharpType(*parameter.type), names.back()));
  }
  Mention(*signature.result);

  const std::string name = CSharpType(type);
  const std::string result = CSharpType(*signature.result);
  const std::string parameters = fmt::format("({})", fmt::join(declared, ", "));
  const auto [known, isNew] = _callbacks.emplace(name, result + parameters);
  if (known->second != result + parameters)
    throw Inexpressible(
        fmt::format("two callback types are called {}: {} and {}", name, known->second, result + parameters));
  if (!isNew) return;

  if (!type.delegate->name.empty()) {
    const ApiName place = ApiName::Of(*type.delegate);
    Declare(place,
            fmt::format("public delegate {} {}{};", result, Identifier(place.path.back()), parameters));
  }
  const std::string body = Body("CallBack", {{"object", "this"}}, signature, true, names);
  _callbackMethods += fmt::format("  {} Call{}{} {{ {} }}\n", result, _callbacks.size(), parameters, body);
  _callbackCases +=
      fmt::format("      case {}: return new {}(Call{});\n", Quoted(name), name, _callbacks.size());
}

std::string ApiBuilder::CallBody(const Method& method, CallRole role,
                                 const std::vector<std::string>& arguments) {
  std::string key = CallKey(method, role);
  Mention(*method.signature->result);
  for (const ParameterType& parameter : method.signature->parameters) Mention(*parameter.type);

  std::vector<Word> words{{"int", std::to_string(_keys.size())}};
  _keys.push_back(std::move(key));
  const bool constructs = role == CallRole::Constructor;
  if (constructs || !method.isStatic) {
    const Type* valueType = method.owner->valueType;
    words.push_back(valueType ? Word::Variable(*valueType, "this") : Word{"object", "this"});
  }
  // The other entry leaves out the test of the thread.
  const char* entry = method.anyThread ? "CallOnAnyThread" : "Call";
  const bool returns = role == CallRole::Method || role == CallRole::Get;
  if (!constructs && !returns && method.signature->result->kind != TypeKind::Void) {
    words.push_back(Word::Variable(*method.signature->result, "__ignored"));
    return fmt::format("var __ignored = default({}); {}", CSharpType(*method.signature->result),
                       Body(entry, std::move(words), *method.signature, false, arguments));
  }
  return Body(entry, std::move(words), *method.signature, returns, arguments);
}

std::string ApiBuilder::Body(const char* entry, std::vector<Word> words, const Signature& signature,
                             bool returns, const std::vector<std::string>& arguments) {
  returns = returns && signature.result->kind != TypeKind::Void;
  if (returns) words.push_back(Word::Variable(*signature.result, "__result"));
  for (std::size_t i = 0; i < arguments.size(); ++i)
    words.push_back(Word::Variable(*signature.parameters[i].type, arguments[i]));

  std::vector<std::string> declared;
  std::vector<std::string> passed;
  for (const Word& word : words) {
    declared.push_back(fmt::format("{} w{}", word.type, declared.size()));
    passed.push_back(word.argument);
  }
  _internalCalls.insert(fmt::format("{}({})", entry, fmt::join(declared, ", ")));
  std::string call = fmt::format("__Native.{}({});", entry, fmt::join(passed, ", "));
  if (!returns) return call;
  return fmt::format("var __result = default({}); {} return __result;", CSharpType(*signature.result), call);
}

void ApiBuilder::Attempt(const std::string& what, const std::function<void()>& write) {
  try {
    write();
  } catch (const Inexpressible& reason) {
    _source.leftOut.push_back(fmt::format("{}: {}", what, reason.what()));
  }
}

ApiSource ApiBuilder::Finish() {
  std::string calls;
  for (const std::string& call : _internalCalls)
    calls +=
        fmt::format("  [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void {};\n", call);

  _source.text = fmt::format(R"(// Generated from the type registry by tools/bindings. Do not edit.
using __Native = Vexa.Interop.Native;

{}namespace Vexa.Interop {{
using System.Runtime.CompilerServices;

internal static partial class Native {{
{}  static string Keys() {{ return @"{}"; }}
}}

internal sealed partial class NativeCallback {{
{}  System.Delegate AsDelegate(string type) {{
    switch (type) {{
{}      default: throw new System.NotSupportedException("the API lacks the callback type " + type);
    }}
  }}
}}
}}
)",
                             _source.text, calls, fmt::join(_keys, "\n"), _callbackMethods, _callbackCases);
  return std::move(_source);
}

}  // namespace vexa::clr
