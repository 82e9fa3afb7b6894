#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/registry/foreign_object.h"

namespace vexa::clr {

class ManagedClass;
class Realm;

/// An exception of hot code. what() is the class, the message and the stack trace. Where it goes back into
/// its own domain, hot code catches the very exception that was thrown.
class ManagedError : public Error {
 public:
  ManagedError(const std::string& report, std::string message, std::shared_ptr<ForeignObject> exception)
      : Error(report), _message(std::move(message)), _exception(std::move(exception)) {}

  const std::string& Message() const { return _message; }
  const std::shared_ptr<ForeignObject>& Exception() const { return _exception; }

 private:
  std::string _message;
  std::shared_ptr<ForeignObject> _exception;
};

/// Keeps an object of hot code alive, until its domain is disposed.
class ManagedObject final : public ForeignObject {
 public:
  ManagedObject(std::shared_ptr<Realm> realm, std::uint32_t handle, std::int32_t hash);
  ManagedObject(const ManagedObject&) = delete;
  ManagedObject& operator=(const ManagedObject&) = delete;
  ~ManagedObject() override;

  /// Null unless that is what `value` holds.
  static std::shared_ptr<ManagedObject> In(const Any& value);
  static Any AsAny(std::shared_ptr<ManagedObject> object);

  const ManagedClass& GetClass() const;

  bool Expired() const override;
  std::optional<Any> ConvertTo(const Type& type) const override;
  Contents Open() const override;
  std::string ToString() const override;
  bool Equals(const ForeignObject& other) const override;

 private:
  friend class Realm;

  std::shared_ptr<Realm> _realm;
  std::uint32_t _handle;
  std::int32_t _hash;
};

class ManagedMethod {
 public:
  ManagedMethod(const ManagedClass& owner, void* method);

  const std::string& Name() const { return _name; }
  bool IsStatic() const { return _isStatic; }
  std::size_t ParameterCount() const { return _parameterCount; }
  const ManagedClass& ParameterClass(std::size_t index) const;

  /// Calls the method, or its override in the class of `self`. Arguments are not converted: one of another
  /// class than its parameter is an ArgumentError. Nothing stands for null, or for a value type's default.
  /// What hot code throws arrives as a ManagedError.
  Any Invoke(const Any& self, std::span<const Any> arguments = {}) const;

 private:
  const ManagedClass* _owner;
  void* _method;
  std::string _name;
  std::size_t _parameterCount = 0;
  bool _isStatic = false;
  /// Null when it can be called; otherwise why not.
  const char* _obstacle = nullptr;
};

class ManagedClass {
 public:
  ManagedClass(Realm& realm, void* managed);

  const std::string& FullName() const { return _fullName; }
  /// Whether it comes from a loaded assembly, and not from the API or the class library.
  bool IsHot() const { return _isHot; }
  const ManagedClass* Base() const;
  /// Whether `other` is this class, derives from it or implements it.
  bool Accepts(const ManagedClass& other) const;

  /// Those that the class itself declares, public or not, in the order of its file.
  std::span<const ManagedMethod> Methods() const;
  /// The first of that name and count in the class or, failing that, in its hot base classes.
  const ManagedMethod* FindMethod(std::string_view name, std::size_t parameterCount) const;

  /// A new object, made by the constructor without parameters.
  Any Create() const;
  /// The System.Type.
  Any TypeObject() const;

 private:
  friend class ManagedMethod;
  friend class Realm;

  Realm& _realm;
  void* _managed;
  std::string _fullName;
  bool _isHot = false;
  mutable std::optional<const ManagedClass*> _base;
  mutable std::optional<std::vector<ManagedMethod>> _methods;
};

}  // namespace vexa::clr
