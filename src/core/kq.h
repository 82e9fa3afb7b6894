#pragma once

#include "engine/base/patch.h"

/// The client. Hot code sees its classes in the global namespace.
namespace kq {
using namespace vexa;
}

/// The first line of every named method of the client; see engine/base/patch.h.
#define KQ_PATCHABLE VEXA_PATCHABLE
#define KQ_PATCHABLE_ROUTINE VEXA_PATCHABLE_ROUTINE

/// Describes a class of the client; needs engine/base/registry/describe.h.
#define KQ_DESCRIBE(T) VEXA_DESCRIBE_IN("", T)
#define KQ_DESCRIBED VEXA_DESCRIBED
