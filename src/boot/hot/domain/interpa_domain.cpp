#include <fmt/core.h>

#include "boot/hot/domain/assemblies.h"
#include "boot/hot/domain/hot_domains.h"
#include "core/platform/kq_util_platform.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

const clr::ManagedClass& ClassOfHot(const Any& object) {
  const std::shared_ptr<clr::ManagedObject> managed = clr::ManagedObject::In(object);
  if (!managed) throw ArgumentError("this is no object of the hot assembly");
  return managed->GetClass();
}

/// Without types, only the class itself is searched.
HotMethod FindByTypes(const std::shared_ptr<clr::Domain>& domain, const clr::ManagedClass& owner,
                      std::string_view name, const HotTypes& types) {
  if (!types) {
    const auto found = std::find_if(owner.Methods().begin(), owner.Methods().end(),
                                    [&](const auto& each) { return each.Name() == name; });
    return {domain, found == owner.Methods().end() ? nullptr : &*found};
  }
  HotMethod method(domain, owner.FindMethod(name, types->size()));
  if (method) method.CheckTypes(*types);
  return method;
}

HotMethod RequireStatic(HotMethod method, std::string_view scriptName) {
  if (!method.IsStatic())
    throw Error(fmt::format("ERROR：这不是一个静态方法：{}::{}", scriptName, method.Name()));
  return method;
}

}  // namespace

KQHotAppDomainInterpa::KQHotAppDomainInterpa(std::shared_ptr<HotILInterfaceDelegate> ilDelegates,
                                             std::shared_ptr<HotILInterfaceAdapters> ilAdapters,
                                             std::shared_ptr<HotILInterfaceCLRBinding> ilCLRBinding)
    : _ilDelegates(ilDelegates ? std::move(ilDelegates) : std::make_shared<HotInterfaceDelegate>()),
      _ilAdapters(ilAdapters ? std::move(ilAdapters) : std::make_shared<HotInterfaceAdapters>()),
      _ilCLRBinding(ilCLRBinding ? std::move(ilCLRBinding) : std::make_shared<HotInterfaceCLRBinding>()) {}

std::shared_ptr<HotInterpreter> KQHotAppDomainInterpa::EditorLoadAppDomain() {
  KQ_PATCHABLE(std::shared_ptr<HotInterpreter>);
  if (!KQUtilPlatform::IsEditor()) return nullptr;
  KQHotAppDomainInterpa loader(nullptr, nullptr, nullptr);
  loader._LoadHotFixAssembly(*ReadEditorBuild());
  HotILInterfaceAdapters().RegisterAdapters(*loader._appDomain);
  return loader._appDomain;
}

void KQHotAppDomainInterpa::LoadHotAssembly(const std::shared_ptr<LoadDllResult>& loadRst) {
  KQ_PATCHABLE(void, this, loadRst);
  if (!loadRst) throw ArgumentError("the interpreter needs an assembly to load");
  _LoadHotFixAssembly(*loadRst);
  InitializeInterpa();
}

void KQHotAppDomainInterpa::_LoadHotFixAssembly(const LoadDllResult& loadRst) {
  KQ_PATCHABLE(void, this, loadRst);
  _appDomain = std::make_shared<HotInterpreter>(LoadDomain(loadRst));
}

void KQHotAppDomainInterpa::InitializeInterpa() {
  KQ_PATCHABLE(void, this);
  _ilDelegates->RegisterDelegate(*_appDomain);
  _ilAdapters->RegisterAdapters(*_appDomain);
  _ilCLRBinding->RegisterCLRBinding(*_appDomain);
}

void KQHotAppDomainInterpa::Dispose() {
  KQ_PATCHABLE(void, this);
  if (_appDomain) _appDomain->GetDomain()->Dispose();
}

bool KQHotAppDomainInterpa::IsDisposed() const {
  return _appDomain && _appDomain->GetDomain()->IsDisposed();
}

bool KQHotAppDomainInterpa::IsReady() const {
  return _appDomain != nullptr;
}

