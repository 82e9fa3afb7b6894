#include "engine/clr/domain.h"

#include <fmt/core.h>

#include "engine/clr/image/image_check.h"
#include "engine/clr/interop/codec.h"
#include "engine/clr/interop/native_calls.h"

namespace vexa::clr {

Domain::Domain(const std::string& name) : _realm(Realm::Create(name)) {}

Domain::~Domain() {
  Dispose();
}

void Domain::Load(ByteView assembly, ByteView symbols) {
  CheckAssembly(assembly);
  if (!symbols.empty()) CheckSymbols(symbols);

  static MonoMethod* const load = BridgeMethod("Load");
  const Visit visit(*_realm);
  auto* types = reinterpret_cast<MonoArray*>(
      InvokeStatic(load, NewBytes(assembly), symbols.empty() ? nullptr : NewBytes(symbols)));
  for (std::size_t i = 0; i < mono_array_length(types); ++i)
    _realm->Declare(ClassOfTypeObject(ItemOf(types, i)));
}

void Domain::Dispose() {
  _realm->Dispose();
}

bool Domain::IsDisposed() const {
  return _realm->IsDisposed();
}

void Domain::SetPolicy(std::shared_ptr<DomainPolicy> policy) {
  _realm->policy = std::move(policy);
}

void Domain::BindApi() {
  const Visit visit(*_realm);
  BindAllNativeCalls();
}

std::span<const ManagedClass* const> Domain::Classes() const {
  return _realm->Declared();
}

const ManagedClass* Domain::FindClass(std::string_view fullName) const {
  return _realm->FindDeclared(fullName);
}

const ManagedClass* Domain::FindHostClass(std::string_view fullName) const {
  static MonoMethod* const find = BridgeMethod("FindHostType");
  const Visit visit(*_realm);
  MonoObject* type = InvokeStatic(find, NewString(fullName));
  return type ? &_realm->Reflect(ClassOfTypeObject(type)) : nullptr;
}

const ManagedClass& Domain::ClassFor(const Type& type) const {
  const Visit visit(*_realm);
  return _realm->Reflect(Codec::Of(type).Managed());
}

const ManagedClass* Domain::ClassOf(const Any& value) const {
  const Visit visit(*_realm);
  Crossing crossing(*_realm);
  MonoObject* object = ToManaged(crossing, value);
  return object ? &_realm->Reflect(mono_object_get_class(object)) : nullptr;
}

const ManagedClass* Domain::ClassNamedBy(const Any& type) const {
  const Visit visit(*_realm);
  Crossing crossing(*_realm);
  MonoObject* object = ToManaged(crossing, type);
  return object && IsTypeObject(object) ? &_realm->Reflect(ClassOfTypeObject(object)) : nullptr;
}

Any Domain::Call(std::string_view className, std::string_view method, std::span<const Any> arguments) const {
  const ManagedClass* owner = FindClass(className);
  if (!owner) throw Error(fmt::format("there is no class {}", className));
  const ManagedMethod* found = owner->FindMethod(method, arguments.size());
  if (!found || !found->IsStatic())
    throw Error(
        fmt::format("{} has no static method {} of {} parameters", className, method, arguments.size()));
  return found->Invoke({}, arguments);
}

}  // namespace vexa::clr
