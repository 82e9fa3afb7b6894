#include "boot/hot/behaviours/hot_behaviour_ref.h"

#include "boot/hot/kq_hot_app_domain.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

Any HotBehaviourRef::AddHotBehaviour(SceneObject& go, const std::string& hotBehaviourName) {
  KQ_PATCHABLE(Any, go, hotBehaviourName);
  _lastHotBehaviourName = hotBehaviourName;
  const ScopeExit forget([] { _lastHotBehaviourName.clear(); });
  const Ref<HotBehaviourRef> added = go.AddComponent<HotBehaviourRef>();
  // Its "Awake" may have destroyed it.
  if (!added) return {};
  added->hotBehaviourName = hotBehaviourName;
  return added->hotBehaviourHotObj();
}

Any HotBehaviourRef::hotBehaviourDomainObj() {
  KQ_PATCHABLE(Any, this);
  InitHotBehaviour();
  return IsLiveHotObject(_hotBehaviourDomainObj) ? _hotBehaviourDomainObj : Any();
}

Any HotBehaviourRef::hotBehaviourHotObj() {
  KQ_PATCHABLE(Any, this);
  const Any object = hotBehaviourDomainObj();
  return object.HasValue() ? KQHotAppDomain::inst()->GetHotObject(object) : Any();
}

bool HotBehaviourRef::inited() const {
  KQ_PATCHABLE(bool, this);
  return _inited;
}

void HotBehaviourRef::InitHotBehaviour() {
  KQ_PATCHABLE(void, this);
  if (std::exchange(_inited, true)) return;
  if (hotBehaviourName.empty()) throw Error("error HotBehaviourName: " + hotBehaviourName);
  const std::shared_ptr<KQHotAppDomainBase> domain = KQHotAppDomain::inst();
  if (!domain) return Log::Error("还没有初始化热更框架，不能创建热更实例！gameObject: {}", Name());

  _hotBehaviourDomainObj = domain->CreateInstance(hotBehaviourName);
  if (!_hotBehaviourDomainObj.HasValue())
    throw Error(fmt::format("no HotBehaviourName: {}， in obj：{}", hotBehaviourName, Name()));
  InitHotBehaviourObj();
  _initSuccess = true;
  if (!IsLiveHotObject(_hotBehaviourDomainObj)) return;
  _listener = domain->SerializationListenerOf(_hotBehaviourDomainObj);
  if (_listener && _deserialized) Guarded([&] { _listener->OnAfterDeserialize(); });
}

void HotBehaviourRef::InitHotBehaviourObj() {
  KQ_PATCHABLE(void, this);
  if (!IsLiveHotObject(_hotBehaviourDomainObj)) return;
  KQHotAppDomain::inst()->CallMethod(_hotBehaviourDomainObj, "__Init", TypesOf<Ref<HotBehaviourRef>>(),
                                     std::vector<Any>{this});
}

void HotBehaviourRef::InvokeHotMethod(const std::string& name, const HotTypes& paramTypes,
                                      const HotArguments& inParams) {
  KQ_PATCHABLE(void, this, name, paramTypes, inParams);
  if (!_initSuccess || !IsLiveHotObject(_hotBehaviourDomainObj)) return;
  const std::shared_ptr<KQHotAppDomainBase> domain = KQHotAppDomain::inst();
  try {
    auto known = _dicMethod.find(name);
    if (known == _dicMethod.end())
      known = _dicMethod.emplace(name, domain->GetMethod(_hotBehaviourDomainObj, name, paramTypes)).first;
    if (known->second) domain->CallMethod(_hotBehaviourDomainObj, known->second, inParams);
  } catch (const std::exception& error) {
    Log::Error("error! gameObject: {}, method: {}, behaviour: {}， errmsg：{}", Name(), name,
               hotBehaviourName, error.what());
  }
}

void HotBehaviourRef::OnWake() {
  KQ_PATCHABLE(void, this);
  if (hotBehaviourName.empty()) hotBehaviourName = std::exchange(_lastHotBehaviourName, {});
  InitHotBehaviour();
  InvokeHotMethod("Awake");
}

void HotBehaviourRef::OnEnable() {
  KQ_PATCHABLE(void, this);
  InvokeHotMethod("__HotOnEnable");
  InvokeHotMethod("OnEnable");
}

void HotBehaviourRef::OnStart() {
  KQ_PATCHABLE(void, this);
  InvokeHotMethod("Start");
}

void HotBehaviourRef::OnDisable() {
  KQ_PATCHABLE(void, this);
  InvokeHotMethod("__HotOnDisable");
  InvokeHotMethod("OnDisable");
}

void HotBehaviourRef::OnDestroy() {
  KQ_PATCHABLE(void, this);
  InvokeHotMethod("OnDestroy");
}

void HotBehaviourRef::OnPause(bool paused) {
  KQ_PATCHABLE(void, this, paused);
  InvokeHotMethod("OnApplicationPause", TypesOf<bool>(), std::vector<Any>{paused});
}

