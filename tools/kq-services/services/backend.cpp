#include "services/backend.h"

namespace kq::services {

Backend::Backend(const BackendOptions& options)
    : http(options.httpPort),
      commands(http),
      game(commands, options.gamePort),
      versions(http, commands, options.releaseFolder),
      events(http, options.console),
      accounts(http, options.accounts, options.console) {
  commands.Add("game.logic_demo.on_getGate", [this](const Value&) {
    return ValueMap{{"host", "127.0.0.1"}, {"port", game.Port()}};
  });
}

Backend::~Backend() {
  // The servers were made first, so they would outlive the services that they call.
  http.Stop();
  game.Stop();
}

}  // namespace kq::services
