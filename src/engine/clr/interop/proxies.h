#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/clr/interop/mono.h"

namespace vexa::clr {

/// What keeps the address of a plain object good. With nothing set, the object lives for ever.
struct Lifeline {
  bool Holds() const { return (owner.index == 0 || owner.Find()) && !(loan && loan->expired()); }

  /// The object, or one that it is part of.
  std::shared_ptr<void> keeper;
  /// The engine object that it is part of.
  ObjectId owner;
  /// Expires when the call returns that the object was lent to.
  std::optional<std::weak_ptr<void>> loan;
};

/// The C# objects that stand for native ones in one domain.
///
/// A proxy has no finaliser, which would run on another thread. The table watches it through a weak handle
/// instead, and lets go of the native object on the main thread, some time after the proxy has gone.
///
/// What a proxy stands for belongs to the main thread, and so does the table: on another thread its members
/// throw an Error.
class Proxies {
 public:
  static void RequireMainThread();

  struct Plain {
    Instance instance;
    Lifeline lifeline;
    std::uint32_t watch = 0;
  };

  /// The same proxy for as long as hot code holds it. `shell` is for a constructor: it becomes the proxy.
  MonoObject* For(EngineObject& object, MonoObject* shell = nullptr);
  MonoObject* For(Instance instance, Lifeline lifeline, MonoObject* shell = nullptr);

  bool Knows(const EngineObject& object) const { return _engine.contains(object.Id()); }

  static ObjectId EngineObjectOf(MonoObject* proxy);
  /// Throws a MissingObjectError when the object is no longer there.
  Plain& PlainOf(MonoObject* proxy);

  /// The copy of a stored table, which is made once and kept for as long as the table is.
  MonoObject* FindCopy(const std::shared_ptr<void>& table, MonoClass* managed) const;
  void KeepCopy(const std::shared_ptr<void>& table, MonoObject* copy);

  void Sweep();
  /// The part of Sweep that runs no other code, and so is safe in the middle of a call.
  void SweepEngineObjects();
  /// For when the domain is gone, and its handles with it.
  void Forget();

 private:
  struct Engine {
    Ref<EngineObject> use;
    const Class* type = nullptr;
    std::uint32_t watch = 0;
  };
  struct Copy {
    std::weak_ptr<void> table;
    std::uint32_t handle = 0;
  };
  using Address = std::pair<void*, const Class*>;

  MonoObject* FindKnown(Address address, const Lifeline& lifeline);

  std::unordered_map<ObjectId, Engine> _engine;
  std::unordered_map<std::uint64_t, Plain> _plain;
  std::map<Address, std::uint64_t> _known;
  std::unordered_map<void*, Copy> _copies;
  std::uint64_t _lastSerial = 0;
};

}  // namespace vexa::clr
