#pragma once

namespace vexa {

/// Whether this is the thread that started the process, which owns every engine object.
bool OnMainThread();

}  // namespace vexa
