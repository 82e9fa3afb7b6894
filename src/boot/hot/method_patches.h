#pragma once

#include <string>
#include <string_view>

#include "core/kq.h"

namespace kq {

/// Starts the CLI runtime as this build needs it. Patches may come before the hot assembly, so both call it.
void StartHotRuntime();

/// The client's side of the method-patch runtime. It is not patchable itself, so a bad patch can be undone.
class MethodPatches {
 public:
  /// Throws an Error, and changes nothing, for a file that is missing, is not signed for the setting
  /// `patchPublicKey`, or holds a patch that does not fit.
  static void Load(const std::string& path);

  /// `module` is one of KQUtils::InjectAssemblysArry.
  static void Unload(std::string_view module);

  /// The module of the methods in a source file.
  static std::string_view ModuleOf(std::string_view sourceFile);
};

}  // namespace kq
