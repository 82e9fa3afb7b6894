#pragma once

#include <functional>

#include "engine/base/bytes.h"
#include "engine/base/patch.h"

namespace vexa::clr {

/// Replaces resident methods by C#. Each file gets a domain of its own, which goes with its last patch.
class Patches {
 public:
  /// Installs every [Patch] of the file, over any earlier patch of the same method. Throws an Error, and
  /// installs none, when the file was not signed for `publicKey`, holds no patch, or holds one that names no
  /// method or does not fit it. Needs Runtime::Start.
  static void Load(ByteView file, ByteView publicKey);

  /// Brings back the resident bodies of the methods that `which` picks.
  static void Unload(const std::function<bool(const PatchSite&)>& which);
};

}  // namespace vexa::clr
