#include "engine/clr/enumerator.h"

#include "engine/base/error.h"
#include "engine/base/registry/foreign_object.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/routine_runner.h"

namespace vexa::clr {
namespace {

/// Null unless the value is an object of that plain class.
template <class T>
std::shared_ptr<T> Shared(const Any& value) {
  if (!value.HasValue() || value.GetType()->kind != TypeKind::Shared || ForeignObject::In(value))
    return nullptr;
  std::optional<Any> converted = value.ConvertTo(TypeOf<std::shared_ptr<T>>());
  return converted ? *converted->GetIf<std::shared_ptr<T>>() : nullptr;
}

std::optional<Routine> NestedRoutine(const Any& yielded) {
  if (const auto resident = Shared<Routine>(yielded)) return std::move(*resident);
  if (!ForeignObject::In(yielded)) return std::nullopt;
  std::optional<Any> hot = yielded.ConvertTo(TypeOf<Routine>());
  return hot ? std::optional(std::move(*hot->GetIf<Routine>())) : std::nullopt;
}

}  // namespace

Routine RunEnumerator(std::shared_ptr<Enumerator> enumerator) {
  const ScopeExit dispose([&] {
    if (!enumerator->Expired()) Guarded([&] { enumerator->Dispose(); });
  });
  const Subscription tether = RoutineRunner::StopWhen([&enumerator] { return enumerator->Expired(); });
  while (!enumerator->Expired() && enumerator->MoveNext() && !enumerator->Expired()) {
    const Any yielded = enumerator->Current();
    if (const auto* wait = yielded.GetIf<Seconds>()) {
      co_await *wait;
    } else if (const auto* realWait = yielded.GetIf<RealSeconds>()) {
      co_await *realWait;
    } else if (Shared<EndOfFrame>(yielded)) {
      co_await EndOfFrame{};
    } else if (const std::shared_ptr<const Waitable> waitable = Shared<Waitable>(yielded)) {
      co_await waitable;
    } else if (const auto other = Shared<RoutineHandle>(yielded)) {
      co_await *other;
    } else if (std::optional<Routine> nested = NestedRoutine(yielded)) {
      co_await std::move(*nested);
    } else {
      co_await NextFrame{};
    }
  }
}

}  // namespace vexa::clr
