#pragma once

#include <optional>
#include <string>

#include "core/kq.h"

namespace kq {

/// What the client tells its servers about the device. KQUtils::DeviceInfo has the shared one.
struct DeviceInfo {
  DeviceInfo(std::string deviceId, std::string deviceModel, std::string deviceSystem, std::string netWork,
             std::string deviceType, int memorySize, int graphicsMemorySize, std::string processorType);

  std::string deviceId;
  std::string deviceModel;
  std::string deviceSystem;
  std::optional<std::string> operatingSystemFamily;
  /// "WIFI", "4G" or "NONE".
  std::string netWork;
  int is_emulator = 0;
  std::string deviceType;
  /// Both in megabytes.
  int memorySize;
  int graphicsMemorySize;
  std::string processorType;
};

class KQUtilDeviceId {
 public:
  KQUtilDeviceId() = delete;

  static std::string Get();
};

}  // namespace kq
