#include "boot/hot/registrars/hot_interpreter.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/clr/api_names.h"

namespace kq {
namespace {

std::string ShortName(const Type& type) {
  std::string name = clr::CSharpType(type);
  for (const char* noise : {"global::", "System.Collections.Generic.", "System.", "Vexa.", " "})
    name = text::ReplaceAll(name, noise, "");
  return name;
}

std::string ShapeOf(const Signature& signature) {
  std::string parameters;
  for (const ParameterType& each : signature.parameters)
    parameters += (parameters.empty() ? "" : ",") + ShortName(*each.type);
  return fmt::format("{}({})", ShortName(*signature.result), parameters);
}

}  // namespace

class HotInterpreter::Registrations final : public clr::DomainPolicy {
 public:
  explicit Registrations(const clr::Domain& domain) : _domain(domain) {}

  void AdmitCallback(const Type& callbackType) override {
    if (_admitted.contains(&callbackType)) return;
    const std::string shape = ShapeOf(*callbackType.delegate->signature);
    const std::string name(callbackType.delegate->name);
    if (!shapes.contains(shape))
      throw Error(
          fmt::format("no delegate set has registered the shape {} of {}", shape, ShortName(callbackType)));
    if (!name.empty() && !convertors.contains({name, shape})) {
      throw Error(fmt::format("no delegate set has registered a convertor from {} to {}", shape, name));
    }
    _admitted.insert(&callbackType);
  }

  std::shared_ptr<clr::Enumerator> AdaptEnumerator(
      const std::shared_ptr<clr::ManagedObject>& enumerator) override {
    auto adaptor = std::dynamic_pointer_cast<clr::Enumerator>(Adapt(enumerator));
    if (!adaptor)
      throw Error(fmt::format("no adaptor set has registered an adaptor that runs {} as a routine",
                              enumerator->GetClass().FullName()));
    return adaptor;
  }

  std::shared_ptr<HotAdaptorObject> Adapt(const std::shared_ptr<clr::ManagedObject>& object) {
    const clr::ManagedClass& hot = object->GetClass();
    const auto [known, isNew] = _adaptorOfClass.try_emplace(&hot);
    for (const auto& each : adaptors) {
      if (isNew && !known->second && each->Adapts(_domain, hot)) known->second = each.get();
    }
    if (!known->second) return nullptr;

    // An adaptor keeps its object alive, so the address is that object's for as long as the entry counts.
    if (std::has_single_bit(_made.size()))
      std::erase_if(_made, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<HotAdaptorObject> adaptor = _made[object.get()].lock();
    if (!adaptor)
      _made[object.get()] = adaptor = known->second->CreateCLRInstance(clr::ManagedObject::AsAny(object));
    return adaptor;
  }

  /// The interpreter itself knows the procedure without parameters.
  std::set<std::string> shapes{"void()"};
  std::set<std::pair<std::string, std::string>> convertors;
  std::vector<std::shared_ptr<const CrossBindingAdaptor>> adaptors;
  std::set<std::string> binders;

 private:
  const clr::Domain& _domain;
  std::set<const Type*> _admitted;
  std::map<const clr::ManagedClass*, const CrossBindingAdaptor*> _adaptorOfClass;
  std::map<const clr::ManagedObject*, std::weak_ptr<HotAdaptorObject>> _made;
};

const Any& HotAdaptorObject::ILInstance() const {
  KQ_PATCHABLE(const Any&, this);
  return _instance;
}

std::string HotAdaptorObject::ToString() const {
  KQ_PATCHABLE(std::string, this);
  const std::shared_ptr<clr::ManagedObject> object = clr::ManagedObject::In(_instance);
  if (!object) return _instance.GetInstance().type->FullName();
  const clr::ManagedMethod* own = object->GetClass().FindMethod("ToString", 0);
  return own ? own->Invoke(_instance).To<std::string>() : object->GetClass().FullName();
}

bool CrossBindingAdaptor::Adapts(const clr::Domain& domain, const clr::ManagedClass& hot) const {
  const std::vector<std::string> hosts = BaseCLRType().empty() ? BaseCLRTypes() : std::vector{BaseCLRType()};
  return std::any_of(hosts.begin(), hosts.end(), [&](const std::string& name) {
    const clr::ManagedClass* host = domain.FindHostClass(name);
    return host && host->Accepts(hot);
  });
}

HotInterpreter::HotInterpreter(std::shared_ptr<clr::Domain> domain)
    : _domain(std::move(domain)), _registrations(std::make_shared<Registrations>(*_domain)) {
  _domain->SetPolicy(_registrations);
}

void HotInterpreter::RegisterShape(std::string_view shape) {
  _registrations->shapes.emplace(shape);
}

void HotInterpreter::RegisterConvertor(std::string_view callbackType, std::string_view shape) {
  _registrations->convertors.emplace(callbackType, shape);
}

void HotInterpreter::RegisterCrossBindingAdaptor(std::shared_ptr<const CrossBindingAdaptor> adaptor) {
  _registrations->adaptors.push_back(std::move(adaptor));
}

void HotInterpreter::RegisterValueTypeBinder(std::string_view valueType) {
  const Class* described = Registry::Find(valueType);
  if (!described || described->category != Class::Category::Struct)
    throw ArgumentError(fmt::format("{} is no value type", valueType));
  _registrations->binders.emplace(described->name);
}

void HotInterpreter::InitializeBindings() {
  for (const char* needed : {"Vector3", "Quaternion", "Vector2"}) {
    if (!_registrations->binders.contains(needed))
      throw Error(fmt::format("the bindings need a value-type binder for {}", needed));
  }
  _domain->BindApi();
}

void HotInterpreter::Admit(const Type& callbackType) const {
  _registrations->AdmitCallback(callbackType);
}

std::shared_ptr<HotAdaptorObject> HotInterpreter::Adapt(
    const std::shared_ptr<clr::ManagedObject>& object) const {
  return _registrations->Adapt(object);
}

KQ_DESCRIBE(HotAdaptorObject) {
  type.Property("ILInstance", &HotAdaptorObject::ILInstance);
  type.Method("ToString", &HotAdaptorObject::ToString);
}

KQ_DESCRIBE(HotInterpreter) {
  type.Method("RegisterShape", &HotInterpreter::RegisterShape, {"shape"});
  type.Method("RegisterConvertor", &HotInterpreter::RegisterConvertor, {"callbackType", "shape"});
}

}  // namespace kq
