#pragma once

#include <string>

#include "core/kq.h"

namespace kq {

struct PushManager {
  /// Tells the Android side where its background push service is to connect. A failure is only logged.
  static void RestartService(const std::string& pushHost, int pushPort, const std::string& rpcCmdLogon);
};

}  // namespace kq
