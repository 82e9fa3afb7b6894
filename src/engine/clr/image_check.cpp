/*
 * Compares only the leading bytes of a file with the signatures accepted for its kind, and throws
 * an ArgumentError when none of them match.
 */
#include "engine/clr/image_check.h"

#include "engine/base/error.h"

namespace vexa::clr {

void CheckAssembly(ByteView file) {
  if (!AsText(file).starts_with("MZ"))
    throw ArgumentError("not a valid assembly: it has no executable header");
}

void CheckSymbols(ByteView file) {
  if (!AsText(file).starts_with("BSJB") && !AsText(file).starts_with("\x14\xA6\x7F\xFD\x23\x26\xE8\x45"))
    throw ArgumentError("not valid debug symbols: neither an .mdb nor a portable .pdb file");
}

}  // namespace vexa::clr
