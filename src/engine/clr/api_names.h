#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/registry/registry.h"

/// How C# sees what is described. The generator of the API and the runtime both go by these rules.
namespace vexa::clr {

/// C# has no way to say this type or member. The text tells why.
class Inexpressible : public Error {
 public:
  using Error::Error;
};

constexpr std::size_t kMaxParameters = 16;

/// Where a type stands in the API.
struct ApiName {
  /// Throws for a class that hot code does not see.
  static ApiName Of(const Class& described);
  /// A callback type that has a name: "Outer.Name" is nested in Outer, "Vexa.Name" is in that namespace.
  static ApiName Of(const DelegateOperations& callback);

  std::string InCSharp() const;

  std::string space;
  /// The classes around it, then its own name.
  std::vector<std::string> path;
};

/// The name as C# source has to write it. Throws for one that is no identifier.
std::string Identifier(std::string_view name);

/// The class itself or, when hot code does not see it, the nearest base that it does. May be null.
const Class* VisibleClass(const Class* described);

/// The type as C# source writes it. Throws where it cannot.
std::string CSharpType(const Type& type);
bool IsExpressible(const Type& type);
bool IsValueType(const Type& type);
bool IsRoutine(const Type& type);
/// A plain class held by value, which C# sees by reference all the same.
bool IsPlainRecord(const Type& type);

/// What a Shared points at, when that crosses by copy: a collection, a text, a struct. Otherwise null.
const Type* CopiedPointee(const Type& type);

/// Whether the caller gets to see what the callee does to the argument.
bool ChangesInPlace(const ParameterType& parameter);
/// Whether that takes `ref`. A collection is filled anew instead, and a plain object is simply shared.
bool NeedsRef(const ParameterType& parameter);

/// The fields that the value type of a struct is made of.
std::vector<const Property*> StructFields(const Class& described);

enum class CallRole : char { Constructor = 'c', Method = 'm', Get = 'g', Set = 's', Add = 'a', Remove = 'r' };

/// Visits everything in the class that hot code may call.
void ForEachCall(const Class& described, const std::function<void(const Method&, CallRole)>& visit);

/// Names one call, with its signature, so that the API and the program need not come from the same build.
/// It begins with the full name of the class and a space. Throws for a call that C# cannot make.
std::string CallKey(const Method& method, CallRole role);

}  // namespace vexa::clr
