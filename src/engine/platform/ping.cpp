#include "engine/platform/ping.h"

#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/ip_icmp.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"

namespace vexa {
namespace {

/// The same in both families.
struct Echo {
  std::uint8_t type = 0;
  std::uint8_t code = 0;
  std::uint16_t checksum = 0;
  std::uint16_t identifier = 0;
  std::uint16_t sequence = 0;
  /// Tells our answer from others, since the kernel may replace the identifier.
  std::uint64_t token = 0;
};

std::uint16_t ChecksumOf(const Echo& echo) {
  std::uint16_t words[sizeof(Echo) / 2];
  std::memcpy(words, &echo, sizeof(Echo));
  std::uint32_t sum = 0;
  for (const std::uint16_t word : words) sum += word;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

/// The kind of socket that needs no privilege, or else the kind that does.
int OpenSocket(int family) {
  const int protocol = family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
  for (const int kind : {SOCK_DGRAM, SOCK_RAW}) {
    const int opened = socket(family, kind | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (opened >= 0) return opened;
  }
  static bool warned = false;
  if ((errno == EPERM || errno == EACCES) && !std::exchange(warned, true))
    Log::Warning("Every ping will time out: this host forbids ICMP sockets (see net.ipv4.ping_group_range).");
  return -1;
}

/// Has the kernel note when each packet arrives, so that nobody has to be waiting for it.
void StampArrivals(int receiver) {
  // It takes the kernel a moment to begin, and it stops when no socket asks any more. This one always does.
  static const int keeper = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  for (const int each : {keeper, receiver}) setsockopt(each, SOL_SOCKET, SO_TIMESTAMP, &yes, sizeof(yes));
}

class IcmpPing final : public Ping {
 public:
  explicit IcmpPing(const std::string& address) {
    const addrinfo wanted{.ai_flags = AI_NUMERICHOST};
    addrinfo* target = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &wanted, &target) != 0) return;
    const ScopeExit release([target] { freeaddrinfo(target); });
    _isIpv6 = target->ai_family == AF_INET6;
    _socket = OpenSocket(target->ai_family);
    if (_socket >= 0 && connect(_socket, target->ai_addr, target->ai_addrlen) == 0) Send();
  }

  ~IcmpPing() override {
    if (_socket >= 0) close(_socket);
  }

  std::optional<int> RoundTripMilliseconds() override {
    while (!_roundTrip && _socket >= 0 && Receive()) continue;
    return _roundTrip;
  }

 private:
  void Send() {
    StampArrivals(_socket);
    std::random_device random;
    _token = std::uint64_t{random()} << 32 | random();
    Echo echo{.type = static_cast<std::uint8_t>(_isIpv6 ? ICMP6_ECHO_REQUEST : ICMP_ECHO), .token = _token};
    if (!_isIpv6) echo.checksum = ChecksumOf(echo);
    gettimeofday(&_sent, nullptr);
    send(_socket, &echo, sizeof(echo), 0);
    // An answer from this host may be here before stamping has begun, and is then stamped as it is read.
    RoundTripMilliseconds();
  }

  /// Looks at one packet; false when none is waiting.
  bool Receive() {
    std::uint8_t packet[128];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timeval))];
    iovec buffer{packet, sizeof(packet)};
    msghdr message{
        .msg_iov = &buffer, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof(control)};
    const ssize_t size = recvmsg(_socket, &message, 0);
    if (size < 0) return false;
    const cmsghdr* stamp = CMSG_FIRSTHDR(&message);
    if (size < static_cast<ssize_t>(sizeof(Echo)) || !stamp) return true;

    // From the end, because a raw IPv4 socket also delivers the IP header.
    Echo echo;
    std::memcpy(&echo, packet + size - sizeof(Echo), sizeof(Echo));
    if (echo.type != (_isIpv6 ? ICMP6_ECHO_REPLY : ICMP_ECHOREPLY) || echo.token != _token) return true;

    timeval arrived{};
    std::memcpy(&arrived, CMSG_DATA(stamp), sizeof(arrived));
    const long microseconds = (arrived.tv_sec - _sent.tv_sec) * 1'000'000 + arrived.tv_usec - _sent.tv_usec;
    _roundTrip = static_cast<int>(std::max(microseconds, 0L) / 1000);
    return true;
  }

  int _socket = -1;
  bool _isIpv6 = false;
  std::uint64_t _token = 0;
  timeval _sent{};
  std::optional<int> _roundTrip;
};

class IcmpPinger final : public Pinger {
  std::unique_ptr<Ping> Start(const std::string& address) override {
    return std::make_unique<IcmpPing>(address);
  }
};

}  // namespace

Pinger& Pinger::System() {
  return Immortal<IcmpPinger>();
}

}  // namespace vexa
