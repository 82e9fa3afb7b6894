/*
 * Keeps a C# collection and the native LiveState behind it in step. A DomainMirror compares the
 * collection's change counter with the one it last saw: Pull replaces the native items with what
 * hot code left, and Push refills the managed collection from them. A mirror enters itself in its
 * realm's LiveMirrors when built and leaves when destroyed, unless the domain is already unloaded,
 * so a managed object leads back to its state by hash.
 */
#include "engine/clr/interop/live_mirrors.h"

#include <cstring>

#include "engine/base/error.h"
#include "engine/base/main_thread.h"
#include "engine/clr/interop/codec.h"

namespace vexa::clr {

// _seen must stay the last member: its initial value comes from Version(), which reads through
// _handle and _versionAt.
DomainMirror::DomainMirror(Realm& realm, LiveState& state, const Codec& items, MonoObject* managed,
                           std::size_t versionAt)
    : _realm(realm.shared_from_this()),
      _state(state),
      _items(items),
      _handle(mono_gchandle_new(managed, false)),
      _hash(mono_object_hash(managed)),
      _versionAt(versionAt),
      _seen(Version()) {
  realm.lives.Add(_hash, *this);
}

DomainMirror::~DomainMirror() {
  const std::shared_ptr<Realm> realm = _realm.lock();
  // Unloading the domain has freed the handle.
  if (!realm || realm->IsUnloaded()) return;
  realm->lives.Remove(_hash, *this);
  mono_gchandle_free(_handle);
}

std::int32_t DomainMirror::Version() const {
  // A thread of its own cannot see hot code's changes in order, so it sees the native side's.
  if (!OnMainThread()) return _seen;
  const auto* bytes = reinterpret_cast<const std::byte*>(Target());
  std::int32_t version = 0;
  std::memcpy(&version, bytes + _versionAt, sizeof version);
  return version;
}

bool DomainMirror::HasChanged() const {
  return Version() != _seen;
}

void DomainMirror::Pull(void* items) {
  // Taken before the items are read, so a change made during the read still differs from _seen.
  _seen = Version();
  const std::shared_ptr<Realm> realm = _realm.lock();
  if (!realm) return;
  Guarded([&] {
    const Visit visit(*realm);
    Crossing crossing(*realm);
    MonoObject* managed = Target();
    // The read finishes before `items` is destroyed, so if it throws, the old items are still
    // whole.
    Any fresh = _items.Read(crossing, &managed);
    const Type& type = _items.Native();
    type.destroy(items);
    type.move(items, fresh.Data());
  });
}

void DomainMirror::Push(const void* items) {
  static MonoMethod* const refill = BridgeMethod("Refill");
  const std::shared_ptr<Realm> realm = _realm.lock();
  if (!realm) return;
  Guarded([&] {
    const Visit visit(*realm);
    Crossing crossing(*realm);
    InvokeStatic(refill, Target(), _items.Box(crossing, items));
  });
  // Refilling can move the collection's counter, and HasChanged would then take this write for one
  // by hot code.
  _seen = Version();
}

DomainMirror* LiveMirrors::Find(const LiveState& state, const Realm& realm) {
  for (const std::unique_ptr<LiveMirror>& mirror : state.mirrors) {
    auto* mine = dynamic_cast<DomainMirror*>(mirror.get());
    if (mine && mine->Owner() == &realm) return mine;
  }
  return nullptr;
}

std::shared_ptr<LiveState> LiveMirrors::StateOf(MonoObject* managed, const Codec& items) const {
  for (auto [at, end] = _byHash.equal_range(mono_object_hash(managed)); at != end; ++at) {
    // Different objects may share a hash, so identity decides.
    if (at->second->Target() == managed && &at->second->Items() == &items)
      return at->second->State().shared_from_this();
  }
  return nullptr;
}

void LiveMirrors::Remove(std::int32_t hash, const DomainMirror& mirror) {
  for (auto [at, end] = _byHash.equal_range(hash); at != end; ++at) {
    if (at->second == &mirror) {
      _byHash.erase(at);
      return;
    }
  }
}

void LiveMirrors::DetachAll(bool takeChanges) {
  // Detaching can destroy a mirror, whose destructor erases its entry from _byHash. So the states
  // are gathered and kept alive first, and the inner loop stops right after Detach, when its
  // iterator may be gone.
  std::vector<std::shared_ptr<LiveState>> states;
  for (const auto& [hash, mirror] : _byHash) states.push_back(mirror->State().shared_from_this());
  for (const std::shared_ptr<LiveState>& state : states) {
    if (takeChanges) state->Sync();
    for (const auto& [hash, mirror] : _byHash) {
      if (&mirror->State() == state.get()) {
        state->Detach(*mirror);
        break;
      }
    }
  }
}

}  // namespace vexa::clr
