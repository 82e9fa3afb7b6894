#pragma once

#include "services/console.h"
#include "services/http_server.h"

namespace kq::services {

/// Receives the client's start-up events and prints each record on a line of its own.
class EventLog {
 public:
  EventLog(HttpServer& http, Console console);
};

}  // namespace kq::services
