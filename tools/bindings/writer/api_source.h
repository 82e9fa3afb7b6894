#pragma once

#include <string>
#include <vector>

namespace vexa::clr {

/// The C# of everything that is described in this program. With the hand-written files of the same layers
/// it compiles to the API assembly.
struct ApiSource {
  static ApiSource Generate();

  std::string text;
  /// What C# cannot express, each with the reason.
  std::vector<std::string> leftOut;
};

}  // namespace vexa::clr
