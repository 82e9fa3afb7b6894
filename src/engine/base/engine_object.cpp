/*
 * Keeps engine objects in a table of slots and destroys them in two steps. Constructing an object
 * occupies a slot and yields its id; Dispose runs the teardown, then Retire vacates the slot, so
 * handles read as missing while the memory waits in a list. Destroy only queues an id:
 * DestroyDoomed has to run to carry it out, and FreeDestroyed after that to release the memory.
 */
#include "engine/base/engine_object.h"

#include <vector>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/registry/registry.h"

namespace vexa {
namespace {

constinit detail::ObjectSlot emptySlot;

struct Table {
  /// Held by the main thread where it changes which object a slot holds, or moves the slots.
  std::mutex lock;
  std::vector<detail::ObjectSlot> slots{1};
  std::vector<std::uint32_t> vacant;
  std::vector<ObjectId> doomed;
  std::vector<EngineObject*> destroyed;
};

ObjectId Occupy(EngineObject* object) {
  Table& table = Immortal<Table>();
  const std::lock_guard hold(table.lock);
  if (table.vacant.empty()) {
    table.vacant.push_back(static_cast<std::uint32_t>(table.slots.size()));
    table.slots.emplace_back();
    // Growing may move the slots, so the pointer that ObjectId::Find reads is renewed under the
    // lock.
    detail::objectSlots = table.slots.data();
  }
  const std::uint32_t index = table.vacant.back();
  table.vacant.pop_back();
  table.slots[index].object = object;
  return {index, table.slots[index].generation};
}

void Vacate(ObjectId id) {
  Table& table = Immortal<Table>();
  const std::lock_guard hold(table.lock);
  // The new generation strands old ids: after {1, 0} is vacated, the next object there is {1, 1},
  // and Refs to {1, 0} find null.
  table.slots[id.index] = {.generation = id.generation + 1};
  table.vacant.push_back(id.index);
}

}  // namespace

constinit detail::ObjectSlot* detail::objectSlots = &emptySlot;

void detail::ThrowMissingObject() {
  throw MissingObjectError("the engine object is missing: it was never set or has been destroyed");
}

EngineObject::EngineObject() : _id(Occupy(this)) {}

EngineObject::~EngineObject() {
  // Still in the table only when a derived constructor threw.
  if (!IsDestroyed()) Vacate(_id);
}

const Class& EngineObject::GetClass() const {
  if (!_class) _class = &Registry::ClassOf(*this);
  return *_class;
}

void EngineObject::Supersede(EngineObject& other) {
  {
    const std::lock_guard hold(Immortal<Table>().lock);
    // With this at {5, 0} and other at {3, 2}, this becomes {3, 2} and takes over its holder
    // count; Retire then vacates slot 5, so Refs to {5, 0} go missing.
    std::swap(_id, other._id);
    detail::objectSlots[_id.index].object = this;
  }
  other._dying = true;
  Objects::Retire(other);
}

void Destroy(const Ref<EngineObject>& object) {
  if (object) Immortal<Table>().doomed.push_back(object.Id());
}

void DestroyNow(const Ref<EngineObject>& object) {
  if (object) Objects::Dispose(*object);
}

void Objects::Dispose(EngineObject& object) {
  if (object._dying) return;
  if (!object.MayBeDestroyed()) {
    return Log::Error("the {} of \"{}\" cannot be destroyed by itself", object.GetClass().name,
                      object.Name());
  }
  // Set before the teardown, so a hook that destroys this object again returns at once.
  object._dying = true;
  object.Teardown();
  Retire(object);
}

void Objects::Retire(EngineObject& object) {
  Vacate(object._id);
  Immortal<Table>().destroyed.push_back(&object);
}

std::unique_lock<std::mutex> Objects::LockForAnotherThread() {
  return std::unique_lock(Immortal<Table>().lock);
}

void Objects::ForEach(const std::function<void(EngineObject&)>& visit) {
  const Table& table = Immortal<Table>();
  for (std::size_t i = 1; i < table.slots.size(); ++i) {
    if (EngineObject* object = table.slots[i].object) visit(*object);
  }
}

void Objects::DestroyDoomed() {
  std::vector<ObjectId>& doomed = Immortal<Table>().doomed;
  // Indexed because a teardown may queue more ids and move the vector; an id whose object is
  // already gone finds null and is skipped.
  for (std::size_t i = 0; i < doomed.size(); ++i) DestroyNow(doomed[i].Find());
  doomed.clear();
}

void Objects::FreeDestroyed() {
  std::vector<EngineObject*>& destroyed = Immortal<Table>().destroyed;
  for (std::size_t i = 0; i < destroyed.size(); ++i) delete destroyed[i];
  destroyed.clear();
}

}  // namespace vexa
