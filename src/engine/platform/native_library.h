#pragma once

#include <string>

namespace vexa {

/// Finds a function of the shared library "lib<library>.so": the one beside the executable, or else one on
/// the system's search path. Null when either is missing. The library stays loaded, since its threads may
/// outlive every caller.
void* FindNativeFunction(const std::string& library, const std::string& function);

}  // namespace vexa
