#pragma once

#include "engine/clr/image/metadata.h"

namespace vexa::clr::image {

/// Every signature parses, and names only types that are there.
void CheckSignatures(const Metadata& metadata);

/// The instructions decode, and their tokens, branches and handlers stay in range. `bytes` begins with the
/// body.
void CheckMethodBody(const Metadata& metadata, ByteView bytes);

}  // namespace vexa::clr::image
