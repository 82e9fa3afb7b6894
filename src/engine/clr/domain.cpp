#include "engine/clr/domain.h"

#include <fmt/core.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/image.h>
#include <mono/metadata/mono-debug.h>

#include "engine/base/scope_exit.h"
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

  // Loaded here rather than by Assembly.Load(byte[]), which keeps a reference of its own to the image: the
  // image, with all that the runtime works out about it, would then outlive the domain, at every update.
  static MonoMethod* const typesOf = BridgeMethod("TypesOf");
  const Visit visit(*_realm);
  MonoImageOpenStatus status = MONO_IMAGE_OK;
  MonoImage* image =
      mono_image_open_from_data_full(const_cast<char*>(reinterpret_cast<const char*>(assembly.data())),
                                     static_cast<std::uint32_t>(assembly.size()), true, &status, false);
  if (!image) throw Error(fmt::format("the assembly cannot be opened: {}", mono_image_strerror(status)));
  const ScopeExit close([image] { mono_image_close(image); });
  if (!symbols.empty())
    mono_debug_open_image_from_memory(image, reinterpret_cast<const mono_byte*>(symbols.data()),
                                      static_cast<int>(symbols.size()));
  MonoAssembly* loaded = mono_assembly_load_from_full(image, "", &status, false);
  if (!loaded) throw Error(fmt::format("the assembly cannot be loaded: {}", mono_image_strerror(status)));
  auto* types = reinterpret_cast<MonoArray*>(
      InvokeStatic(typesOf, mono_assembly_get_object(mono_domain_get(), loaded)));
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
