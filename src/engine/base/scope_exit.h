#pragma once

#include <utility>

namespace vexa {

/// Runs a function when the scope is left, by return or by exception.
template <class F>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(F action) : _action(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { _action(); }

 private:
  F _action;
};

}  // namespace vexa
