#include "core/platform/device_info.h"

#include "core/utils/kq_utils.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/device.h"

namespace kq {
namespace {

std::string FitForServers(std::string_view text) {
  return KQUtils::Trunc(KQUtils::ReplaceJsonSpecialChars(text), 127);
}

std::string NetworkName(Reachability reachability) {
  switch (reachability) {
    case Reachability::LocalNetwork:
      return "WIFI";
    case Reachability::CarrierData:
      return "4G";
    case Reachability::None:
      return "NONE";
  }
  return {};
}

DeviceInfo RecordOf(const Device& device) {
  return {KQUtilDeviceId::Get(),
          FitForServers(device.model),
          FitForServers(device.operatingSystem),
          NetworkName(device.reachability()),
          std::string(NameOf(device.kind)),
          device.memoryMegabytes,
          device.graphicsMegabytes,
          device.processor};
}

}  // namespace

DeviceInfo::DeviceInfo(std::string deviceId, std::string deviceModel, std::string deviceSystem,
                       std::string netWork, std::string deviceType, int memorySize, int graphicsMemorySize,
                       std::string processorType)
    : deviceId(std::move(deviceId)),
      deviceModel(std::move(deviceModel)),
      deviceSystem(std::move(deviceSystem)),
      netWork(std::move(netWork)),
      deviceType(std::move(deviceType)),
      memorySize(memorySize),
      graphicsMemorySize(graphicsMemorySize),
      processorType(std::move(processorType)) {}

std::string KQUtilDeviceId::Get() {
  KQ_PATCHABLE(std::string);
  return FitForServers(Device::Current().id);
}

DeviceInfo& KQUtils::DeviceInfo() {
  KQ_PATCHABLE(kq::DeviceInfo&);
  static auto* const record = new kq::DeviceInfo(RecordOf(Device::Current()));
  return *record;
}

KQ_DESCRIBE(DeviceInfo) {
  using Text = std::string;
  type.Constructor<Text, Text, Text, Text, Text, int, int, Text>({"deviceId", "deviceModel", "deviceSystem",
                                                                  "netWork", "deviceType", "memorySize",
                                                                  "graphicsMemorySize", "processorType"});
  type.Field("deviceId", &DeviceInfo::deviceId);
  type.Field("deviceModel", &DeviceInfo::deviceModel);
  type.Field("deviceSystem", &DeviceInfo::deviceSystem);
  type.Field("operatingSystemFamily", &DeviceInfo::operatingSystemFamily);
  type.Field("netWork", &DeviceInfo::netWork);
  type.Field("is_emulator", &DeviceInfo::is_emulator);
  type.Field("deviceType", &DeviceInfo::deviceType);
  type.Field("memorySize", &DeviceInfo::memorySize);
  type.Field("graphicsMemorySize", &DeviceInfo::graphicsMemorySize);
  type.Field("processorType", &DeviceInfo::processorType);
}

KQ_DESCRIBE(KQUtilDeviceId) {
  type.Method("Get", &KQUtilDeviceId::Get);
}

}  // namespace kq
