#pragma once

#include "boot/hot/domain/kq_hot_app_domain_base.h"
#include "boot/hot/registrars/hot_interpreter.h"

namespace kq {

/// Lets the iterators of hot code run as routines.
class HotAdapterCoroutine final : public CrossBindingAdaptor {
 public:
  /// Looks each method up once, by name. What the hot class lacks does nothing.
  class Adaptor final : public HotAdaptorObject, public clr::Enumerator {
   public:
    using HotAdaptorObject::HotAdaptorObject;

    bool Expired() const override { return !IsLiveHotObject(ILInstance()); }
    bool MoveNext() override;
    Any Current() override;
    void Reset();
    void Dispose() override;

   private:
    using Slot = std::optional<const clr::ManagedMethod*>;

    Any Call(Slot& slot, std::string_view name, std::string_view declaringInterface) const;

    Slot _moveNext;
    Slot _current;
    Slot _reset;
    Slot _dispose;
  };

  std::vector<std::string> BaseCLRTypes() const override;
  const Class& AdaptorType() const override;
  std::shared_ptr<HotAdaptorObject> CreateCLRInstance(const Any& instance) const override;
};

/// Passes the engine's serialisation callbacks on to hot objects.
class HotAdapterISerializationCallbackReceiver final : public CrossBindingAdaptor {
 public:
  class Adaptor final : public HotAdaptorObject, public SerializationListener {
   public:
    using HotAdaptorObject::HotAdaptorObject;

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;

    /// A virtual method is not entered again from within itself; the result is then false, as it is when
    /// there is none.
    bool CallHotMethod(const std::string& method, bool isVirtual, const HotTypes& paramTypes,
                       const HotArguments& inParams);

   private:
    std::map<std::string, HotMethod> _dicMethod;
    std::set<std::string> _dicCalling;
  };

  std::string BaseCLRType() const override;
  const Class& AdaptorType() const override;
  std::shared_ptr<HotAdaptorObject> CreateCLRInstance(const Any& instance) const override;
};

/// Lets hot classes derive from the engine's Component.
class HotAdapterComponent final : public CrossBindingAdaptor {
 public:
  std::string BaseCLRType() const override { return "Vexa.Component"; }
  const Class& AdaptorType() const override { return ClassOf<HotAdaptorObject>(); }
  std::shared_ptr<HotAdaptorObject> CreateCLRInstance(const Any& instance) const override {
    return std::make_shared<HotAdaptorObject>(instance);
  }
};

}  // namespace kq
