#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/clr/enumerator.h"
#include "engine/clr/reflection.h"

namespace vexa::clr {

/// Lets the host of a domain decide how hot code may cross into native code.
class DomainPolicy {
 public:
  virtual ~DomainPolicy() = default;

  /// Hot code hands over a delegate where this callback type is wanted. Throw to refuse it. This may come
  /// from another thread, for an operation that runs on any thread, but never while another call of it runs.
  virtual void AdmitCallback(const Type& callbackType) = 0;
  /// Hot code hands over an enumerator where a routine is wanted. Throw to refuse it.
  virtual std::shared_ptr<Enumerator> AdaptEnumerator(const std::shared_ptr<ManagedObject>& enumerator) = 0;
};

/// Loaded hot code, with static variables of its own. Needs Runtime::Start.
///
/// Classes and methods are good for as long as the Domain object. Using them once it has been disposed
/// throws an Error.
class Domain {
 public:
  explicit Domain(const std::string& name);
  Domain(const Domain&) = delete;
  Domain& operator=(const Domain&) = delete;
  ~Domain();

  /// Throws an Error for bytes that are no assembly, for symbols that are none, and for an assembly whose
  /// classes need something that the API lacks.
  void Load(ByteView assembly, ByteView symbols = {});

  /// From now on nothing of the domain is called: its callbacks read as empty and its routines and tweens
  /// end. Hot code may be running; it is then unloaded when the next frame begins.
  void Dispose();
  bool IsDisposed() const;

  /// Without a policy everything crosses.
  void SetPolicy(std::shared_ptr<DomainPolicy> policy);

  /// Binds every call of the API now; otherwise each is looked up by name when it is first made.
  void BindApi();

  /// The classes of the loaded assemblies, in the order of their files.
  std::span<const ManagedClass* const> Classes() const;
  /// One of those, by its full name: "Space.Outer+Inner". Null when there is none.
  const ManagedClass* FindClass(std::string_view fullName) const;
  /// A class of the API or of the core library.
  const ManagedClass* FindHostClass(std::string_view fullName) const;

  /// What hot code sees a native type as.
  const ManagedClass& ClassFor(const Type& type) const;
  /// The class that a value has for hot code. Null for nothing.
  const ManagedClass* ClassOf(const Any& value) const;
  /// The class that a System.Type or a `const Class*` stands for. Null for any other value.
  const ManagedClass* ClassNamedBy(const Any& type) const;

  /// Calls the static method of that name that takes as many arguments. Throws an Error when there is none.
  Any Call(std::string_view className, std::string_view method, std::span<const Any> arguments = {}) const;

 private:
  friend class PatchAssembly;

  std::shared_ptr<Realm> _realm;
};

}  // namespace vexa::clr
