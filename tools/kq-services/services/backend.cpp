#include "services/backend.h"

namespace kq::services {

Backend::Backend(const BackendOptions& options)
    : http(options.httpPort),
      events(http, options.console),
      accounts(http, options.accounts, options.console) {}

Backend::~Backend() {
  // The servers were made first, so they would outlive the services that they call.
  http.Stop();
}

}  // namespace kq::services
