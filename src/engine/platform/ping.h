#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/replaceable.h"

namespace vexa {

/// One ICMP echo. It never gives up by itself: destroy it when it has taken too long.
class Ping {
 public:
  virtual ~Ping() = default;

  /// None until the answer has come. The time does not depend on how often this is asked.
  virtual std::optional<int> RoundTripMilliseconds() = 0;
};

class Pinger : public Replaceable<Pinger> {
 public:
  static Pinger& System();

  /// Takes an IPv4 or IPv6 address, not a name. A ping that cannot be sent is never answered; where the
  /// host forbids ICMP, the first one warns of it.
  virtual std::unique_ptr<Ping> Start(const std::string& address) = 0;
};

}  // namespace vexa