const std::shared_ptr<clr::Domain>& KQHotAppDomainInterpa::Loaded() const {
  if (!_appDomain) throw Error("no hot assembly is loaded");
  return _appDomain->GetDomain();
}

std::vector<Any> KQHotAppDomainInterpa::LoadedTypes() {
  KQ_PATCHABLE(std::vector<Any>, this);
  return TypesIn(*Loaded());
}

Any KQHotAppDomainInterpa::GetType(std::string_view typeFullName) {
  KQ_PATCHABLE(Any, this, typeFullName);
  const clr::ManagedClass* found = Loaded()->FindClass(typeFullName);
  if (!found) found = Loaded()->FindHostClass(typeFullName);
  if (!found) throw NoSuchScript(typeFullName);
  return found->TypeObject();
}

Any KQHotAppDomainInterpa::CreateInstance(std::string_view typeFullName) {
  KQ_PATCHABLE(Any, this, typeFullName);
  const clr::ManagedClass* found = Loaded()->FindClass(typeFullName);
  return found ? found->Create() : Any();
}

Any KQHotAppDomainInterpa::GetHotObject(const Any& systemObject) {
  KQ_PATCHABLE(Any, this, systemObject);
  if (!systemObject.HasValue()) return {};
  ClassOfHot(systemObject);
  Loaded();
  const std::shared_ptr<HotAdaptorObject> adaptor = _appDomain->Adapt(clr::ManagedObject::In(systemObject));
  return adaptor ? Any(adaptor) : systemObject;
}

std::shared_ptr<SerializationListener> KQHotAppDomainInterpa::SerializationListenerOf(
    const Any& systemObject) {
  Any host = GetHotObject(systemObject);
  const auto* adaptor = host.GetIf<std::shared_ptr<HotAdaptorObject>>();
  return adaptor ? std::dynamic_pointer_cast<SerializationListener>(*adaptor) : nullptr;
}

HotMethod KQHotAppDomainInterpa::GetMethod(const Any& objInstance, std::string_view funcName,
                                           const HotTypes& paramTypes) {
  KQ_PATCHABLE(HotMethod, this, objInstance, funcName, paramTypes);
  return FindByTypes(Loaded(), ClassOfHot(objInstance), funcName, paramTypes);
}

HotMethod KQHotAppDomainInterpa::GetMethod(const Any& objInstance, std::string_view funcName,
                                           int countParams) {
  KQ_PATCHABLE(HotMethod, this, objInstance, funcName, countParams);
  return {Loaded(), ClassOfHot(objInstance).FindMethod(funcName, countParams)};
}

HotMethod KQHotAppDomainInterpa::GetStaticMethod(std::string_view scriptName, std::string_view funcName,
                                                 const HotTypes& paramTypes) {
  KQ_PATCHABLE(HotMethod, this, scriptName, funcName, paramTypes);
  const clr::ManagedClass* owner = Loaded()->FindClass(scriptName);
  if (!owner) throw NoSuchScript(scriptName);
  HotMethod method = FindByTypes(Loaded(), *owner, funcName, paramTypes);
  if (!method) throw NoSuchMethod(scriptName, funcName, paramTypes ? paramTypes->size() : 0);
  return RequireStatic(std::move(method), scriptName);
}

HotMethod KQHotAppDomainInterpa::GetStaticMethod(std::string_view scriptName, std::string_view funcName,
                                                 int countParams) {
  KQ_PATCHABLE(HotMethod, this, scriptName, funcName, countParams);
  const clr::ManagedClass* owner = Loaded()->FindClass(scriptName);
  if (!owner) owner = Loaded()->FindHostClass(scriptName);
  if (!owner) throw NoSuchScript(scriptName);
  const clr::ManagedMethod* method = owner->FindMethod(funcName, countParams);
  if (!method) throw NoSuchMethod(scriptName, funcName, countParams);
  return RequireStatic({Loaded(), method}, scriptName);
}

KQ_DESCRIBE(KQHotAppDomainInterpa) {
  type.Base<KQHotAppDomainBase>();
  type.Method("EditorLoadAppDomain", &KQHotAppDomainInterpa::EditorLoadAppDomain);
}

}  // namespace kq
