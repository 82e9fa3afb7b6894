#include "boot/hot/registrars/adaptors.h"

#include <fmt/core.h>

#include "boot/hot/kq_hot_app_domain.h"
#include "engine/base/registry/describe.h"

namespace kq {

Any HotAdapterCoroutine::Adaptor::Call(Slot& slot, std::string_view name,
                                       std::string_view declaringInterface) const {
  if (!slot) {
    const clr::ManagedClass& hot = clr::ManagedObject::In(ILInstance())->GetClass();
    slot = hot.FindMethod(name, 0);
    if (!*slot) slot = hot.FindMethod(fmt::format("{}.{}", declaringInterface, name), 0);
  }
  return *slot ? (*slot)->Invoke(ILInstance()) : Any();
}

bool HotAdapterCoroutine::Adaptor::MoveNext() {
  KQ_PATCHABLE(bool, this);
  const Any more = Call(_moveNext, "MoveNext", "System.Collections.IEnumerator");
  return more.HasValue() && more.To<bool>();
}

Any HotAdapterCoroutine::Adaptor::Current() {
  KQ_PATCHABLE(Any, this);
  return Call(_current, "get_Current", "System.Collections.IEnumerator");
}

void HotAdapterCoroutine::Adaptor::Reset() {
  KQ_PATCHABLE(void, this);
  Call(_reset, "Reset", "System.Collections.IEnumerator");
}

void HotAdapterCoroutine::Adaptor::Dispose() {
  KQ_PATCHABLE(void, this);
  Call(_dispose, "Dispose", "System.IDisposable");
}

std::vector<std::string> HotAdapterCoroutine::BaseCLRTypes() const {
  KQ_PATCHABLE(std::vector<std::string>, this);
  return {"System.Collections.Generic.IEnumerator`1[System.Object]", "System.Collections.IEnumerator",
          "System.IDisposable"};
}

const Class& HotAdapterCoroutine::AdaptorType() const {
  KQ_PATCHABLE(const Class&, this);
  return ClassOf<Adaptor>();
}

std::shared_ptr<HotAdaptorObject> HotAdapterCoroutine::CreateCLRInstance(const Any& instance) const {
  KQ_PATCHABLE(std::shared_ptr<HotAdaptorObject>, this, instance);
  return std::make_shared<Adaptor>(instance);
}

void HotAdapterISerializationCallbackReceiver::Adaptor::OnBeforeSerialize() {
  KQ_PATCHABLE(void, this);
  CallHotMethod("OnBeforeSerialize", true, TypesOf<>(), kNoArguments);
}

void HotAdapterISerializationCallbackReceiver::Adaptor::OnAfterDeserialize() {
  KQ_PATCHABLE(void, this);
  CallHotMethod("OnAfterDeserialize", true, TypesOf<>(), kNoArguments);
}

bool HotAdapterISerializationCallbackReceiver::Adaptor::CallHotMethod(const std::string& method,
                                                                      bool isVirtual,
                                                                      const HotTypes& paramTypes,
                                                                      const HotArguments& inParams) {
  KQ_PATCHABLE(bool, this, method, isVirtual, paramTypes, inParams);
  if (!ILInstance().HasValue()) throw Error("没有初始化实例！");
  if (!IsLiveHotObject(ILInstance())) return false;
  const std::shared_ptr<KQHotAppDomainBase> domain = KQHotAppDomain::inst();
  if (!_dicMethod.contains(method))
    _dicMethod.emplace(method, domain->GetMethod(ILInstance(), method, paramTypes));
  const HotMethod& found = _dicMethod[method];
  if (!found) return !isVirtual;

  if (isVirtual && !_dicCalling.insert(method).second) return false;
  const ScopeExit leave([&] {
    if (isVirtual) _dicCalling.erase(method);
  });
  domain->CallMethod(ILInstance(), found, inParams);
  return true;
}

std::string HotAdapterISerializationCallbackReceiver::BaseCLRType() const {
  KQ_PATCHABLE(std::string, this);
  return "Vexa.ISerializationCallbackReceiver";
}

const Class& HotAdapterISerializationCallbackReceiver::AdaptorType() const {
  KQ_PATCHABLE(const Class&, this);
  return ClassOf<Adaptor>();
}

std::shared_ptr<HotAdaptorObject> HotAdapterISerializationCallbackReceiver::CreateCLRInstance(
    const Any& instance) const {
  KQ_PATCHABLE(std::shared_ptr<HotAdaptorObject>, this, instance);
  return std::make_shared<Adaptor>(instance);
}

KQ_DESCRIBE(HotAdapterCoroutine) {
  type.Property("BaseCLRTypes", &HotAdapterCoroutine::BaseCLRTypes);
}

KQ_DESCRIBE(HotAdapterCoroutine::Adaptor) {
  type.Base<HotAdaptorObject>();
}

KQ_DESCRIBE(HotAdapterISerializationCallbackReceiver) {
  type.Property("BaseCLRType", &HotAdapterISerializationCallbackReceiver::BaseCLRType);
}

KQ_DESCRIBE(HotAdapterISerializationCallbackReceiver::Adaptor) {
  type.Base<HotAdaptorObject>();
}

}  // namespace kq
