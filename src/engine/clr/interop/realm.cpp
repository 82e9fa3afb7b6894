#include "engine/clr/interop/realm.h"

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

/// Every realm whose domain is still loaded.
struct Loaded : std::vector<std::shared_ptr<Realm>> {};

int depth = 0;

}  // namespace

std::shared_ptr<Realm> Realm::Create(const std::string& name) {
  VEXA_ASSERT(Runtime::IsStarted());
  auto realm = std::make_shared<Realm>();
  std::string writableName = name;
  realm->_domain = mono_domain_create_appdomain(writableName.data(), nullptr);
  if (!realm->_domain) throw Error("the runtime cannot create a domain");
  Immortal<Loaded>().push_back(realm);

  const Visit visit(*realm);
  if (!mono_domain_assembly_open(realm->_domain, ApiFile().c_str()))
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
  if (_disposed) return;
  const std::shared_ptr<Realm> self = shared_from_this();
  // What hot code changed in the collections that it was handed stays with the native side.
  if (_domain) lives.DetachAll(true);
  _disposed = true;
  onDispose.RaiseGuarded();
  if (depth == 0) Unload();
}

void Realm::Unload() {
  if (!_domain) return;
  lives.DetachAll(false);
  MonoObject* failure = nullptr;
  mono_domain_try_unload(std::exchange(_domain, nullptr), &failure);
  if (failure) Log::Error("a domain of hot code could not be unloaded");
  std::erase(Immortal<Loaded>(), shared_from_this());
  _held.clear();
  policy = nullptr;
  onDispose.Clear();
  proxies.Forget();
}

std::shared_ptr<ManagedObject> Realm::Hold(MonoObject* object) {
  const std::int32_t hash = mono_object_hash(object);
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
  return managed && managed->_realm.get() == this && _domain ? mono_gchandle_get_target(managed->_handle)
                                                             : nullptr;
}

void Realm::Release(std::shared_ptr<Realm> realm, std::uint32_t handle, std::int32_t hash) {
  if (!OnMainThread())
    return WorkQueue::Post([realm = std::move(realm), handle, hash] { Release(realm, handle, hash); });
  // Unloading has freed the handle, and it may be someone else's by now.
  if (!realm->_domain) return;
  auto at = realm->_held.equal_range(hash).first;
  while (at->second.first != handle) ++at;
  realm->_held.erase(at);
  mono_gchandle_free(handle);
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

Visit::Visit(Realm& realm) : _outer(Realm::_current) {
  VEXA_ASSERT(OnMainThread());
  if (realm._disposed) throw Error("the domain of this hot code has been disposed");
  if (depth == kMaxDepth) throw Error("calls between hot code and resident code are nested too deeply");
  ++depth;
  Realm::_current = &realm;
  if (_outer != &realm) mono_domain_set(realm._domain, true);
}

Visit::~Visit() {
  --depth;
  if (_outer != Realm::_current) mono_domain_set(_outer ? _outer->_domain : mono_get_root_domain(), true);
  Realm::_current = _outer;
}

}  // namespace vexa::clr
