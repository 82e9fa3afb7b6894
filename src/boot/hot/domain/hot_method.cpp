#include "boot/hot/domain/hot_method.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"
#include "engine/clr/domain.h"

namespace kq {
namespace {

const Type* NativeTypeIn(const Any& entry) {
  const auto* type = entry.GetIf<std::shared_ptr<const Type>>();
  return type ? type->get() : nullptr;
}

const clr::ManagedClass* ClassIn(const clr::Domain& domain, const Any& entry) {
  const Type* type = NativeTypeIn(entry);
  return type ? &domain.ClassFor(*type) : domain.ClassNamedBy(entry);
}

bool Takes(const Type& parameter, const Type& given, const Class* givenClass) {
  if (&parameter == &given || parameter.kind == TypeKind::Any) return true;
  return parameter.kind == given.kind && givenClass && parameter.Described() &&
         givenClass->IsA(*parameter.Described());
}

}  // namespace

std::string_view HotMethod::Name() const {
  return _managed ? _managed->Name() : _native->name;
}

bool HotMethod::IsStatic() const {
  return _managed ? _managed->IsStatic() : _native->isStatic;
}

std::size_t HotMethod::ParameterCount() const {
  return _managed ? _managed->ParameterCount() : _native->signature->parameters.size();
}

bool HotMethod::Matches(const std::vector<Any>& types) const {
  if (types.size() != ParameterCount()) return false;
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (_managed ? &_managed->ParameterClass(i) != ClassIn(*_domain, types[i])
                 : _native->signature->parameters[i].type != NativeTypeIn(types[i]))
      return false;
  }
  return true;
}

void HotMethod::CheckTypes(const std::vector<Any>& types) const {
  for (std::size_t i = 0; i < ParameterCount(); ++i) {
    const clr::ManagedClass* given = ClassIn(*_domain, types.at(i));
    if (!given || !_managed->ParameterClass(i).Accepts(*given)) Refuse(i, given ? given->FullName() : "");
  }
}

void HotMethod::CheckArguments(const std::vector<Any>& arguments) const {
  if (arguments.size() != ParameterCount()) {
    throw ArgumentError(
        fmt::format("{} takes {} arguments, not {}", Name(), ParameterCount(), arguments.size()));
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const Any& value = arguments[i];
    if (_managed) {
      const clr::ManagedClass* given = _domain->ClassOf(value);
      if (given && !_managed->ParameterClass(i).Accepts(*given)) Refuse(i, given->FullName());
    } else if (value.HasValue()) {
      const Class* actual = value.GetInstance() ? value.GetInstance().type : value.GetType()->Described();
      if (!Takes(*_native->signature->parameters[i].type, *value.GetType(), actual))
        Refuse(i, value.GetType()->Name());
    }
  }
}

void HotMethod::Refuse(std::size_t index, std::string_view given) const {
  const std::string declared = _managed ? _managed->ParameterClass(index).FullName()
                                        : _native->signature->parameters[index].type->Name();
  throw ArgumentError(fmt::format("参数类型不正确，方法名：{}，第{}个(从0开始)的参数类型：{}，传入类型：{}",
                                  Name(), index, declared, given));
}

Any HotMethod::Invoke(const Any& self, const std::vector<Any>& arguments) const {
  if (_managed) return _managed->Invoke(self, arguments);
  std::vector<Any> passed = arguments;
  return _native->Call(self.GetInstance(), passed);
}

KQ_DESCRIBE(HotMethod) {
  type.Property("Found", OnObject([](const HotMethod& self) { return bool(self); }));
}

}  // namespace kq
