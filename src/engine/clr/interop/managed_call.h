#pragma once

#include <vector>

#include "engine/clr/interop/codec.h"

namespace vexa::clr {

/// How the values of one signature cross, in either direction.
struct CallPlan {
  struct Passage {
    enum Mode {
      In,      ///< a copy
      Ref,     ///< a copy, which is copied back into the caller's variable
      Out,     ///< the same, starting from a default
      Refill,  ///< a copy, whose items then replace those of the caller's collection
      Share,   ///< a plain object itself
    };

    static Passage Of(const ParameterType& parameter);

    /// Null when C# is given null for something that it cannot express.
    const Codec* codec = nullptr;
    Mode mode = In;
  };

  CallPlan() = default;
  explicit CallPlan(const Signature& signature);

  /// Null for void.
  const Codec* result = nullptr;
  std::vector<Passage> parameters;
};

/// Calls a C# method whose parameters are those of the plan. The domain is being visited.
void CallManaged(Realm& realm, MonoMethod* method, MonoObject* self, const CallPlan& plan,
                 void* const* arguments, void* result);

}  // namespace vexa::clr
