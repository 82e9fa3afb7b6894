#pragma once

#include "engine/clr/interop/managed_call.h"

/// The native side of the generated API. Every generated member makes the same internal call:
///
///     Native.Call(number, [this], [ref result], ref argument...)
///
/// The number indexes the API's list of call keys, from which the described method is found once.
namespace vexa::clr {

/// What a Vexa.Interop.NativeCallback stands for.
struct NativeCallback {
  Any callback;
  const CallPlan* plan;
};

void RegisterNativeCalls();

/// Calls that this program lacks stay unbound, and throw if they are made. A domain is being visited.
void BindAllNativeCalls();

}  // namespace vexa::clr
