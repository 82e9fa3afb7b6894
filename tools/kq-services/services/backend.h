#pragma once

#include "services/account/account_service.h"
#include "services/event_log.h"
#include "services/game_server.h"
#include "services/http_server.h"
#include "services/version_service.h"

namespace kq::services {

/// A port of 0 is picked by the system.
struct BackendOptions {
  int httpPort = 0;
  int gamePort = 0;
  /// What the version service publishes; see VersionService.
  std::string releaseFolder;
  AccountOptions accounts;
  Console console = PrintLine;
};

/// Every service of the local back end, on loopback. A service is a member that adds its own routes.
class Backend {
 public:
  explicit Backend(const BackendOptions& options = {});
  ~Backend();

  HttpServer http;
  Commands commands;
  GameServer game;
  VersionService versions;
  EventLog events;
  AccountService accounts;
};

}  // namespace kq::services
