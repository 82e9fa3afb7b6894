#pragma once

#include <memory>
#include <unordered_map>

#include "engine/base/event.h"
#include "engine/clr/domain.h"
#include "engine/clr/interop/live_mirrors.h"
#include "engine/clr/interop/proxies.h"

namespace vexa::clr {

/// One app domain, and all that the native side knows of it. Whatever still points into the domain shares
/// this object, which so outlives the domain and can tell that it has gone.
class Realm : public std::enable_shared_from_this<Realm> {
 public:
  static std::shared_ptr<Realm> Create(const std::string& name);

  /// The realm being visited.
  static Realm& Current() { return *_current; }

  /// Unloads the disposed domains and, after a collection, sweeps the proxies of the others.
  static void Tidy();

  void Dispose();
  bool IsDisposed() const { return _disposed; }
  bool IsUnloaded() const { return !_domain; }

  /// There is one ManagedObject for an object at a time.
  std::shared_ptr<ManagedObject> Hold(MonoObject* object);
  /// Null for an object of another domain.
  MonoObject* Target(const ForeignObject& object) const;
  /// May be called on any thread.
  static void Release(std::shared_ptr<Realm> realm, std::uint32_t handle, std::int32_t hash);

  ManagedClass& Reflect(MonoClass* managed);
  /// Notes a class of a loaded assembly.
  void Declare(MonoClass* managed);
  std::span<const ManagedClass* const> Declared() const { return _declared; }
  const ManagedClass* FindDeclared(std::string_view fullName) const;

  Proxies proxies;
  /// The collections that hot code holds itself.
  LiveMirrors lives;
  std::shared_ptr<DomainPolicy> policy;
  /// Raised by Dispose, for what hot code has set going and does not end by itself.
  Event<> onDispose;

 private:
  friend class Visit;

  void Unload();

  static inline Realm* _current = nullptr;

  /// Null once it has been unloaded.
  MonoDomain* _domain = nullptr;
  bool _disposed = false;
  std::unordered_multimap<std::int32_t, std::pair<std::uint32_t, std::weak_ptr<ManagedObject>>> _held;
  std::unordered_map<MonoClass*, ManagedClass> _classes;
  std::vector<MonoImage*> _images;
  std::vector<const ManagedClass*> _declared;
  std::unordered_map<std::string_view, const ManagedClass*> _byName;
};

/// Makes a domain the current one for a scope, during which no domain is unloaded.
class Visit {
 public:
  /// Throws an Error for a disposed domain, and when calls to and from hot code nest without end.
  explicit Visit(Realm& realm);
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;
  ~Visit();

 private:
  Realm* _outer;
};

}  // namespace vexa::clr
