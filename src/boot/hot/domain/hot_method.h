#pragma once

#include <optional>

#include "core/kq.h"
#include "engine/base/registry/registry.h"

namespace vexa::clr {
class Domain;
class ManagedMethod;
}  // namespace vexa::clr

namespace kq {

/// Arguments, and the types of parameters. An absent list is not an empty one.
using HotArguments = std::optional<std::vector<Any>>;
using HotTypes = std::optional<std::vector<Any>>;

/// A list of C++ types: `TypesOf<std::string, int>()`. Hot code lists System.Types instead.
template <class... T>
const HotTypes& TypesOf() {
  static const HotTypes& types = *new HotTypes(std::vector<Any>{Any(&TypeOf<T>())...});
  return types;
}

inline const HotArguments kNoArguments{std::in_place};

/// A method of hot code, be that an assembly or classes compiled in. False when a lookup found none.
class HotMethod {
 public:
  HotMethod() = default;
  HotMethod(std::shared_ptr<clr::Domain> domain, const clr::ManagedMethod* method)
      : _domain(std::move(domain)), _managed(method) {}
  explicit HotMethod(const Method* method) : _native(method) {}

  explicit operator bool() const { return _managed || _native; }

  std::string_view Name() const;
  bool IsStatic() const;
  std::size_t ParameterCount() const;

  /// Whether the parameters are of just these types.
  bool Matches(const std::vector<Any>& types) const;
  /// Each throws an ArgumentError for the first parameter that does not take its type, or its value.
  void CheckTypes(const std::vector<Any>& types) const;
  void CheckArguments(const std::vector<Any>& arguments) const;

  Any Invoke(const Any& self, const std::vector<Any>& arguments) const;

 private:
  [[noreturn]] void Refuse(std::size_t index, std::string_view given) const;

  std::shared_ptr<clr::Domain> _domain;
  const clr::ManagedMethod* _managed = nullptr;
  const Method* _native = nullptr;
};

}  // namespace kq
