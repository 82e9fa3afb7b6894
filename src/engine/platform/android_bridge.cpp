/*
 * Gives a desktop a bridge on which there is never an activity and opening a class always throws.
 * One shared instance answers every call, and the registration makes objects of other bridges
 * callable by name.
 */
#include "engine/platform/android_bridge.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

class NoAndroid final : public AndroidBridge {
 public:
  std::shared_ptr<AndroidObject> CurrentActivity() override { return nullptr; }
  std::shared_ptr<AndroidObject> OpenClass(const std::string& name) override {
    throw Error("there is no Android class " + name + " on this platform");
  }
};

}  // namespace

AndroidBridge& AndroidBridge::System() {
  return Immortal<NoAndroid>();
}

VEXA_DESCRIBE(AndroidObject) {
  type.Method("Call", &AndroidObject::Call, {"method", "arguments"});
  type.Method("GetField", &AndroidObject::GetField, {"name"});
}

}  // namespace vexa
