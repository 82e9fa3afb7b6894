#pragma once

#include "engine/clr/api_names.h"

namespace vexa::clr {

struct Literal {
  std::string text;
  /// Whether C# takes it as the default of a parameter.
  bool isConstant = true;
};

/// The C# expression for a value. Throws an Inexpressible where there is none.
Literal LiteralOf(const Type& type, const void* value);

std::string Quoted(std::string_view text);

}  // namespace vexa::clr
