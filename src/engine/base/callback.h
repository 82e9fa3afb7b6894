#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/engine_object.h"

namespace vexa {

/// A text as a template argument.
template <std::size_t N>
struct FixedText {
  constexpr FixedText(const char (&text)[N]) { std::copy_n(text, N, characters); }
  constexpr std::string_view View() const { return {characters, N - 1}; }
  char characters[N];
};

/// The function behind a callback, shared by all its copies.
class CallbackTarget {
 public:
  virtual ~CallbackTarget() = default;

  /// True once the function's owner is gone.
  virtual bool Expired() const { return false; }
  /// Whether both call the same function on the same object.
  virtual bool SameAs(const CallbackTarget& other) const { return this == &other; }
  /// Equal for targets that are the same.
  virtual std::size_t Hash() const { return 0; }
  /// Names the function in a log line.
  virtual std::string Describe() const = 0;
};

/// The name of a C++ type as a person would write it.
std::string Demangle(const std::type_info& type);

namespace detail {

template <class F>
struct FunctionTarget : CallbackTarget {
  explicit FunctionTarget(F f, ObjectId owner = {}) : function(std::move(f)), owner(owner) {}

  bool Expired() const override { return owner.index != 0 && !owner.Find(); }
  std::string Describe() const override { return Demangle(typeid(F)); }
  bool SameAs(const CallbackTarget& other) const override {
    if constexpr (std::is_pointer_v<F> || requires { typename F::Comparable; }) {
      const auto* twin = dynamic_cast<const FunctionTarget*>(&other);
      return twin && twin->function == function && twin->owner == owner;
    }
    return this == &other;
  }
  std::size_t Hash() const override {
    if constexpr (std::is_pointer_v<F>) return std::hash<F>()(function);
    if constexpr (requires { typename F::Comparable; }) return std::hash<const void*>()(function.object);
    return std::hash<const void*>()(this);
  }

  F function;
  ObjectId owner;
};

template <class T, class M>
struct BoundMethod {
  using Comparable = void;

  template <class... A>
  std::invoke_result_t<M, T*, A...> operator()(A&&... arguments) const {
    return (object->*method)(std::forward<A>(arguments)...);
  }
  bool operator==(const BoundMethod&) const = default;

  T* object;
  M method;
};

template <class T>
ObjectId OwnerOf(T* object) {
  if constexpr (std::is_base_of_v<EngineObject, T>) return object->Id();
  return {};
}

// These walk the text by index: under -fsanitize=undefined, g++ 12 cannot search a template argument's
// text with string_view's own functions at compile time.

/// How many names a list such as "err, obj" holds: none when it is empty.
constexpr std::size_t CountNames(std::string_view list) {
  std::size_t commas = 0;
  bool blank = true;
  for (const char c : list) {
    commas += c == ',';
    blank = blank && c == ' ';
  }
  return blank ? 0 : commas + 1;
}

/// The names of such a list, without their spaces. One that is missing, as in "a,,b", throws, so that
/// the list fails to compile.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
  std::array<std::string_view, N> names{};
  std::size_t start = 0;
  for (std::string_view& name : names) {
    std::size_t end = start;
    while (end < list.size() && list[end] != ',') ++end;
    std::size_t first = start;
    std::size_t last = end;
    while (first < last && list[first] == ' ') ++first;
    while (last > first && list[last - 1] == ' ') --last;
    if (first == last) throw "a callback parameter has no name";
    name = list.substr(first, last - first);
    start = end + 1;
  }
  return names;
}

}  // namespace detail

/// What all callback types have in common.
class CallbackBase {
 public:
  /// False when there is no function, or its owner is gone.
  explicit operator bool() const { return _target && !_target->Expired(); }

  bool operator==(const CallbackBase& other) const {
    return _target == other._target || (_target && other._target && _target->SameAs(*other._target));
  }

  std::string Describe() const { return _target ? _target->Describe() : "null"; }
  const std::shared_ptr<CallbackTarget>& Target() const { return _target; }

 protected:
  std::shared_ptr<CallbackTarget> _target;
};

/// A function value that can cross to hot code. `Name` is its delegate type there, such as
/// "Downloader.OnFinished", and `Names` the names of its parameters, such as "error, bytes" (argN where
/// none are given); callback types that differ only in names convert to each other.
///
///     Action<int> a = [](int) {};              // lives as long as any copy
///     Action<int> b{this, [this](int) {}};     // ends when the engine object `this` is destroyed
///     Action<int> c{this, &Door::OnKnock};     // the same, and equal to every such pair
///
/// Calling one that is empty or has ended does nothing and gives a default result. A callback may
/// replace or destroy itself while it runs.
template <FixedText Name, class Signature, FixedText Names = "">
class Callback;

template <FixedText Name, class R, class... A, FixedText Names>
class Callback<Name, R(A...), Names> : public CallbackBase {
  static constexpr std::size_t kNamed = detail::CountNames(Names.View());
  static_assert(kNamed == 0 || kNamed == sizeof...(A), "a callback names each of its parameters or none");

 public:
  using Invoker = R (*)(CallbackTarget&, A...);

  /// Empty when the parameters have no names.
  static constexpr std::array<std::string_view, kNamed> parameterNames =
      detail::SplitNames<kNamed>(Names.View());

  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class F>
  requires(!std::is_base_of_v<CallbackBase, F> && std::is_invocable_r_v<R, F&, A...>) Callback(F function) {
    Hold(std::move(function), {});
  }

  template <class T, class F>
  requires(std::is_base_of_v<EngineObject, T>&& std::is_invocable_r_v<R, F&, A...>)
      Callback(T* owner, F function) {
    Hold(std::move(function), owner->Id());
  }

  /// An object that is no engine object must outlive the callback.
  template <class T, class M>
  requires(std::is_member_function_pointer_v<M>&& std::is_invocable_r_v<R, M, T*, A...>)
      Callback(T* object, M method) {
    Hold(detail::BoundMethod<T, M>{object, method}, detail::OwnerOf(object));
  }

  template <FixedText Other, FixedText OtherNames>
  Callback(const Callback<Other, R(A...), OtherNames>& other) : Callback(other.Target(), other._invoke) {}

  Callback(std::shared_ptr<CallbackTarget> target, Invoker invoke) : _invoke(invoke) {
    _target = std::move(target);
  }

  R operator()(A... arguments) const {
    if (!*this) return R();
    const std::shared_ptr<CallbackTarget> running = _target;
    return _invoke(*running, std::forward<A>(arguments)...);
  }

 private:
  template <FixedText, class, FixedText>
  friend class Callback;

  template <class F>
  void Hold(F function, ObjectId owner) {
    _target.reset(static_cast<CallbackTarget*>(new detail::FunctionTarget<F>(std::move(function), owner)));
    _invoke = [](CallbackTarget& target, A... arguments) -> R {
      return static_cast<R>(
          static_cast<detail::FunctionTarget<F>&>(target).function(std::forward<A>(arguments)...));
    };
  }

  Invoker _invoke = nullptr;
};

/// The callback types without a name of their own: System.Action and System.Func to hot code.
template <class... A>
using Action = Callback<"", void(A...)>;
template <class R, class... A>
using Func = Callback<"", R(A...)>;

}  // namespace vexa
