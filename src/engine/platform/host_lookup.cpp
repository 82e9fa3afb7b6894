/*
 * Turns a name into numeric address texts through the system resolver, keeping the order in which
 * it returns them.
 */
#include "engine/platform/host_lookup.h"

#include <fmt/core.h>
#include <netdb.h>

#include "engine/base/error.h"
#include "engine/base/scope_exit.h"

namespace vexa {

std::vector<std::string> LookUpHost(const std::string& host) {
  // Naming one socket type keeps each address from being listed once per type.
  const addrinfo wanted{.ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  const int failure = getaddrinfo(host.c_str(), nullptr, &wanted, &found);
  // The name exists but has no address, which is not an error.
  if (failure == EAI_NODATA) return {};
  if (failure) throw Error(fmt::format("cannot resolve '{}': {}", host, gai_strerror(failure)));
  const ScopeExit release([found] { freeaddrinfo(found); });

  std::vector<std::string> addresses;
  for (const addrinfo* each = found; each; each = each->ai_next) {
    char text[NI_MAXHOST];
    // An entry that cannot be written as a number is skipped.
    if (getnameinfo(each->ai_addr, each->ai_addrlen, text, sizeof(text), nullptr, 0, NI_NUMERICHOST) == 0)
      addresses.emplace_back(text);
  }
  return addresses;
}

}  // namespace vexa
