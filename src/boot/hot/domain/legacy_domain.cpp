#include "boot/hot/domain/assemblies.h"
#include "boot/hot/domain/hot_domains.h"
#include "boot/hot/kq_hot_app_domain.h"
#include "boot/hot/registrars/adaptors.h"
#include "core/platform/kq_util_platform.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

/// A class of either kind of game code: one of the two is set, or neither.
struct GameClass {
  explicit operator bool() const { return managed || native; }
  GameClass Base() const {
    return {domain, managed ? managed->Base() : nullptr, native ? native->base : nullptr};
  }

  /// Visits the methods that the class itself declares.
  template <class F>
  void ForEachMethod(std::string_view name, bool isStatic, F visit) const {
    if (managed) {
      for (const clr::ManagedMethod& each : managed->Methods()) {
        if (each.IsStatic() == isStatic && each.Name() == name) visit(HotMethod(*domain, &each));
      }
    } else {
      for (const Method& each : native->methods) {
        if (each.isStatic == isStatic && each.name == name) visit(HotMethod(&each));
      }
    }
  }

  const std::shared_ptr<clr::Domain>* domain = nullptr;
  const clr::ManagedClass* managed = nullptr;
  const Class* native = nullptr;
};

GameClass ClassNamed(const std::shared_ptr<clr::Domain>& assembly, bool needHot, std::string_view name) {
  if (needHot) return {&assembly, assembly ? assembly->FindClass(name) : nullptr};
  const Class* found = Registry::Find(name);
  return {.native = found && found->FullName() == name ? found : nullptr};
}

GameClass ClassOfObject(const std::shared_ptr<clr::Domain>& assembly, const Any& object) {
  const GameClass found = assembly ? GameClass{&assembly, assembly->ClassOf(object)}
                                   : GameClass{.native = object.GetInstance().type};
  if (!found) throw ArgumentError("a method is wanted of something that is no object");
  return found;
}

/// The first method that `matches`, in the class or the nearest base that has one.
template <class F>
HotMethod GetMethodIncludeAll(GameClass type, std::string_view name, bool isStatic, F matches) {
  HotMethod found;
  for (; type && !found; type = type.Base()) {
    type.ForEachMethod(name, isStatic, [&](HotMethod each) {
      if (matches(each, found)) found = std::move(each);
    });
  }
  return found;
}

HotMethod ByTypes(GameClass type, std::string_view name, bool isStatic, const HotTypes& types) {
  return GetMethodIncludeAll(type, name, isStatic, [&](const HotMethod& each, const HotMethod& earlier) {
    if (!types && earlier) throw Error(fmt::format("{} is overloaded, so its name alone is ambiguous", name));
    return !earlier && (!types || each.Matches(*types));
  });
}

HotMethod ByCount(GameClass type, std::string_view name, bool isStatic, int count) {
  return GetMethodIncludeAll(type, name, isStatic, [&](const HotMethod& each, const HotMethod& earlier) {
    return !earlier && static_cast<int>(each.ParameterCount()) == count;
  });
}

}  // namespace

std::shared_ptr<KQHotAppDomainLegacy> KQHotAppDomainLegacy::EditorLoadAssembly() {
  KQ_PATCHABLE(std::shared_ptr<KQHotAppDomainLegacy>);
  if (!KQUtilPlatform::IsEditor()) return nullptr;
  std::shared_ptr<LoadDllResult> build;
  try {
    build = ReadEditorBuild();
  } catch (const Error& error) {
    Log::Error("dll加载失败：{}，错误消息：{}", KQHotDefine::HotDll_IOPath_InHotProj(), error.what());
    return nullptr;
  }
  auto loaded = std::make_shared<KQHotAppDomainLegacy>(true);
  loaded->LoadHotAssembly(build);
  return loaded;
}

void KQHotAppDomainLegacy::LoadHotAssembly(const std::shared_ptr<LoadDllResult>& loadRst) {
  KQ_PATCHABLE(void, this, loadRst);
  if (!_needHot) return;
  if (!loadRst) throw ArgumentError("there is no assembly to load");
  _assembly = LoadDomain(*loadRst);
}

void KQHotAppDomainLegacy::Dispose() {
  KQ_PATCHABLE(void, this);
}

