/*
 * Turns a Wire, which names its event and method as text, into a live listener. Component::Connect
 * finds the member that accepts a listener, reads the event's signature from that member's
 * parameter, has Resolve choose the target's method, and hands over a delegate around a WiredCall.
 * When the event fires, the WiredCall looks its target up and calls the method.
 */
#include "engine/scene/wire.h"

#include <fmt/core.h>

#include "engine/base/error.h"
#include "engine/base/registry/registry.h"
#include "engine/scene/component.h"

namespace vexa {
namespace {

// Holds the target by id and looks it up for each call, so this listener is no owner of it. Invoke
// needs a target that still exists, which Expired tells.
class WiredCall final : public ForeignFunction {
 public:
  WiredCall(const Wire& wire, const Method& method, bool forwards)
      : _target(wire.target.Id()), _method(method), _arguments(wire.arguments), _forwards(forwards) {}

  bool Expired() const override { return !_target.Find(); }
  std::string Describe() const override { return _method.FullName(); }

  void Invoke(const Signature& signature, void* const* arguments, void*) override {
    std::vector<Any> passed = _arguments;
    // Forwarding happens only for a wire without arguments of its own, so the two sources never
    // mix.
    for (std::size_t i = 0; _forwards && i < signature.parameters.size(); ++i) {
      passed.push_back(Any::CopyOf(*signature.parameters[i].type, arguments[i]));
    }
    _method.Call(*_target.Find(), passed);
  }

 private:
  ObjectId _target;
  const Method& _method;
  std::vector<Any> _arguments;
  bool _forwards;
};

bool TakesArgumentsOf(const Method& method, const Signature& event) {
  const auto sameType = [](const ParameterType& a, const ParameterType& b) { return a.type == b.type; };
  const std::span<const ParameterType> taken = method.signature->parameters;
  // The types must be identical and equal in number; nothing is converted here.
  return std::equal(taken.begin(), taken.end(), event.parameters.begin(), event.parameters.end(), sameType);
}

std::shared_ptr<WiredCall> Resolve(const Wire& wire, const Signature& event) {
  const Class& target = wire.target->GetClass();
  for (const Method* method : target.FindMethods(wire.method)) {
    // The event's own arguments win: for an event with a float, M(float) is taken before M(). A
    // wire with stored arguments skips this and is matched by those alone.
    if (wire.arguments.empty() && TakesArgumentsOf(*method, event))
      return std::make_shared<WiredCall>(wire, *method, true);
  }
  const Method* method = target.FindMethod(wire.method, wire.arguments);
  if (!method)
    throw ArgumentError(
        fmt::format("{} has no method {} that fits {}", target.name, wire.method, wire.source));
  return std::make_shared<WiredCall>(wire, *method, false);
}

/// The method that takes the listener: an event's `add`, or a property's setter.
const Method& SocketOf(const Class& owner, const std::string& name) {
  if (const EventMember* event = owner.FindEvent(name)) return event->add;
  const Property* property = owner.FindProperty(name);
  // A property qualifies only if it can be set and its type is a delegate.
  if (property && property->setter && property->GetType().kind == TypeKind::Delegate) return property->setter;
  throw ArgumentError(fmt::format("{} has no event {}", owner.name, name));
}

}  // namespace

void Component::Connect(Wire wire) {
  const Method& socket = SocketOf(GetClass(), wire.source);
  const Type& listenerType = *socket.signature->parameters[0].type;
  const Signature& event = *listenerType.delegate->signature;
  // WiredCall::Invoke ignores the place for a result, so only void events will do.
  if (event.result->kind != TypeKind::Void)
    throw ArgumentError(fmt::format("{} wants a result and cannot be wired", wire.source));

  Any listener = Any::DefaultOf(listenerType);
  listenerType.delegate->set(listener.Data(), Resolve(wire, event));
  socket.Call(*this, {&listener, 1});
  // Recorded last, so a wire that failed to resolve or connect leaves no entry.
  _wires.push_back(std::move(wire));
}

}  // namespace vexa