void HotBehaviourRef::OnQuit() {
  KQ_PATCHABLE(void, this);
  InvokeHotMethod("OnApplicationQuit");
}

void HotBehaviourRef::OnBeforeSerialize() {
  KQ_PATCHABLE(void, this);
  if (_listener) _listener->OnBeforeSerialize();
}

void HotBehaviourRef::OnAfterDeserialize() {
  KQ_PATCHABLE(void, this);
  _deserialized = true;
}

const StringVexaObjectDictionary& HotBehaviourRef::ReferencesObject() const {
  KQ_PATCHABLE(const StringVexaObjectDictionary&, this);
  return _referencesObject;
}

void HotBehaviourRef::SetReferencesObject(StringVexaObjectDictionary references) {
  KQ_PATCHABLE(void, this, references);
  _referencesObject = std::move(references);
}

const StringStringDictionary& HotBehaviourRef::ReferencesCommon() const {
  KQ_PATCHABLE(const StringStringDictionary&, this);
  return _referencesCommon;
}

void HotBehaviourRef::SetReferencesCommon(StringStringDictionary references) {
  KQ_PATCHABLE(void, this, references);
  _referencesCommon = std::move(references);
}

void HotBehaviourRef::SetReference(const std::string& field, const Ref<EngineObject>& obj) {
  KQ_PATCHABLE(void, this, field, obj);
  _referencesObject[field] = obj;
}

void HotBehaviourRef::SetReference(const std::string& field, const std::string& str) {
  KQ_PATCHABLE(void, this, field, str);
  _referencesCommon[field] = str;
}

Ref<EngineObject> HotBehaviourRef::GetRefVexaObject(const std::string& key, bool& isContainsKey) const {
  KQ_PATCHABLE(Ref<EngineObject>, this, key, isContainsKey);
  const Ref<EngineObject>* found = _referencesObject.Find(key);
  isContainsKey = found != nullptr;
  return found ? *found : nullptr;
}

std::optional<std::string> HotBehaviourRef::GetRefCommon(const std::string& key, bool& isContainsKey) const {
  KQ_PATCHABLE(std::optional<std::string>, this, key, isContainsKey);
  const std::string* found = _referencesCommon.Find(key);
  isContainsKey = found != nullptr;
  return found ? std::optional(*found) : std::nullopt;
}

bool CallHotHandler(SceneObject& target, const std::string& handler, const std::vector<Any>& arguments,
                    const std::function<HotMethod(KQHotAppDomainBase&, const Any&)>& find) {
  bool called = false;
  for (const Ref<HotBehaviourRef>& behaviour : target.GetComponents<HotBehaviourRef>()) {
    const Any object = behaviour ? behaviour->hotBehaviourDomainObj() : Any();
    const std::shared_ptr<KQHotAppDomainBase> domain = KQHotAppDomain::inst();
    const HotMethod method = object.HasValue() ? find(*domain, object) : HotMethod();
    if (!method) continue;
    if (std::exchange(called, true)) {
      Log::Error("检测到目标上存在多个同名响应函数，只让第一个响应函数执行！方法名：{}", handler);
    } else {
      domain->CallMethod(object, method,
                         std::vector<Any>(arguments.begin(), arguments.begin() + method.ParameterCount()));
    }
  }
  return called;
}

namespace {

/// Hot code wants its own object back, not the adaptor that stands for it in the client.
Any Unwrapped(const Any& hostObject) {
  const auto* adaptor = hostObject.GetIf<std::shared_ptr<HotAdaptorObject>>();
  return adaptor ? (*adaptor)->ILInstance() : hostObject;
}

}  // namespace

KQ_DESCRIBE(HotBehaviourRef) {
  using Self = HotBehaviourRef;
  type.Base<Component>();
  type.Field("hotBehaviourName", &Self::hotBehaviourName);
  type.Field("ReferencesObject", &Self::ReferencesObject, &Self::SetReferencesObject);
  type.Field("ReferencesCommon", &Self::ReferencesCommon, &Self::SetReferencesCommon);
  type.Property("hotBehaviourDomainObj", &Self::hotBehaviourDomainObj);
  type.Property("hotBehaviourHotObj",
                OnObject([](Self& self) { return Unwrapped(self.hotBehaviourHotObj()); }));
  type.Property("inited", &Self::inited);
  type.Method(
      "AddHotBehaviour",
      [](SceneObject& go, const std::string& name) { return Unwrapped(Self::AddHotBehaviour(go, name)); },
      {"go", "hotBehaviourName"});
  type.Method("InitHotBehaviourObj", &Self::InitHotBehaviourObj);
  type.Method("SetReference", Overload<const std::string&, const Ref<EngineObject>&>(&Self::SetReference),
              {"field", "obj"});
  type.Method("SetReference", Overload<const std::string&, const std::string&>(&Self::SetReference),
              {"field", "str"});
  type.Method("GetRefVexaObject", &Self::GetRefVexaObject, {"key", Out("isContainsKey")});
  type.Method("GetRefCommon", &Self::GetRefCommon, {"key", Out("isContainsKey")});
}

}  // namespace kq
