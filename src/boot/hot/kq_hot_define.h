#pragma once

#include <string>

#include "core/kq.h"

namespace kq {

/// Where the hot assembly is, and whether there is one at all.
class KQHotDefine {
 public:
  static constexpr const char* HotResolutionSubDir = "DependsFiles/HotKscriptProject/";
  static constexpr const char* HotDll_DebugFileExt = ".mdb";
  static constexpr const char* HotBytesName = "KQHotRelease.bytes";
  static constexpr const char* EDITOR_KEY_HOTDLL_TEST_MODE = "EDITOR_KEY_HOTDLL_TEST_MODE";
  static constexpr const char* EDITOR_KEY_HOTDLL_IL_QUICKMODE = "EDITOR_KEY_HOTDLL_QUICKMODE";
  static constexpr const char* CLRGenerateDir = "Assets/HotGenerated";

  /// False when the game is compiled in, which shows in a described class "HotBehaviour".
  static bool IsHot();
  static void SetIsHot(bool isHot);

  /// The assembly that ships with the application, for a request and for a direct read.
  static std::string HotDll_WWWPath_InStreamDir();
  static std::string HotDll_IOPath_InStreamDir_EDITOR();

  // For the editor and its tools.
  static std::string HotResolutionDir();
  static std::string HotProjDir();
  static std::string VexaProjScriptsDir_EDITOR();
  static std::string HotProjScriptsDir_EDITOR();
  /// What the hot project has just built. Throws an Error outside the editor.
  static std::string HotDll_IOPath_InHotProj();
  static std::string CLRTempPath();
  static std::string CLRBackupPath();
  /// The name for the next build.
  static std::string HotDllName();
};

}  // namespace kq
