#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/base/registry/live.h"
#include "engine/clr/interop/mono.h"

namespace vexa::clr {

class Codec;
class Realm;

/// The C# collection that one domain holds for a Live. The native side keeps it by a handle, and so the
/// same object is handed over each time.
class DomainMirror final : public LiveMirror {
 public:
  /// `items` is the codec of the Live's collection, `versionAt` where the managed collection counts its
  /// changes.
  DomainMirror(Realm& realm, LiveState& state, const Codec& items, MonoObject* managed,
               std::size_t versionAt);
  DomainMirror(const DomainMirror&) = delete;
  DomainMirror& operator=(const DomainMirror&) = delete;
  ~DomainMirror() override;

  bool HasChanged() const override;
  void Pull(void* items) override;
  void Push(const void* items) override;

  MonoObject* Target() const { return mono_gchandle_get_target(_handle); }
  const Realm* Owner() const { return _realm.lock().get(); }
  LiveState& State() const { return _state; }
  const Codec& Items() const { return _items; }

 private:
  std::int32_t Version() const;

  std::weak_ptr<Realm> _realm;
  LiveState& _state;
  const Codec& _items;
  std::uint32_t _handle;
  std::int32_t _hash;
  std::size_t _versionAt;
  std::int32_t _seen;
};

/// The mirrors of one domain, found by their C# collection.
class LiveMirrors {
 public:
  /// The mirror of `state` in this domain, or null.
  static DomainMirror* Find(const LiveState& state, const Realm& realm);
  /// The state of a collection of `items` whose mirror `managed` is, or null.
  std::shared_ptr<LiveState> StateOf(MonoObject* managed, const Codec& items) const;

  void Add(std::int32_t hash, DomainMirror& mirror) { _byHash.emplace(hash, &mirror); }
  void Remove(std::int32_t hash, const DomainMirror& mirror);

  /// Lets go of every collection before the domain goes, having taken in hot code's last changes when
  /// `takeChanges`.
  void DetachAll(bool takeChanges);

 private:
  std::unordered_multimap<std::int32_t, DomainMirror*> _byHash;
};

}  // namespace vexa::clr
