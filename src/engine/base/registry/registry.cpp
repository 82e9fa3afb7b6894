/*
 * Turns the descriptions that static objects enlist before main() into an index of classes, and
 * looks up and calls their members by name. The first lookup builds the index: it creates a Class
 * for each description, runs the descriptions to fill them, then sorts them and maps them by name
 * and native type. A call converts its arguments to the parameters' types, hands the thunk
 * pointers to them, and moves in-place parameters back to the caller. Pointers between classes and
 * members stay valid because both live in deques, which do not move elements when they grow at the
 * end.
 */
#include "engine/base/registry/registry.h"

#include <fmt/core.h>

#include <typeindex>
#include <unordered_map>

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace vexa {
namespace {

// Initialized at compile time, so it is already null when Description constructors of other
// translation units run, in whatever order that happens.
constinit const Description* firstDescription = nullptr;

struct Index {
  Index() {
    // Every class exists before any is described, so descriptions may name each other in any order.
    for (const Description* each = firstDescription; each; each = each->next) {
      // Trips when one class is described twice, since both descriptions share the slot.
      VEXA_ASSERT(*each->slot == nullptr);
      Class& described = storage.emplace_back();
      described.name = text::ReplaceAll(each->name, "::", ".");
      described.space = each->space;
      *each->slot = &described;
    }
    // Base() copies the pointer out of the base's slot at this point, so the slots must all be
    // filled by now.
    for (const Description* each = firstDescription; each; each = each->next) each->describe(**each->slot);

    // The maps are built only after the descriptions ran, since those set `native` and may replace
    // the name and the namespace.
    for (const Class& described : storage) {
      sorted.push_back(&described);
      byNative[*described.native] = &described;
      const auto [entry, isFirst] = byName.emplace(described.name, &described);
      // A short name shared by several classes finds none of them: with A.Door and B.Door, "Door"
      // maps to null and only the full names work.
      if (!isFirst) entry->second = nullptr;
    }
    // Runs second so that a full name wins over an equal short name, or over the null left by an
    // ambiguous one.
    for (const Class& described : storage) byName[described.FullName()] = &described;
    std::sort(sorted.begin(), sorted.end(), [](const Class* a, const Class* b) {
      return std::tie(a->space, a->name) < std::tie(b->space, b->name);
    });
  }

  std::deque<Class> storage;
  std::vector<const Class*> sorted;
  std::unordered_map<std::string, const Class*> byName;
  std::unordered_map<std::type_index, const Class*> byNative;
};

// Searches the class itself before its bases, so a member hides one of the same name further up.
template <class M>
const M* FindMember(const Class* in, std::deque<M> Class::*members, std::string_view name) {
  for (; in; in = in->base) {
    for (const M& member : in->*members) {
      if (member.name == name) return &member;
    }
  }
  return nullptr;
}

/// One value of the right type for each parameter, or none when the arguments do not fit.
std::optional<std::vector<Any>> Fit(const Method& method, std::span<const Any> arguments) {
  const std::span<const ParameterType> wanted = method.signature->parameters;
  if (arguments.size() > wanted.size()) return std::nullopt;
  std::vector<Any> fitted;
  fitted.reserve(wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const bool given = i < arguments.size();
    // An omitted argument needs a declared default. Given Open(by, seconds = 0.5f), one argument
    // fits and `seconds` is made from the fallback, while none fails at `by`. A method described
    // without parameters needs every argument.
    if (!given && (method.parameters.empty() || !method.parameters[i].optional)) return std::nullopt;
    std::optional<Any> value =
        (given ? arguments[i] : method.parameters[i].fallback).ConvertTo(*wanted[i].type);
    if (!value) return std::nullopt;
    fitted.push_back(std::move(*value));
  }
  return fitted;
}

/// An Any that holds an Any is just that Any.
Any Flatten(Any value) {
  Any* inner = value.GetIf<Any>();
  return std::move(inner ? *inner : value);
}

// An empty binding gives a method without signature or thunk; a property without a setter keeps
// one of these.
Method MethodOf(const Class& owner, std::string_view name, const detail::Binding& binding) {
  Method method;
  method.name = name;
  method.owner = &owner;
  method.isStatic = binding.isStatic;
  method.signature = binding.signature;
  method.thunk = binding.thunk;
  std::memcpy(method.target, binding.target, sizeof(method.target));
  return method;
}

template <class M>
M& NewMember(std::deque<M>& members, const Class& owner, std::string_view name, bool isStatic) {
  M& member = members.emplace_back();
  member.name = name;
  member.owner = &owner;
  member.isStatic = isStatic;
  return member;
}

}  // namespace

// Puts itself at the head of the list, so the list runs in reverse order of construction.
Description::Description(const char* space, const char* name, Class** slot, void (*describe)(Class&))
    : space(space), name(name), slot(slot), describe(describe), next(std::exchange(firstDescription, this)) {}

Method& detail::UntypedBuilder::AddMethod(std::deque<Method>& to, std::string_view name,
                                          const Binding& binding,
                                          std::initializer_list<Parameter> parameters) {
  Method& method = to.emplace_back(MethodOf(_class, name, binding));
  method.parameters = parameters;
  if (parameters.size() != 0 && parameters.size() != binding.signature->parameters.size()) {
    BrokenContract("a description names all parameters or none", method.FullName().c_str(), 0);
  }
  return method;
}

Property& detail::UntypedBuilder::AddProperty(std::string_view name, const Binding& getter,
                                              const Binding& setter, bool isField) {
  Property& property = NewMember(_class.properties, _class, name, getter.isStatic);
  property.getter = MethodOf(_class, name, getter);
  property.setter = MethodOf(_class, name, setter);
  property.isField = isField;
  // A const data member yields an empty setter binding, so it can be a Property but not a Field.
  if (isField && (!property.setter || property.isStatic)) {
    BrokenContract("a field is writable and not static", property.getter.FullName().c_str(), 0);
  }
  return property;
}

EventMember& detail::UntypedBuilder::AddEvent(std::string_view name, const Binding& add,
                                              const Binding& remove) {
  EventMember& event = NewMember(_class.events, _class, name, add.isStatic);
  event.add = MethodOf(_class, name, add);
  event.remove = MethodOf(_class, name, remove);
  return event;
}

Any Method::Call(Instance self, std::span<Any> arguments) const {
  // The thunk casts this pointer straight to the owner's type, so it must point at that part of
  // the object, not at the start of a derived one.
  void* object = isStatic ? nullptr : self.As(*owner);
  if (!isStatic && !object)
    throw ArgumentError(fmt::format("{} needs a {} to work on", FullName(), owner->name));
  std::optional<std::vector<Any>> fitted = Fit(*this, arguments);
  if (!fitted) throw ArgumentError(fmt::format("the arguments do not fit {}", FullName()));

  std::vector<void*> pointers;
  // A small value lies inside its Any, so `fitted` must neither grow nor move between here and the
  // end of the call.
  for (Any& argument : *fitted) pointers.push_back(argument.Data());
  Any result = Any::Build(*signature->result, [&](void* room) { Invoke(object, pointers.data(), room); });
  // Fit has ensured that there are no more arguments than parameters. What the method writes to an
  // omitted parameter is dropped, and when it throws, the caller's arguments stay as they were. An
  // argument written back has the parameter's type, which may differ from the one passed in.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (signature->parameters[i].inPlace) arguments[i] = Flatten(std::move((*fitted)[i]));
  }
  return Flatten(std::move(result));
}

