#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/kq.h"
#include "engine/base/value.h"

namespace kq {

/// What every event says about the running client.
struct ClientRelease {
  struct Content {
    int bundleVer = 0;
    int dllVersion = 0;
    int staticLibVersion = 0;
  };

  std::string productId;
  std::string version;
  /// None until the version service has answered.
  std::optional<Content> content;
};

/// Tells the log service how far the start has come. Nothing waits for an event, and none is sent twice:
/// whatever goes wrong is only logged.
class LoginSendMessageNoHot {
 public:
  /// Set by the boot, which owns the records. It is asked anew for each event.
  static inline Func<ClientRelease> release;

  static void SendActivationMessage();
  /// `costTime` is how long the version request took, in milliseconds.
  static void sendGetGateMessage(std::int64_t costTime);
  static void SendClickStartMessage();

  /// The part that all records share.
  static ValueMap initSendDeviceInfo();
  static void logSdkSender(const std::string& sendObject);
};

}  // namespace kq
