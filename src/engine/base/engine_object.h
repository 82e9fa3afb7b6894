#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

/// Inside a class, lets its description (see registry/describe.h) name private members.
#define VEXA_DESCRIBED(T) friend void Describe(::vexa::ClassBuilder<T>&)

namespace vexa {

class Class;
template <class T>
class ClassBuilder;
class EngineObject;

/// Names one engine object for the life of the process, without counting as a use of it.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  /// Null once the object has been destroyed.
  EngineObject* Find() const;
  std::uint64_t Bits() const { return std::uint64_t{generation} << 32 | index; }
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 sees a 0 here
  auto operator<=>(const ObjectId&) const = default;
};

namespace detail {

struct ObjectSlot {
  EngineObject* object = nullptr;
  std::uint32_t generation = 0;
  std::uint32_t holders = 0;
};

/// Slot 0 never holds an object, so an empty handle needs no test of its own.
extern constinit ObjectSlot* objectSlots;

[[noreturn]] void ThrowMissingObject();

}  // namespace detail

inline EngineObject* ObjectId::Find() const {
  const detail::ObjectSlot& slot = detail::objectSlots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

/// What the engine owns and everyone else reaches through a Ref: scene objects, components and assets.
///
/// Destroying an object makes every Ref to it read as missing at once, but its memory stays until the
/// frame ends. So `this`, a reference or a plain pointer is good for the rest of the frame, whatever a
/// callback destroys, and must not be kept longer. Main thread only.
class EngineObject {
 public:
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject();

  ObjectId Id() const { return _id; }
  virtual const std::string& Name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }

  /// The most derived class of this object that is described to the registry.
  const Class& GetClass() const;

  /// True from the moment destruction begins; Refs still resolve while its hooks run.
  bool IsDying() const { return _dying; }
  bool IsDestroyed() const { return _id.Find() != this; }

  /// How many Refs name this object.
  std::uint32_t HolderCount() const { return IsDestroyed() ? 0 : detail::objectSlots[_id.index].holders; }

 protected:
  EngineObject();

  /// Lets go of whatever must not outlast the object by even a frame. Runs once and must not throw.
  virtual void Teardown() {}

  /// False for an object that may only go together with its owner.
  virtual bool MayBeDestroyed() const { return true; }

  /// Makes every Ref to `other` name this object instead, and discards `other` without a teardown.
  /// This object must be of a class derived from that of `other`.
  void Supersede(EngineObject& other);

 private:
  friend class Objects;

  ObjectId _id;
  bool _dying = false;
  mutable const Class* _class = nullptr;
  std::string _name;
};

/// A handle to an engine object. It is false when it was never set or the object has been destroyed,
/// and using it then throws a MissingObjectError. It never keeps its object from being destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <std::derived_from<T> U>
  Ref(U* object) : Ref(object ? object->Id() : ObjectId()) {}
  template <std::derived_from<T> U>
  Ref(U& object) : Ref(object.Id()) {}
  template <class U>
  requires(!std::same_as<U, T> && std::derived_from<U, T>) Ref(const Ref<U>& other) : Ref(other.Id()) {}
  /// The id must be that of a T.
  explicit Ref(ObjectId id) : _id(id) {
    if (_id.Find()) ++detail::objectSlots[_id.index].holders;
  }

  Ref(const Ref& other) : Ref(other._id) {}
  Ref(Ref&& other) noexcept : _id(std::exchange(other._id, {})) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(_id, other._id);
    return *this;
  }
  ~Ref() {
    // An empty handle leaves the table alone, so one may be dropped on any thread.
    if (_id.index != 0 && _id.Find()) --detail::objectSlots[_id.index].holders;
  }

  explicit operator bool() const { return _id.Find() != nullptr; }
  T* Get() const { return static_cast<T*>(_id.Find()); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    T* object = Get();
    if (!object) detail::ThrowMissingObject();
    return object;
  }

  /// Missing when the object is not a U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(_id.Find());
  }

  ObjectId Id() const { return _id; }

  /// Identity, which destruction does not change, so a Ref can be a key.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return _id == other.Id();
  }
  bool operator==(const EngineObject* object) const { return _id.Find() == object; }
  bool operator<(const Ref& other) const { return _id < other._id; }

 private:
  ObjectId _id;
};

template <std::derived_from<EngineObject> T>
Ref(T*) -> Ref<T>;
template <std::derived_from<EngineObject> T>
Ref(T&) -> Ref<T>;

/// Creates an asset or another free-standing object. Scene objects and components have their own ways.
template <std::derived_from<EngineObject> T, class... A>
Ref<T> Make(A&&... arguments) {
  return new T(std::forward<A>(arguments)...);
}

/// Destroys the object later in this frame, before anything is drawn. A missing object is ignored.
void Destroy(const Ref<EngineObject>& object);

/// Destroys the object before returning. A missing or dying object is ignored.
void DestroyNow(const Ref<EngineObject>& object);

/// The table of all engine objects.
class Objects {
 public:
  /// Visits the living objects. The visitor may create and destroy.
  static void ForEach(const std::function<void(EngineObject&)>& visit);

  /// Carries out every Destroy so far, and those that their hooks ask for.
  static void DestroyDoomed();

  /// Frees the memory of destroyed objects. No member function of theirs may be on the stack.
  static void FreeDestroyed();

  /// For a thread other than the main one, which may then find an object with ObjectId::Find and call on it
  /// while it holds the lock: the object may be destroyed meanwhile, but stays in memory. The main thread
  /// waits for the lock to create or destroy an object, so hold it briefly and never wait for the main
  /// thread meanwhile.
  static std::unique_lock<std::mutex> LockForAnotherThread();

 private:
  friend class EngineObject;
  friend void DestroyNow(const Ref<EngineObject>&);

  static void Retire(EngineObject& object);
  static void Dispose(EngineObject& object);
};

}  // namespace vexa

template <>
struct std::hash<vexa::ObjectId> {
  std::size_t operator()(vexa::ObjectId id) const noexcept { return id.Bits(); }
};

template <class T>
struct std::hash<vexa::Ref<T>> {
  std::size_t operator()(const vexa::Ref<T>& ref) const noexcept { return ref.Id().Bits(); }
};
