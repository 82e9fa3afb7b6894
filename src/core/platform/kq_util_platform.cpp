#include "core/platform/kq_util_platform.h"

#include "engine/assets/asset.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/preferences.h"

namespace kq {

bool KQUtilPlatform::IsEditor() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isEditor;
}

KQOSPlatform KQUtilPlatform::OSPlatform() {
  KQ_PATCHABLE(KQOSPlatform);
  return BuildSettings::Current().osPlatform;
}

bool KQUtilPlatform::IsVKCOMP() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isVKCOMP;
}

bool KQUtilPlatform::IsOpenTestButton() {
  KQ_PATCHABLE(bool);
  return BuildSettings::Current().isOpenTestButton;
}

bool KQUtilPlatform::IsPC() {
  KQ_PATCHABLE(bool);
  const KQOSPlatform platform = OSPlatform();
  return platform == KQOSPlatform::WIN || platform == KQOSPlatform::LINUX ||
         platform == KQOSPlatform::MACOS || platform == KQOSPlatform::STEAM;
}

bool KQUtilPlatform::IsMobile() {
  KQ_PATCHABLE(bool);
  return OSPlatform() == KQOSPlatform::ANDROID || OSPlatform() == KQOSPlatform::IOS;
}

bool KQUtilPlatform::IsWeb() {
  KQ_PATCHABLE(bool);
  return OSPlatform() == KQOSPlatform::WEB;
}

std::string KQUtilPlatform::GetCurHotFixPlatformStr() {
  KQ_PATCHABLE(std::string);
  const std::string backEnd = IsVKCOMP() ? "VKCOMP" : "VKJIT";
  switch (OSPlatform()) {
    case KQOSPlatform::ANDROID:
      return "ANDROID_" + backEnd;
    case KQOSPlatform::IOS:
      return "IOS_VKCOMP";
    case KQOSPlatform::WSA:
      return "UWP_VKCOMP";
    case KQOSPlatform::WIN:
      return "WIN_VKCOMP";
    case KQOSPlatform::MACOS:
      return "MACOS_" + backEnd;
    default:
      return "UNKOWN";
  }
}

void KQUtilPlatform::EditorRefreshAssetDatabase() {
  KQ_PATCHABLE(void);
  if (IsEditor()) UnloadUnusedAssets();
}

void KQUtilPlatform::EditorSetCookie(const std::string& key, const std::string& value) {
  KQ_PATCHABLE(void, key, value);
  if (!IsEditor()) return;
  Preferences::SetString(key, value);
  Preferences::Save();
}

KQ_DESCRIBE(KQUtilPlatform) {
  type.Property("IsEditor", &KQUtilPlatform::IsEditor);
  type.Property("OSPlatform", &KQUtilPlatform::OSPlatform);
  type.Property("IsVKCOMP", &KQUtilPlatform::IsVKCOMP);
  type.Property("IsOpenTestButton", &KQUtilPlatform::IsOpenTestButton);
  type.Property("IsPC", &KQUtilPlatform::IsPC);
  type.Property("IsMobile", &KQUtilPlatform::IsMobile);
  type.Property("IsWeb", &KQUtilPlatform::IsWeb);
  type.Method("GetCurHotFixPlatformStr", &KQUtilPlatform::GetCurHotFixPlatformStr);
  type.Method("EditorRefreshAssetDatabase", &KQUtilPlatform::EditorRefreshAssetDatabase);
  type.Method("EditorSetCookie", &KQUtilPlatform::EditorSetCookie, {"key", "value"});
}

}  // namespace kq
