#include "engine/clr/interop/realm.h"

#include <malloc.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-gc.h>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/clr/runtime.h"
#include "engine/platform/work_queue.h"

namespace vexa::clr {
namespace {

/// Far more than any sound code needs, and far less than overflows the stack.
constexpr int kMaxDepth = 128;

/// Every realm whose domain is still loaded. The main thread changes the list under the lock, and reads it
/// without; other threads look up their realm under the lock.
struct Loaded : std::vector<std::shared_ptr<Realm>> {
  std::mutex lock;
};

/// How deeply calls between hot code and resident code nest on the main thread.
int depth = 0;

}  // namespace

std::shared_ptr<Realm> Realm::Create(const std::string& name) {
  VEXA_ASSERT(Runtime::IsStarted());
  auto realm = std::make_shared<Realm>();
  std::string writableName = name;
  realm->_domain = mono_domain_create_appdomain(writableName.data(), nullptr);
  if (!realm->_domain.load()) throw Error("the runtime cannot create a domain");
  Loaded& loaded = Immortal<Loaded>();
  {
    const std::lock_guard hold(loaded.lock);
    loaded.push_back(realm);
  }

  const Visit visit(*realm);
  if (!mono_domain_assembly_open(realm->_domain.load(), ApiFile().c_str()))
    throw FileError(ApiFile(), "cannot be loaded");
  return realm;
}

void Realm::Tidy() {
  if (depth != 0) {
    // Hot code is on the stack, so the rest waits for the next frame.
    for (const std::shared_ptr<Realm>& realm : Immortal<Loaded>()) realm->proxies.SweepEngineObjects();
    return;
  }
  static int collectionsSeen = 0;
  const int collections = mono_gc_collection_count(0) + mono_gc_collection_count(1);
  const bool collected = std::exchange(collectionsSeen, collections) != collections;

  Loaded& loaded = Immortal<Loaded>();
  for (std::size_t i = loaded.size(); i-- > 0;) {
    if (i >= loaded.size()) continue;
    const std::shared_ptr<Realm> realm = loaded[i];
    if (realm->_disposed) {
      realm->Unload();
    } else if (collected) {
      realm->proxies.Sweep();
    }
  }
}

void Realm::Dispose() {
  if (IsDisposed()) return;
  const std::shared_ptr<Realm> self = shared_from_this();
  // What hot code changed in the collections that it was handed stays with the native side. That visits the
  // domain, so it comes before the domain counts as disposed.
  if (!IsUnloaded()) lives.DetachAll(true);
  _disposed.store(true, std::memory_order_release);
  onDispose.RaiseGuarded();
  if (depth == 0) Unload();
}

void Realm::Unload() {
  if (IsUnloaded()) return;
  // The mirrors free their handles while the domain is still there.
  lives.DetachAll(false);
  const std::shared_ptr<Realm> self = shared_from_this();
  MonoDomain* domain = nullptr;
  {
    // Taken out of the list first: unloading waits for the domain's threads, which may be looking for it.
    Loaded& loaded = Immortal<Loaded>();
    const std::lock_guard hold(loaded.lock);
    domain = _domain.exchange(nullptr);
    if (!domain) return;
    std::erase(loaded, self);
  }
  MonoObject* failure = nullptr;
  mono_domain_try_unload(domain, &failure);
  if (failure) Log::Error("a domain of hot code could not be unloaded");
#if defined(__GLIBC__)
  // A domain frees much at once, in pieces among what lives on; the pages of those pieces go back to the
  // system now, or the process would keep them as long as it runs.
  malloc_trim(0);
#endif
  {
    const std::lock_guard hold(_heldLock);
    _held.clear();
  }
  policy = nullptr;
  onDispose.Clear();
  proxies.Forget();
}

std::shared_ptr<ManagedObject> Realm::Hold(MonoObject* object) {
  const std::int32_t hash = mono_object_hash(object);
  const std::lock_guard hold(_heldLock);
  for (auto [at, end] = _held.equal_range(hash); at != end; ++at) {
    if (mono_gchandle_get_target(at->second.first) != object) continue;
    if (auto known = at->second.second.lock()) return known;
  }
  const std::uint32_t handle = mono_gchandle_new(object, false);
  auto held = std::make_shared<ManagedObject>(shared_from_this(), handle, hash);
  _held.emplace(hash, std::pair(handle, held));
  return held;
}

MonoObject* Realm::Target(const ForeignObject& object) const {
  const auto* managed = dynamic_cast<const ManagedObject*>(&object);
  return managed && managed->_realm.get() == this && _domain.load()
             ? mono_gchandle_get_target(managed->_handle)
             : nullptr;
}

void Realm::Release(std::shared_ptr<Realm> realm, std::uint32_t handle, std::int32_t hash) {
  if (!OnMainThread())
    return WorkQueue::Post([realm = std::move(realm), handle, hash] { Release(realm, handle, hash); });
  // Unloading has freed the handle, and it may be someone else's by now.
  if (!realm->_domain.load()) return;
  const std::lock_guard hold(realm->_heldLock);
  auto at = realm->_held.equal_range(hash).first;
  while (at->second.first != handle) ++at;
  realm->_held.erase(at);
  mono_gchandle_free(handle);
}

void Realm::AdmitCallback(const Type& callbackType) {
  // A policy need not expect two calls at once.
  const std::lock_guard hold(_policyLock);
  if (policy) policy->AdmitCallback(callbackType);
}

ManagedClass& Realm::Reflect(MonoClass* managed) {
  const auto [entry, isNew] = _classes.try_emplace(managed, *this, managed);
  if (isNew)
    entry->second._isHot = std::count(_images.begin(), _images.end(), mono_class_get_image(managed)) != 0;
  return entry->second;
}

void Realm::Declare(MonoClass* managed) {
  MonoImage* image = mono_class_get_image(managed);
  if (_images.empty() || _images.back() != image) _images.push_back(image);
  const ManagedClass& declared = Reflect(managed);
  _declared.push_back(&declared);
  _byName[declared.FullName()] = &declared;
}

const ManagedClass* Realm::FindDeclared(std::string_view fullName) const {
  const auto found = _byName.find(fullName);
  return found == _byName.end() ? nullptr : found->second;
}

Visit::Visit(Realm& realm) : _outer(Realm::_current), _switches(OnMainThread()) {
  if (realm.IsDisposed()) throw Error("the domain of this hot code has been disposed");
  if (!_switches) {
    if (_outer != &realm) throw Error("this thread cannot reach hot code of another domain than its own");
    return;
  }
  if (depth == kMaxDepth) throw Error("calls between hot code and resident code are nested too deeply");
  ++depth;
  Realm::_current = &realm;
  if (_outer != &realm) mono_domain_set(realm._domain.load(), true);
}

Visit::~Visit() {
  if (!_switches) return;
  --depth;
  if (_outer != Realm::_current)
    mono_domain_set(_outer ? _outer->_domain.load() : mono_get_root_domain(), true);
  Realm::_current = _outer;
}

ThreadVisit::ThreadVisit() : _outer(Realm::_current) {
  VEXA_ASSERT(!OnMainThread());
  MonoDomain* domain = mono_domain_get();
  Realm* found = nullptr;
  {
    Loaded& loaded = Immortal<Loaded>();
    const std::lock_guard hold(loaded.lock);
    for (const std::shared_ptr<Realm>& each : loaded) {
      if (each->_domain.load() == domain) found = each.get();
    }
  }
  // A domain is unloaded only once its threads have left it, so the realm outlasts the call.
  if (!found) throw Error("this thread runs no hot code of a loaded domain");
  Realm::_current = found;
}

ThreadVisit::~ThreadVisit() {
  Realm::_current = _outer;
}

}  // namespace vexa::clr
