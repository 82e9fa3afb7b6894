#pragma once

#include <string>

#include "core/settings/build_settings.h"

namespace kq {

/// Where the client runs, as the build settings tell it.
class KQUtilPlatform {
 public:
  KQUtilPlatform() = delete;

  static bool IsEditor();
  static KQOSPlatform OSPlatform();
  static bool IsVKCOMP();
  static bool IsOpenTestButton();
  static bool IsPC();
  static bool IsMobile();
  static bool IsWeb();

  /// The tag of this build's entries among the hot-fix files, such as "ANDROID_VKCOMP".
  static std::string GetCurHotFixPlatformStr();

  /// In the editor, forgets the assets that nobody uses, so that their files are read anew.
  static void EditorRefreshAssetDatabase();
  /// In the editor, stores a preference.
  static void EditorSetCookie(const std::string& key, const std::string& value);
};

}  // namespace kq
