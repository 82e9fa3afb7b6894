/*
 * Gathers facts about a Linux host from /proc, /sys, /etc, the environment and system calls. The
 * first use of Device::Current runs AskSystem once and keeps the result; only reachability is
 * worked out again on each call. A fact that cannot be read becomes an empty text, zero or a
 * fallback instead of an error. The registered properties read through Device::Current, so they
 * show facts that were assigned later.
 */
#include "engine/platform/device.h"

#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <openssl/hmac.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"

namespace vexa {
namespace {

/// Empty when the system has no such file.
std::string ReadFact(const std::string& path) {
  try {
    return std::string(text::Trim(files::ReadText(path)));
  } catch (const FileError&) {
    return {};
  }
}

/// The value of the first line that reads "key <separator> value", without its quotes.
std::string Entry(std::string_view lines, std::string_view key, char separator) {
  for (const std::string_view line : text::Split(lines, '\n')) {
    // Splits at the first separator only, so a value may contain more of them. The line
    // PRETTY_NAME="Some Linux" yields Some Linux.
    const std::size_t split = line.find(separator);
    if (split != std::string_view::npos && text::Trim(line.substr(0, split)) == key)
      return text::ReplaceAll(text::Trim(line.substr(split + 1)), "\"", "");
  }
  return {};
}

std::string FirstOf(std::initializer_list<std::string> candidates) {
  for (const std::string& candidate : candidates) {
    if (!candidate.empty()) return candidate;
  }
  return {};
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Visits one entry per address, not per interface, so an interface can come up several times. When
// the list cannot be had, nothing is visited.
template <class F>
void ForEachOutwardAddress(F visit) {
  ifaddrs* all = nullptr;
  if (getifaddrs(&all) != 0) return;
  const ScopeExit release([&] { freeifaddrs(all); });
  for (const ifaddrs* each = all; each; each = each->ifa_next) {
    // An interface without an address has a null ifa_addr, which the visitors read unchecked.
    if (each->ifa_addr && !(each->ifa_flags & IFF_LOOPBACK)) visit(*each);
  }
}

std::string HardwareAddress() {
  std::string found;
  ForEachOutwardAddress([&](const ifaddrs& entry) {
    // AF_PACKET entries carry the link-layer address; the IP entries of the same interface do not.
    if (!found.empty() || entry.ifa_addr->sa_family != AF_PACKET) return;
    const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry.ifa_addr);
    if (link.sll_halen == 6) found = text::Upper(ToHex({link.sll_addr, 6}));
  });
  return found;
}

Reachability AskReachability() {
  Reachability best = Reachability::None;
  ForEachOutwardAddress([&](const ifaddrs& entry) {
    const int family = entry.ifa_addr->sa_family;
    if (!(entry.ifa_flags & IFF_RUNNING) || (family != AF_INET && family != AF_INET6)) return;
    const std::string_view name = entry.ifa_name;
    const bool isModem = name.starts_with("ww") || name.starts_with("rmnet") || name.starts_with("ccmni");
    // Relies on the order of the enumerators: with wwan0 alone the answer is CarrierData, and a
    // running wlan0 raises it to LocalNetwork, whichever is listed first.
    best = std::max(best, isModem ? Reachability::CarrierData : Reachability::LocalNetwork);
  });
  return best;
}

/// The id goes to servers, and the machine's own is meant to stay on the machine.
std::string DeriveId(std::string_view machineSecret) {
  const ByteView purpose = AsBytes("vexa device id");
  std::uint8_t digest[EVP_MAX_MD_SIZE]{};
  // The machine's secret is the key and the fixed text the message. Changing either, or the length
  // kept, gives every device a new id.
  HMAC(EVP_sha256(), machineSecret.data(), static_cast<int>(machineSecret.size()), purpose.data(),
       purpose.size(), digest, nullptr);
  // Half of the 32-byte digest, which makes 32 hex digits.
  return ToHex({digest, 16});
}

Device AskSystem() {
  utsname system{};
  uname(&system);
  const std::string processors = ReadFact("/proc/cpuinfo");
  const std::string distribution = Entry(ReadFact("/etc/os-release"), "PRETTY_NAME", '=');

  Device device;
  device.name = system.nodename;
  device.hardwareAddress = HardwareAddress();
  // Without a machine-id file the host name and hardware address serve as the key, so both must be
  // filled in before this line.
  device.id = DeriveId(FirstOf({ReadFact("/etc/machine-id"), device.name + device.hardwareAddress}));
  device.model = FirstOf({ReadFact("/sys/class/dmi/id/product_name"), "PC"});
  // Trimming drops the space that an empty distribution leaves at the end.
  device.operatingSystem = text::Trim(fmt::format("{} {} {}", system.sysname, system.release, distribution));
  device.kind = DeviceKind::Desktop;
  // The order in which POSIX ranks these variables; an empty one counts as unset.
  device.language =
      LanguageOfLocale(FirstOf({Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")}));
  // The product is taken before the shift: 2097152 pages of 4096 bytes are 8589934592 bytes, and
  // shifted by 20 that is 8192.
  device.memoryMegabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
  device.processor = FirstOf({Entry(processors, "model name", ':'), system.machine});
  device.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  device.processorMegahertz =
      static_cast<int>(text::Parse<double>(Entry(processors, "cpu MHz", ':')).value_or(0));
  device.reachability = &AskReachability;
  return device;
}

// Makes a plain getter for one member of Device, which returns a copy of the fact as it stands at
// the call.
template <auto Fact>
auto Read() {
  return Device::Current().*Fact;
}

}  // namespace

std::string_view NameOf(DeviceKind kind) {
  // Indexed by the enumerator's value, so the names must keep the order of the enum.
  constexpr std::string_view names[] = {"Unknown", "Handheld", "Desktop"};
  return names[static_cast<int>(kind)];
}

std::string_view NameOf(SystemLanguage language) {
  constexpr std::string_view names[] = {"Unknown", "English",           "Japanese",
                                        "Chinese", "ChineseSimplified", "ChineseTraditional"};
  return names[static_cast<int>(language)];
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
  // Cuts off the encoding and modifier and unifies the rest: "zh_TW.UTF-8" becomes "zh_tw", and
  // "zh-Hant" becomes "zh_hant". The parts below are views into this string, so it needs a name of
  // its own.
  const std::string tag =
      text::ReplaceAll(text::Lower(locale.substr(0, locale.find_first_of(".@"))), "-", "_");
  const std::vector<std::string_view> parts = text::Split(tag, '_');
  if (parts[0] == "en") return SystemLanguage::English;
  if (parts[0] == "ja") return SystemLanguage::Japanese;
  if (parts[0] != "zh") return SystemLanguage::Unknown;
  if (parts.size() == 1) return SystemLanguage::Chinese;
  // The second part alone decides, whether script or region; "zh_cn" and whatever else is not
  // listed count as simplified.
  const bool traditional = parts[1] == "hant" || parts[1] == "tw" || parts[1] == "hk" || parts[1] == "mo";
  return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
}

Device& Device::Current() {
  // Never deleted, so the reference stays good even while the process exits.
  static Device* const device = new Device(AskSystem());
  return *device;
}

VEXA_DESCRIBE(DeviceKind) {
  using enum DeviceKind;
  type.Values({{"Unknown", Unknown}, {"Handheld", Handheld}, {"Desktop", Desktop}});
}

VEXA_DESCRIBE(Reachability) {
  using enum Reachability;
  type.Values({{"None", None}, {"CarrierData", CarrierData}, {"LocalNetwork", LocalNetwork}});
}

VEXA_DESCRIBE(SystemLanguage) {
  using enum SystemLanguage;
  for (const auto language : {Unknown, English, Japanese, Chinese, ChineseSimplified, ChineseTraditional})
    type.Values({{NameOf(language), language}});
}

VEXA_DESCRIBE(Device) {
  type.Property("id", &Read<&Device::id>);
  type.Property("model", &Read<&Device::model>);
  type.Property("operatingSystem", &Read<&Device::operatingSystem>);
  type.Property("kind", &Read<&Device::kind>);
  type.Property("language", &Read<&Device::language>);
  type.Property("reachability", [] { return Device::Current().reachability(); });
}

}  // namespace vexa
