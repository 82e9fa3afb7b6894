/*
 * Maps native objects to their C# proxies and back. Each proxy stores a number: engine objects are
 * found again by their id, plain ones by a serial number that leads to their entry in `_plain`.
 * `_known` leads from an address to the latest serial number, so that an object that is not lent
 * keeps one proxy. Sweep drops the entries whose proxy has been collected, and the copies whose
 * table has gone.
 */
#include "engine/clr/interop/proxies.h"

#include <fmt/core.h>

#include <vector>

#include "engine/base/main_thread.h"

namespace vexa::clr {
namespace {

/// The one field of Vexa.Interop.NativeObject: an ObjectId, or the serial number of a plain object.
std::uint64_t& IdOf(MonoObject* proxy) {
  // The field follows directly after the object header, which `proxy + 1` steps over.
  return *reinterpret_cast<std::uint64_t*>(proxy + 1);
}

std::uint32_t Watch(MonoObject* proxy) {
  return mono_gchandle_new_weakref(proxy, true);
}

template <class Entry>
bool ReleaseIfCollected(const Entry& entry) {
  // Answering true also frees the handle, so the caller must remove the entry at once or the
  // handle would be freed twice.
  if (mono_gchandle_get_target(entry.watch)) return false;
  mono_gchandle_free(entry.watch);
  return true;
}

/// Moves out the entries that `isDead` picks. They are destroyed later, since that may run any code.
template <class Table, class F>
std::vector<typename Table::node_type> Extract(Table& table, F isDead) {
  std::vector<typename Table::node_type> dead;
  for (auto at = table.begin(); at != table.end();) {
    // The iterator moves on before the extraction, which invalidates only the iterator to the
    // extracted entry.
    const auto entry = at++;
    if (isDead(entry->second)) dead.push_back(table.extract(entry));
  }
  return dead;
}

}  // namespace

void Proxies::RequireMainThread() {
  if (!OnMainThread()) [[unlikely]]
    throw Error("objects of resident code can only be used on the main thread");
}

MonoObject* Proxies::For(EngineObject& object, MonoObject* shell) {
  RequireMainThread();
  const Class& type = object.GetClass();
  if (const auto found = _engine.find(object.Id()); found != _engine.end()) {
    // A transform may have become a rectangle since.
    MonoObject* known = found->second.type == &type ? mono_gchandle_get_target(found->second.watch) : nullptr;
    if (known && !shell) return known;
  }
  MonoObject* proxy = shell ? shell : mono_object_new(mono_domain_get(), ApiClass(type));
  IdOf(proxy) = object.Id().Bits();
  Engine& entry = _engine[object.Id()];
  // A replaced entry still has the handle of its former proxy. A new entry has 0 here.
  if (entry.watch) mono_gchandle_free(entry.watch);
  entry = {object, &type, Watch(proxy)};
  return proxy;
}

MonoObject* Proxies::For(Instance instance, Lifeline lifeline, MonoObject* shell) {
  RequireMainThread();
  // The type is part of the key because an object and its first member can share an address.
  const Address address{instance.object, instance.type};
  if (MonoObject* known = shell ? nullptr : FindKnown(address, lifeline)) return known;

  MonoObject* proxy = shell ? shell : mono_object_new(mono_domain_get(), ApiClass(*instance.type));
  IdOf(proxy) = ++_lastSerial;
  // A lent object is not entered, so its proxy is not handed out again after the loan has ended.
  if (!lifeline.loan) _known[address] = _lastSerial;
  _plain[_lastSerial] = {instance, std::move(lifeline), Watch(proxy)};
  return proxy;
}

MonoObject* Proxies::FindKnown(Address address, const Lifeline& lifeline) {
  const auto found = _known.find(address);
  if (found == _known.end()) return nullptr;
  Plain& entry = _plain.at(found->second);
  // Once the lifeline has ended, another object may occupy the address, so the old proxy must not
  // be reused.
  if (!entry.lifeline.Holds()) return nullptr;
  // An object first met without a keeper gains one here, and its existing proxy then keeps it
  // alive.
  if (!entry.lifeline.keeper && lifeline.keeper) entry.lifeline = lifeline;
  return mono_gchandle_get_target(entry.watch);
}

ObjectId Proxies::EngineObjectOf(MonoObject* proxy) {
  const std::uint64_t bits = proxy ? IdOf(proxy) : 0;
  // The low half comes first: bits 0x0000000200000005 give {5, 2}. Null gives {0, 0}.
  return {static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
}

Proxies::Plain& Proxies::PlainOf(MonoObject* proxy) {
  RequireMainThread();
  const auto found = _plain.find(IdOf(proxy));
  if (found == _plain.end() || !found->second.lifeline.Holds()) {
    throw MissingObjectError(
        fmt::format("this {} is gone: it was lent for one call, or its owner was destroyed",
                    mono_class_get_name(mono_object_get_class(proxy))));
  }
  return found->second;
}

MonoObject* Proxies::FindCopy(const std::shared_ptr<void>& table, MonoClass* managed) const {
  RequireMainThread();
  const auto found = _copies.find(table.get());
  // An expired table may have left its address to a new one, for which the old copy would be
  // wrong.
  if (found == _copies.end() || found->second.table.expired()) return nullptr;
  MonoObject* copy = mono_gchandle_get_target(found->second.handle);
  return mono_object_get_class(copy) == managed ? copy : nullptr;
}

void Proxies::KeepCopy(const std::shared_ptr<void>& table, MonoObject* copy) {
  Copy& entry = _copies[table.get()];
  if (entry.handle) mono_gchandle_free(entry.handle);
  // The handle is strong and holds the copy until Sweep, while the weak pointer does not prolong
  // the table's life.
  entry = {table, mono_gchandle_new(copy, false)};
}

void Proxies::SweepEngineObjects() {
  Extract(_engine, ReleaseIfCollected<Engine>);
}

void Proxies::Sweep() {
  SweepEngineObjects();
  Extract(_copies, [](const Copy& copy) {
    if (!copy.table.expired()) return false;
    mono_gchandle_free(copy.handle);
    return true;
  });
  // `dead` outlives the loop, so both tables agree again before any native object is destroyed.
  const auto dead = Extract(_plain, ReleaseIfCollected<Plain>);
  for (const auto& node : dead) {
    const auto known = _known.find({node.mapped().instance.object, node.mapped().instance.type});
    // The address may have a newer proxy: if 9 has replaced 7, sweeping 7 must leave the entry for
    // 9.
    if (known != _known.end() && known->second == node.key()) _known.erase(known);
  }
}

void Proxies::Forget() {
  // The members are emptied before the old contents are destroyed, so a destructor that comes back
  // here finds empty tables.
  const Proxies gone = std::exchange(*this, {});
}

}  // namespace vexa::clr
