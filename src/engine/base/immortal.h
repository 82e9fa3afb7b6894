#pragma once

namespace vexa {

/// The process's one T, made on first use and never destroyed, so that no order of exit can catch it out.
template <class T>
T& Immortal() {
  static T* const instance = new T();
  return *instance;
}

}  // namespace vexa
