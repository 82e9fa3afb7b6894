#pragma once

#include "engine/base/bytes.h"

/// A patch file is the eight bytes "VXPATCH1", an assembly, and the Ed25519 signature of both.
namespace vexa::clr {

/// Each key is 32 bytes.
struct PatchKeys {
  static PatchKeys Generate();

  Bytes privateKey;
  Bytes publicKey;
};

Bytes SignPatch(ByteView assembly, ByteView privateKey);

/// The assembly in the file. Throws an Error unless the file is a patch that was signed for this key.
ByteView OpenPatch(ByteView file, ByteView publicKey);

}  // namespace vexa::clr
