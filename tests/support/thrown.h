#pragma once

#include <string>

#include "engine/base/error.h"

namespace vexa {

/// The text of the Error that `work` throws.
template <class F>
std::string Thrown(F work) {
  try {
    work();
  } catch (const Error& error) {
    return error.what();
  }
  return "nothing was thrown";
}

}  // namespace vexa
