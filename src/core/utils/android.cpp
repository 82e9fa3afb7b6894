#include <climits>

#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/platform/android_bridge.h"

namespace kq {

std::shared_ptr<AndroidObject> KQUtils::_GetCurrentAndroidJavaObject() {
  KQ_PATCHABLE(std::shared_ptr<AndroidObject>);
  return AndroidBridge::Current().CurrentActivity();
}

Any KQUtils::AndroidCall(const std::string& methodName, const std::vector<Any>& args) {
  KQ_PATCHABLE(Any, methodName, args);
  const std::string announcement = fmt::format("VexaPlayer.{} calling...", methodName);
  Log::Info(announcement);
  const std::shared_ptr<AndroidObject> activity = _GetCurrentAndroidJavaObject();
  if (!activity) return {};
  Log::Info(activity->ToString());
  Log::Info("Call {}", announcement);
  return activity->Call(methodName, args);
}

void KQUtils::AndroidCallStatic(const std::string& className, const std::string& methodName,
                                const std::vector<Any>& args) {
  KQ_PATCHABLE(void, className, methodName, args);
  Log::Info("{}.{} calling...", className, methodName);
  AndroidBridge::Current().OpenClass(className)->Call(methodName, args);
}

int KQUtils::AndroidApiLevel() {
  KQ_PATCHABLE(int);
  int level = INT_MAX;
  Guarded([&] {
    level = AndroidBridge::Current().OpenClass("android.os.Build$VERSION")->GetField("SDK_INT").To<int>();
  });
  return level;
}

}  // namespace kq