std::vector<Any> KQHotAppDomainLegacy::LoadedTypes() {
  KQ_PATCHABLE(std::vector<Any>, this);
  if (_needHot) return _assembly ? TypesIn(*_assembly) : std::vector<Any>();
  const std::vector<const Class*> classes = KQHotAppDomain::GetMainAssembly();
  return std::vector<Any>(classes.begin(), classes.end());
}

Any KQHotAppDomainLegacy::GetType(std::string_view typeFullName) {
  KQ_PATCHABLE(Any, this, typeFullName);
  const GameClass found = ClassNamed(_assembly, _needHot, typeFullName);
  return found.managed ? found.managed->TypeObject() : found.native ? Any(found.native) : Any();
}

Any KQHotAppDomainLegacy::CreateInstance(std::string_view typeFullName) {
  KQ_PATCHABLE(Any, this, typeFullName);
  const GameClass found = ClassNamed(_assembly, _needHot, typeFullName);
  if (!found.native) return found.managed ? found.managed->Create() : Any();
  if (!found.native->createPlain)
    throw Error(fmt::format("{} is no plain class with a default constructor", typeFullName));
  Any object = Any::DefaultOf(*found.native->sharedType);
  found.native->sharedType->shared->set(object.Data(), found.native->createPlain());
  return object;
}

Any KQHotAppDomainLegacy::GetHotObject(const Any& systemObject) {
  KQ_PATCHABLE(Any, this, systemObject);
  return systemObject;
}

std::shared_ptr<SerializationListener> KQHotAppDomainLegacy::SerializationListenerOf(
    const Any& systemObject) {
  // A class that is compiled in listens by having the methods.
  const HotAdapterISerializationCallbackReceiver adapter;
  if (_assembly && !adapter.Adapts(*_assembly, *_assembly->ClassOf(systemObject))) return nullptr;
  return std::make_shared<HotAdapterISerializationCallbackReceiver::Adaptor>(systemObject);
}

HotMethod KQHotAppDomainLegacy::FindInstanceMethod(const Class& type, std::string_view funcName,
                                                   const HotTypes& paramTypes) {
  KQ_PATCHABLE(HotMethod, type, funcName, paramTypes);
  return ByTypes({.native = &type}, funcName, false, paramTypes);
}

HotMethod KQHotAppDomainLegacy::GetMethod(const Any& objInstance, std::string_view funcName,
                                          const HotTypes& paramTypes) {
  KQ_PATCHABLE(HotMethod, this, objInstance, funcName, paramTypes);
  return ByTypes(ClassOfObject(_assembly, objInstance), funcName, false, paramTypes);
}

HotMethod KQHotAppDomainLegacy::GetMethod(const Any& objInstance, std::string_view funcName,
                                          int countParams) {
  KQ_PATCHABLE(HotMethod, this, objInstance, funcName, countParams);
  return ByCount(ClassOfObject(_assembly, objInstance), funcName, false, countParams);
}

HotMethod KQHotAppDomainLegacy::GetStaticMethod(std::string_view scriptName, std::string_view funcName,
                                                const HotTypes& paramTypes) {
  KQ_PATCHABLE(HotMethod, this, scriptName, funcName, paramTypes);
  const GameClass owner = ClassNamed(_assembly, _needHot, scriptName);
  if (!owner) throw NoSuchScript(scriptName);
  HotMethod method = ByTypes(owner, funcName, true, paramTypes);
  if (!method) throw NoSuchMethod(scriptName, funcName, paramTypes ? paramTypes->size() : 0);
  return method;
}

HotMethod KQHotAppDomainLegacy::GetStaticMethod(std::string_view scriptName, std::string_view funcName,
                                                int countParams) {
  KQ_PATCHABLE(HotMethod, this, scriptName, funcName, countParams);
  const GameClass owner = ClassNamed(_assembly, _needHot, scriptName);
  if (!owner) Log::Error("error! not find scriptName: {}", scriptName);
  return ByCount(owner, funcName, true, countParams);
}

KQ_DESCRIBE(KQHotAppDomainLegacy) {
  type.Base<KQHotAppDomainBase>();
  type.Method("EditorLoadAssembly", &KQHotAppDomainLegacy::EditorLoadAssembly);
}

}  // namespace kq
