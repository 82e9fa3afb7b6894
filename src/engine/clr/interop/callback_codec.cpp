/*
 * Carries callbacks between native code and C#. A C# delegate going native is held by a
 * ManagedFunction, which calls its Invoke method by the codec's call plan; a native callback going
 * to C# becomes a NativeCallback behind a shell object, whose AsDelegate method makes the
 * delegate. Both refer to the plan inside the codec instead of copying it, so the codec must
 * outlive every callback it makes.
 */
#include <fmt/core.h>

#include "engine/clr/interop/managed_call.h"
#include "engine/clr/interop/native_calls.h"

namespace vexa::clr {
namespace {

/// A delegate of hot code behind a native callback.
class ManagedFunction final : public ForeignFunction {
 public:
  ManagedFunction(Realm& realm, MonoObject* delegate, const CallPlan& plan)
      : _realm(realm),
        _delegate(realm.Hold(delegate)),
        _invoke(mono_get_delegate_invoke(mono_object_get_class(delegate))),
        _plan(plan) {
    // Taken now, since it must not change when the domain goes.
    static MonoMethod* const hashOf = BridgeMethod("HashOfDelegate");
    _hash = Unboxed<std::uint32_t>(InvokeStatic(hashOf, delegate));
  }

  const ManagedObject& Delegate() const { return *_delegate; }

  bool Expired() const override { return _delegate->Expired(); }

  bool SameAs(const CallbackTarget& other) const override {
    const auto* twin = dynamic_cast<const ManagedFunction*>(&other);
    return twin && _delegate->Equals(*twin->_delegate);
  }

  std::size_t Hash() const override { return _hash; }

  std::string Describe() const override {
    static MonoMethod* const describe = BridgeMethod("DescribeDelegate");
    // Asked before the visit, since a delegate of an unloaded domain can no longer be handed to
    // C#.
    if (Expired()) return "a callback of unloaded code";
    const Visit visit(_realm);
    return TextOf(InvokeStatic(describe, _realm.Target(*_delegate)));
  }

  void Invoke(const Signature&, void* const* arguments, void* result) override {
    const Visit visit(_realm);
    CallManaged(_realm, _invoke, _realm.Target(*_delegate), _plan, arguments, result);
  }

 private:
  Realm& _realm;
  std::shared_ptr<ManagedObject> _delegate;
  MonoMethod* _invoke;
  const CallPlan& _plan;
  std::size_t _hash;
};

MonoClass* DelegateClass(const DelegateOperations& callback) {
  if (!callback.name.empty()) return ApiClass(ApiName::Of(callback));
  std::vector<MonoClass*> types;
  for (const ParameterType& parameter : callback.signature->parameters)
    types.push_back(Codec::Of(*parameter.type).Managed());
  const Type& result = *callback.signature->result;
  const bool isFunction = result.kind != TypeKind::Void;
  if (isFunction) types.push_back(Codec::Of(result).Managed());
  if (types.empty()) return CoreClass("System", "Action");
  // The result counts as the last type argument of a Func: two parameters and a result make three
  // types and so Func`3, while the same two with void make Action`2.
  return CloseGeneric(CoreClass("System", fmt::format("{}`{}", isFunction ? "Func" : "Action", types.size())),
                      types);
}

class CallbackCodec final : public ReferenceCodec {
 public:
  explicit CallbackCodec(const Type& type)
      : ReferenceCodec(type, DelegateClass(*type.delegate)),
        _plan(*type.delegate->signature),
        _name(CSharpType(type)) {}

  MonoObject* ToManaged(Crossing& crossing, const void* value) const override {
    const CallbackBase& callback = Native().delegate->get(value);
    if (!callback) return nullptr;
    // A callback that began as a C# delegate goes back as that delegate, not as a wrapper around a
    // wrapper. If this realm has no target for it, or its class is not the one wanted, it is
    // wrapped like a native one.
    if (const auto* hot = dynamic_cast<const ManagedFunction*>(callback.Target().get())) {
      MonoObject* original = crossing.realm.Target(hot->Delegate());
      if (original && mono_object_get_class(original) == Managed()) return original;
    }
    return Wrap(crossing, value);
  }

  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    std::shared_ptr<ManagedFunction> function;
    if (object) {
      crossing.realm.AdmitCallback(Native());
      function = std::make_shared<ManagedFunction>(crossing.realm, object, _plan);
    }
    // Constructed only after the steps above, so that if they throw, room holds no value that
    // needs destroying. A null delegate leaves the callback as constructed.
    Native().construct(room);
    if (function) Native().delegate->set(room, std::move(function));
  }

 private:
  /// A delegate whose target is a proxy of the native callback.
  MonoObject* Wrap(Crossing& crossing, const void* value) const {
    static MonoClass* const shellClass = InteropClass("NativeCallback");
    static MonoMethod* const asDelegate = MethodOf(shellClass, "AsDelegate");
    // The copy frees the delegate from the lifetime of `value`. Its address is also the proxy's
    // key, so each wrapping gets an entry of its own, and the keeper owns the copy.
    const auto held = std::make_shared<NativeCallback>(NativeCallback{Any::CopyOf(Native(), value), &_plan});
    MonoObject* shell = mono_object_new(mono_domain_get(), shellClass);
    crossing.realm.proxies.For({nullptr, held.get()}, {.keeper = held}, shell);
    void* words[] = {NewString(_name)};
    return Invoke(asDelegate, shell, words);
  }

  CallPlan _plan;
  std::string _name;
};

}  // namespace

std::unique_ptr<Codec> MakeCallbackCodec(const Type& type) {
  return std::make_unique<CallbackCodec>(type);
}

}  // namespace vexa::clr
