#pragma once

#include <string>
#include <string_view>

#include "engine/base/callback.h"

namespace vexa {

enum class DeviceKind { Unknown, Handheld, Desktop };
enum class Reachability { None, CarrierData, LocalNetwork };
enum class SystemLanguage { Unknown, English, Japanese, Chinese, ChineseSimplified, ChineseTraditional };

/// The name of the enumerator.
std::string_view NameOf(DeviceKind kind);
std::string_view NameOf(SystemLanguage language);

/// The language of a locale name such as "zh_TW.UTF-8" or "zh-Hant".
SystemLanguage LanguageOfLocale(std::string_view locale);

/// What the host says about itself. A test replaces a fact by assigning to it.
struct Device {
  /// Read from the system on first use.
  static Device& Current();

  /// 32 hex digits, the same in every run, from which the machine's own id cannot be recovered.
  std::string id;
  std::string name;
  std::string model;
  std::string operatingSystem;
  DeviceKind kind = DeviceKind::Unknown;
  SystemLanguage language = SystemLanguage::Unknown;
  /// Of the first network interface that has one, as 12 upper-case hex digits; else empty.
  std::string hardwareAddress;

  int memoryMegabytes = 0;
  std::string processor;
  int processorCount = 0;
  int processorMegahertz = 0;

  /// The renderer fills these in once it has a context.
  std::string graphicsName = "none";
  int graphicsMegabytes = 0;

  /// Asks afresh on each call.
  Func<Reachability> reachability;
};

}  // namespace vexa