// Performs the whole conversion and discards it, so a Call afterwards converts again.
bool Method::Accepts(std::span<const Any> arguments) const {
  return Fit(*this, arguments).has_value();
}

std::string Method::FullName() const {
  return fmt::format("{}.{}", owner->FullName(), name);
}

void Property::Set(Instance self, Any value) const {
  if (!setter) throw Error(fmt::format("{} is read-only", getter.FullName()));
  setter.Call(self, {&value, 1});
}

bool Class::IsA(const Class& other) const {
  return this == &other || (base && base->IsA(other));
}

const Property* Class::FindProperty(std::string_view wanted) const {
  return FindMember(this, &Class::properties, wanted);
}

const EventMember* Class::FindEvent(std::string_view wanted) const {
  return FindMember(this, &Class::events, wanted);
}

// Lists the nearest class's methods first, and includes those of a base even where a derived class
// has the same name.
std::vector<const Method*> Class::FindMethods(std::string_view wanted) const {
  std::vector<const Method*> found;
  for (const Class* at = this; at; at = at->base) {
    for (const Method& method : at->methods) {
      if (method.name == wanted) found.push_back(&method);
    }
  }
  return found;
}

// Takes the first fit in order of description, not the closest one, and asks the base only when no
// method here fits. The order of overloads in a description therefore matters.
const Method* Class::FindMethod(std::string_view wanted, std::span<const Any> arguments) const {
  for (const Method& method : methods) {
    if (method.name == wanted && method.Accepts(arguments)) return &method;
  }
  return base ? base->FindMethod(wanted, arguments) : nullptr;
}

// Fields of the base come first: a base with x and a derived class with y give x, y.
std::vector<const Property*> Class::Fields() const {
  std::vector<const Property*> fields = base ? base->Fields() : std::vector<const Property*>();
  for (const Property& property : properties) {
    if (property.isField) fields.push_back(&property);
  }
  return fields;
}

std::span<const Class* const> Registry::Classes() {
  return Immortal<Index>().sorted;
}

// Null means either an unknown name or an ambiguous short one.
const Class* Registry::Find(std::string_view name) {
  const auto& byName = Immortal<Index>().byName;
  const auto found = byName.find(std::string(name));
  return found == byName.end() ? nullptr : found->second;
}

const Class* Registry::Find(const std::type_info& native) {
  const auto& byNative = Immortal<Index>().byNative;
  const auto found = byNative.find(native);
  return found == byNative.end() ? nullptr : found->second;
}

const Class& Registry::Require(const std::type_info& native) {
  const Class* described = Find(native);
  if (!described) throw Error(fmt::format("{} is not described to the type registry", Demangle(native)));
  return *described;
}

const Class& Registry::ClassOf(const EngineObject& object) {
  if (const Class* exact = Find(typeid(object))) return *exact;
  const Class* nearest = &vexa::ClassOf<EngineObject>();
  for (const Class* each : Classes()) {
    // IsA comes first because it leaves only classes derived from `nearest`, and plain classes
    // have no fromEngine. One pass is enough in any order: a base met after its derived class
    // fails IsA and is skipped.
    if (each->IsA(*nearest) && each->fromEngine(const_cast<EngineObject*>(&object))) nearest = each;
  }
  return *nearest;
}

// Where enumerators share a number, the first described gives the name. A number without one
// becomes its digits, such as "7", which EnumNumber does not read back.
std::string EnumName(const Class& enumeration, std::int64_t number) {
  for (const Class::Enumerator& each : enumeration.enumerators) {
    if (each.number == number) return std::string(each.name);
  }
  return std::to_string(number);
}

std::optional<std::int64_t> EnumNumber(const Class& enumeration, std::string_view name) {
  for (const Class::Enumerator& each : enumeration.enumerators) {
    if (each.name == name) return each.number;
  }
  return std::nullopt;
}

}  // namespace vexa
