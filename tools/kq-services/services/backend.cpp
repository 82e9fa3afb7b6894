#include "services/backend.h"

namespace kq::services {

Backend::Backend(const BackendOptions& options) : http(options.httpPort) {}

Backend::~Backend() {
  // The servers were made first, so they would outlive the services that they call.
  http.Stop();
}

}  // namespace kq::services
