#pragma once

#include <memory>
#include <vector>

#include "engine/base/callback.h"
#include "engine/base/error.h"
#include "engine/base/scope_exit.h"

namespace vexa {

namespace detail {

struct ListenerList {
  virtual ~ListenerList() = default;
  virtual void Drop(const CallbackTarget* target) = 0;
};

}  // namespace detail

/// Keeps one listener on an event for as long as it lives. It may outlive the event.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ListenerList> list, std::shared_ptr<CallbackTarget> target)
      : _list(std::move(list)), _target(std::move(target)) {}
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription other) noexcept {
    _list.swap(other._list);
    _target.swap(other._target);
    return *this;
  }
  ~Subscription() {
    if (const auto list = _list.lock()) list->Drop(_target.get());
  }

  void Cancel() { *this = {}; }

 private:
  std::weak_ptr<detail::ListenerList> _list;
  std::shared_ptr<CallbackTarget> _target;
};

/// A list of listeners of the callback type C, called in the order of adding.
///
/// A listener may add, remove, raise again or destroy the event. One added during a call first hears
/// the next; one removed during a call is not called any more.
template <class C>
class EventOf {
 public:
  using Listener = C;

  EventOf() = default;
  EventOf(const EventOf&) = delete;
  EventOf& operator=(const EventOf&) = delete;
  ~EventOf() { Clear(); }

  /// Listens until removed, or until the listener's owner is destroyed.
  void Add(C listener) {
    if (!listener) return;
    if (!_list) _list = std::make_shared<List>();
    if (_list->listeners.size() == _list->listeners.capacity()) _list->Sweep();
    _list->listeners.push_back(std::move(listener));
  }
  template <class T, class F>
  void Add(T* owner, F function) {
    Add(C(owner, std::move(function)));
  }

  Subscription Subscribe(C listener) {
    Add(listener);
    return {_list, listener.Target()};
  }

  /// Removes the last listener that equals this one.
  void Remove(const C& listener) {
    if (_list) _list->DropLast([&](const C& each) { return each == listener; });
  }

  void Clear() {
    if (!_list) return;
    const std::shared_ptr<List> list = std::move(_list);
    for (C& listener : list->listeners) listener = nullptr;
  }

  bool Empty() const {
    return !_list || std::none_of(_list->listeners.begin(), _list->listeners.end(),
                                  [](const C& each) { return bool(each); });
  }

  /// What a listener throws ends the call and reaches the caller.
  template <class... A>
  void Raise(A&&... arguments) const {
    ForEach([&](const C& listener) { listener(arguments...); });
  }

  /// What a listener throws is logged, and the others are still called.
  template <class... A>
  void RaiseGuarded(A&&... arguments) const {
    ForEach([&](const C& listener) { Guarded([&] { listener(arguments...); }); });
  }

 private:
  struct List final : detail::ListenerList {
    void Drop(const CallbackTarget* target) override {
      DropLast([&](const C& each) { return each.Target().get() == target; });
    }
    template <class F>
    void DropLast(F matches) {
      const auto found = std::find_if(listeners.rbegin(), listeners.rend(), matches);
      if (found != listeners.rend()) std::exchange(*found, nullptr);
    }
    void Sweep() {
      if (depth == 0) std::erase_if(listeners, [](const C& each) { return !each; });
    }

    std::vector<C> listeners;
    int depth = 0;
  };

  template <class F>
  void ForEach(F call) const {
    if (!_list) return;
    const std::shared_ptr<List> list = _list;
    ++list->depth;
    const ScopeExit leave([&] {
      --list->depth;
      list->Sweep();
    });
    for (std::size_t i = 0, count = list->listeners.size(); i < count; ++i) call(list->listeners[i]);
  }

  std::shared_ptr<List> _list;
};

template <class... A>
using Event = EventOf<Action<A...>>;

}  // namespace vexa
