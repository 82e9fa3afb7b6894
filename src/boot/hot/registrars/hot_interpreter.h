#pragma once

#include <map>
#include <set>

#include "core/kq.h"
#include "engine/clr/domain.h"

namespace kq {

/// Stands for a hot object where the client wants one of its own interfaces.
class HotAdaptorObject {
 public:
  explicit HotAdaptorObject(Any instance) : _instance(std::move(instance)) {}
  virtual ~HotAdaptorObject() = default;

  const Any& ILInstance() const;
  /// The hot class's own text form, or else its name.
  std::string ToString() const;

 private:
  Any _instance;
};

/// Makes adaptor objects for the hot classes that derive from, or implement, certain host types.
class CrossBindingAdaptor {
 public:
  virtual ~CrossBindingAdaptor() = default;

  // By their full names. A hot class needs the base type if there is one, or else one of the others.
  virtual std::string BaseCLRType() const { return {}; }
  virtual std::vector<std::string> BaseCLRTypes() const { return {}; }
  virtual const Class& AdaptorType() const = 0;
  virtual std::shared_ptr<HotAdaptorObject> CreateCLRInstance(const Any& instance) const = 0;

  bool Adapts(const clr::Domain& domain, const clr::ManagedClass& hot) const;
};

/// An interpreted domain with what the registrar sets have told it. A callback or an iterator of hot code
/// reaches the client only if something registered here fits it.
///
/// A shape is written as C# would: "int(string,Vector3)", without namespaces.
class HotInterpreter {
 public:
  explicit HotInterpreter(std::shared_ptr<clr::Domain> domain);

  const std::shared_ptr<clr::Domain>& GetDomain() const { return _domain; }

  void RegisterShape(std::string_view shape);
  /// Lets a delegate of that shape become the callback type of that name.
  void RegisterConvertor(std::string_view callbackType, std::string_view shape);
  void RegisterCrossBindingAdaptor(std::shared_ptr<const CrossBindingAdaptor> adaptor);
  /// Throws an ArgumentError unless the API has a value type of that name.
  void RegisterValueTypeBinder(std::string_view valueType);
  /// Binds every call of the API. Throws an Error when the binder of a vector or the rotation is missing.
  void InitializeBindings();

  /// Throws an Error that names the callback type if it does not fit.
  void Admit(const Type& callbackType) const;
  /// Null when no adaptor takes the object's class. An object keeps its adaptor for as long as anyone does.
  std::shared_ptr<HotAdaptorObject> Adapt(const std::shared_ptr<clr::ManagedObject>& object) const;

 private:
  class Registrations;

  std::shared_ptr<clr::Domain> _domain;
  std::shared_ptr<Registrations> _registrations;
};

}  // namespace kq
