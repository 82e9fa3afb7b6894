/*
 * Reuses scene objects by switching them off and queuing them instead of destroying them. The
 * manager finds or makes a pool by the template's id, takes a copy from it and records the copy's
 * id, and DestroyPooled later uses that record to find the way back. A pool lists just the copies
 * that wait; those in use are known through the manager's record. Static entry points go through
 * Instance, which creates the manager on first need.
 */
#include "render/pool/object_pool.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/renderer.h"
#include "engine/ui/debug/debug_gui.h"

namespace kq {
namespace {

constexpr Vector3 kOutOfSight{-1000, -1000, -1000};

// Parents get the message before their children. An object that is inactive, or that its own hook
// switches off, ends its branch: its remaining children are passed over.
void SendDown(SceneObject& object, std::string_view message) {
  object.Send(message);
  // By index, since a hook may change the children.
  const Transform& transform = object.GetTransform();
  for (int i = 0; i < transform.ChildCount() && object.IsActive(); ++i)
    SendDown(transform.Child(i).Object(), message);
}

}  // namespace

// Counts the copies waiting for use, not those handed out.
int ObjectPool::Count() const {
  KQ_PATCHABLE(int, this);
  return static_cast<int>(_pool.size());
}

void ObjectPool::PreInstantiate(int count) {
  KQ_PATCHABLE(void, this, count);
  for (int i = 0; i < count; ++i) {
    const Ref<SceneObject> copy = vexa::Instantiate(*Prefab, kOutOfSight, {});
    // A failed copy is skipped, so the pool may gain fewer than `count`.
    if (!copy) continue;
    copy->GetTransform().SetPosition(kOutOfSight);
    copy->GetTransform().SetRotation({});
    copy->SetActive(false);
    // These copies have no entry in the manager's record yet; CreatePooled adds it when it hands
    // one out.
    _pool.push_back(copy);
  }
}

Ref<SceneObject> ObjectPool::Instantiate(Vector3 position, Quaternion rotation) {
  KQ_PATCHABLE(Ref<SceneObject>, this, position, rotation);
  Ref<SceneObject> used;
  if (!_pool.empty()) {
    // Taken from the front while Recycle appends at the back, so the copy that has waited longest
    // goes first.
    used = std::move(_pool.front());
    _pool.erase(_pool.begin());
  }
  // Reached with an empty pool and also when the front entry holds no object. A copy made here
  // gets no hooks from this method.
  if (!used) return vexa::Instantiate(*Prefab, position, rotation);

  SceneObject& copy = *used;
  // Placed before it is switched on, so that code run by the activation finds it at its new
  // position.
  copy.GetTransform().SetPosition(position);
  copy.GetTransform().SetRotation(rotation);
  copy.SetActive(true);
  // The whole tree gets OnWake before any part of it gets OnStart.
  SendDown(copy, "OnWake");
  SendDown(copy, "OnStart");
  return used;
}

void ObjectPool::Recycle(const Ref<SceneObject>& obj) {
  KQ_PATCHABLE(void, this, obj);
  if (!obj) return Log::Error("null object to recycle");
  // A second return of a waiting copy must not queue it twice, or two callers would be given the
  // same object.
  if (std::find(_pool.begin(), _pool.end(), obj) != _pool.end())
    return Log::Info("{} has been recycled", obj->Name());
  // Queued first: a disable hook that recycles it again must find it here.
  SceneObject& object = *_pool.emplace_back(obj);
  object.SetActive(false);
  object.Walk(Inactive::Skip, [](SceneObject& each) {
    if (auto* trail = each.FindComponent<TrailRenderer>()) trail->Clear();
    return true;
  });
}

void ObjectPool::DestroyAll() {
  KQ_PATCHABLE(void, this);
  // The list is emptied before the first Destroy, so the loop runs over its own copy whatever
  // happens to _pool meanwhile. Copies in use are not touched.
  for (const Ref<SceneObject>& copy : std::exchange(_pool, {})) Destroy(copy);
  Prefab = nullptr;
}

Ref<SceneObject> ObjectPoolManager::CreatePooled(const Ref<SceneObject>& prefab, Vector3 position,
                                                 Quaternion rotation) {
  KQ_PATCHABLE(Ref<SceneObject>, prefab, position, rotation);
  ObjectPoolManager& manager = Instance();
  const Ref<ObjectPool> pool = manager.PoolOf(prefab);
  if (!pool) return nullptr;
  Ref<SceneObject> copy = pool->Instantiate(position, rotation);
  // Written on each hand-out, because a copy may be new or may come from PreInstantiate. Without
  // this entry DestroyPooled would destroy the object instead of queuing it.
  manager._instance2pool[copy.Id()] = pool;
  return copy;
}

Ref<SceneObject> ObjectPoolManager::CreatePooled(const Ref<SceneObject>& prefab) {
  KQ_PATCHABLE(Ref<SceneObject>, prefab);
  return CreatePooled(prefab, kOutOfSight, {});
}

void ObjectPoolManager::PreCreate(const Ref<SceneObject>& prefab, int count) {
  KQ_PATCHABLE(void, prefab, count);
  if (const Ref<ObjectPool> pool = Instance().PoolOf(prefab)) pool->PreInstantiate(count);
}

void ObjectPoolManager::DestroyPooled(const Ref<SceneObject>& obj) {
  KQ_PATCHABLE(void, obj);
  const auto& pools = Instance()._instance2pool;
  if (!obj) return;
  // Entries stay after a recycle, so returning an object twice leads to Recycle, which notices it,
  // and not to its destruction.
  if (const auto pool = pools.find(obj.Id()); pool != pools.end() && pool->second)
    return pool->second->Recycle(obj);
  Log::Warning("Destroying non-pooled object {}", obj->Name());
  Destroy(obj);
}

RoutineHandle ObjectPoolManager::DestroyPooled(const Ref<SceneObject>& obj, float delay) {
  KQ_PATCHABLE(RoutineHandle, obj, delay);
  return Instance().StartRoutine(DestroyLater(obj, delay));
}

// Takes the reference by value on purpose: the routine outlives the call that started it, and a
// reference parameter could dangle after the wait.
Routine ObjectPoolManager::DestroyLater(Ref<SceneObject> obj, float delay) {
  KQ_PATCHABLE_ROUTINE(obj, delay);
  co_await Seconds{delay};
  DestroyPooled(obj);
}

void ObjectPoolManager::OnWake() {
  KQ_PATCHABLE(void, this);
  // One that a scene carries, for its listing, is the scene's manager.
  if (!_instance) _instance = this;
  DebugGui::WhileRunning(*this, {this, &ObjectPoolManager::ShowListing});
}

void ObjectPoolManager::ShowListing() {
  KQ_PATCHABLE(void, this);
  if (!debug) return;
  DebugGui::Area(debugGuiRect);
  DebugGui::Label(fmt::format("Pools: {}", _prefab2pool.size()));
  for (const auto& [prefab, pool] : _prefab2pool) {
    // Pools without a template are left out here, though the total above includes them.
    if (pool && pool->Prefab) DebugGui::Label(fmt::format("{}: {}", pool->Prefab->Name(), pool->Count()));
  }
}

void ObjectPoolManager::OnDestroy() {
  KQ_PATCHABLE(void, this);
  // Taken out of the member first, so that nothing done while the pools are destroyed can alter
  // the map being walked.
  for (const auto& [prefab, pool] : std::exchange(_prefab2pool, {})) {
    if (pool) pool->DestroyAll();
  }
  _instance2pool.clear();
}

ObjectPoolManager& ObjectPoolManager::Instance() {
  KQ_PATCHABLE(ObjectPoolManager&);
  // Later calls find the same manager through _instance, which OnWake may have set already from
  // one in the scene.
  if (!_instance) _instance = SceneObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
  return *_instance;
}

Ref<ObjectPool> ObjectPoolManager::PoolOf(const Ref<SceneObject>& prefab) {
  KQ_PATCHABLE(Ref<ObjectPool>, this, prefab);
  if (!prefab) {
    Log::Error("null prefab!");
    return nullptr;
  }
  // Inserts an empty entry for a new template. Being a reference, it lets the assignment below
  // store the new pool in the map.
  Ref<ObjectPool>& pool = _prefab2pool[prefab.Id()];
  if (!pool) {
    pool = SceneObject::Create(prefab->Name() + " Pool", GetTransform())->AddComponent<ObjectPool>();
    // Set before the pool is returned, since both of its ways to make copies dereference Prefab.
    pool->Prefab = prefab;
  }
  return pool;
}

KQ_DESCRIBE(ObjectPool) {
  type.Base<Component>();
  type.Field("Prefab", &ObjectPool::Prefab);
  type.Property("Count", &ObjectPool::Count);
  type.Method("PreInstantiate", &ObjectPool::PreInstantiate, {"count"});
  type.Method("Instantiate", &ObjectPool::Instantiate, {"position", "rotation"});
  type.Method("Recycle", &ObjectPool::Recycle, {"obj"});
  type.Method("DestroyAll", &ObjectPool::DestroyAll);
}

KQ_DESCRIBE(ObjectPoolManager) {
  using Manager = ObjectPoolManager;
  using Handle = const Ref<SceneObject>&;
  type.Base<Component>();
  type.Field("debug", &Manager::debug);
  type.Field("debugGuiRect", &Manager::debugGuiRect);
  type.Method("CreatePooled", Overload<Handle, Vector3, Quaternion>(&Manager::CreatePooled),
              {"prefab", "position", "rotation"});
  type.Method("CreatePooled", Overload<Handle>(&Manager::CreatePooled), {"prefab"});
  // The default of 1 is stated here and in the class declaration, so a change has to be made in
  // both.
  type.Method("PreCreate", &Manager::PreCreate, {"prefab", {"count", 1}});
  type.Method("DestroyPooled", Overload<Handle>(&Manager::DestroyPooled), {"obj"});
  type.Method("DestroyPooled", Overload<Handle, float>(&Manager::DestroyPooled), {"obj", "delay"});
}

}  // namespace kq
