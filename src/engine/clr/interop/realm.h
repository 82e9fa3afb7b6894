#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/base/event.h"
#include "engine/clr/domain.h"
#include "engine/clr/interop/live_mirrors.h"
#include "engine/clr/interop/proxies.h"

namespace vexa::clr {

/// One app domain, and all that the native side knows of it. Whatever still points into the domain shares
/// this object, which so outlives the domain and can tell that it has gone.
///
/// It belongs to the main thread, except for what an operation that runs on any thread needs: holding and
/// releasing objects, telling whether it is disposed, and asking its policy to admit a callback.
class Realm : public std::enable_shared_from_this<Realm> {
 public:
  static std::shared_ptr<Realm> Create(const std::string& name);

  /// The realm being visited by this thread.
  static Realm& Current() { return *_current; }

  /// Unloads the disposed domains and, after a collection, sweeps the proxies of the others.
  static void Tidy();

  void Dispose();
  bool IsDisposed() const { return _disposed.load(std::memory_order_acquire); }
  bool IsUnloaded() const { return !_domain.load(std::memory_order_acquire); }

  /// There is one ManagedObject for an object at a time. May be called on any thread.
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

  /// Throws what the policy throws. May be called on any thread.
  void AdmitCallback(const Type& callbackType);

  Proxies proxies;
  /// The collections that hot code holds itself. Main thread only.
  LiveMirrors lives;
  /// Set before hot code runs.
  std::shared_ptr<DomainPolicy> policy;
  /// Raised by Dispose, for what hot code has set going and does not end by itself.
  Event<> onDispose;

 private:
  friend class Visit;
  friend class ThreadVisit;

  void Unload();

  static constinit thread_local inline Realm* _current = nullptr;

  /// Null once it has been unloaded.
  std::atomic<MonoDomain*> _domain = nullptr;
  std::atomic<bool> _disposed = false;
  std::mutex _heldLock;
  std::unordered_multimap<std::int32_t, std::pair<std::uint32_t, std::weak_ptr<ManagedObject>>> _held;
  std::mutex _policyLock;
  std::unordered_map<MonoClass*, ManagedClass> _classes;
  std::vector<MonoImage*> _images;
  std::vector<const ManagedClass*> _declared;
  std::unordered_map<std::string_view, const ManagedClass*> _byName;
};

/// Makes a domain the current one for a scope, during which no domain is unloaded.
///
/// Another thread than the main one stays in the domain that it runs in: there a Visit only checks that
/// the realm is that one.
class Visit {
 public:
  /// Throws an Error for a disposed domain, and when calls to and from hot code nest without end.
  explicit Visit(Realm& realm);
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;
  ~Visit();

 private:
  Realm* _outer;
  bool _switches;
};

/// For a call from hot code on a thread other than the main one: makes the realm of the domain that the
/// thread runs in the current one on this thread, for a scope.
class ThreadVisit {
 public:
  /// Throws an Error when the thread runs in no domain of hot code.
  ThreadVisit();
  ThreadVisit(const ThreadVisit&) = delete;
  ThreadVisit& operator=(const ThreadVisit&) = delete;
  ~ThreadVisit();

 private:
  Realm* _outer;
};

}  // namespace vexa::clr
