#pragma once

#include <string>
#include <vector>

namespace vexa {

/// The addresses of a host name or an address, as text, the preferred one first. It blocks while the name
/// service is asked, and throws an Error for an unknown name. A known name may have no address.
std::vector<std::string> LookUpHost(const std::string& host);

inline bool IsIpv6(const std::string& address) {
  return address.find(':') != std::string::npos;
}

}  // namespace vexa
