/*
 * Makes a type's mangled name readable, or gives it back unchanged when that fails.
 */
#include "engine/base/callback.h"

#include <cxxabi.h>

#include <cstdlib>

namespace vexa {

std::string Demangle(const std::type_info& type) {
  // The result is allocated with malloc, hence std::free.
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  return name ? name.get() : type.name();
}

}  // namespace vexa
