#include "engine/clr/interop/codec.h"
#include "engine/scene/routine_runner.h"

namespace vexa::clr {
namespace {

/// Drives an enumerator through its interface, where the domain has no policy that says otherwise.
class DirectEnumerator final : public Enumerator {
 public:
  DirectEnumerator(Realm& realm, std::shared_ptr<ManagedObject> object)
      : _realm(realm), _object(std::move(object)) {}

  bool Expired() const override { return _object->Expired(); }

  bool MoveNext() override {
    static MonoMethod* const method = BridgeMethod("MoveNext");
    return Call(method).To<bool>();
  }
  Any Current() override {
    static MonoMethod* const method = BridgeMethod("Current");
    return Call(method);
  }
  void Dispose() override {
    static MonoMethod* const method = BridgeMethod("Dispose");
    Call(method);
  }

 private:
  Any Call(MonoMethod* method) const {
    const Visit visit(_realm);
    Crossing crossing(_realm);
    return FromManaged(crossing, InvokeStatic(method, _realm.Target(*_object)));
  }

  Realm& _realm;
  std::shared_ptr<ManagedObject> _object;
};

/// Hot code may start a routine on another component than the one whose member it is. It must then end with
/// that one, or keep it alive if it is a plain object.
Routine Tethered(Routine routine, Lifeline lifeline) {
  if (!lifeline.Holds()) co_return;
  const Subscription tether = RoutineRunner::StopWhen([&lifeline] { return !lifeline.Holds(); });
  co_await std::move(routine);
}

class RoutineCodec final : public ReferenceCodec {
 public:
  RoutineCodec() : ReferenceCodec(TypeOf<Routine>(), CoreClass("System.Collections", "IEnumerator")) {}

  MonoObject* ToManaged(Crossing& crossing, const void* value) const override {
    Routine& routine = *const_cast<Routine*>(static_cast<const Routine*>(value));
    if (!routine) return nullptr;
    const Lifeline& lender = crossing.Lender();
    const Routine tethered = Tethered(std::move(routine), {lender.keeper, lender.owner});
    return ProxyOf(crossing, Native(), &tethered);
  }

  void FromManaged(Crossing& crossing, MonoObject* object, void* room) const override {
    new (room) Routine(object ? RoutineOf(crossing, object) : Routine());
  }

 private:
  Routine RoutineOf(Crossing& crossing, MonoObject* object) const {
    if (DescriptionOf(mono_object_get_class(object)) == Native().Described())
      return std::move(*static_cast<Routine*>(RecordOf(crossing, Native(), object)));

    Realm& realm = crossing.realm;
    const std::shared_ptr<ManagedObject> held = realm.Hold(object);
    std::shared_ptr<Enumerator> enumerator = realm.policy && !realm.IsDisposed()
                                                 ? realm.policy->AdaptEnumerator(held)
                                                 : std::make_shared<DirectEnumerator>(realm, held);
    Routine routine = RunEnumerator(std::move(enumerator));
    // The patch of a routine uses its object for as long as it runs.
    return crossing.Loan() ? Tethered(std::move(routine), {.keeper = crossing.Loan()}) : std::move(routine);
  }
};

}  // namespace

std::unique_ptr<Codec> MakeRoutineCodec() {
  return std::make_unique<RoutineCodec>();
}

}  // namespace vexa::clr
