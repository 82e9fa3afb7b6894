#pragma once

#include "services/http_server.h"

namespace kq::services {

/// A port of 0 is picked by the system.
struct BackendOptions {
  int httpPort = 0;
};

/// Every service of the local back end, on loopback. A service is a member that adds its own routes.
class Backend {
 public:
  explicit Backend(const BackendOptions& options = {});
  ~Backend();

  HttpServer http;
};

}  // namespace kq::services
