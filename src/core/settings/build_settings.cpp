#include "core/settings/build_settings.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/assets/field_reader.h"
#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"

namespace kq {
namespace {

bool IsBaseAddress(std::string_view url) {
  return (url.starts_with("http://") || url.starts_with("https://")) && !url.ends_with("//");
}

bool IsDecimal(std::string_view digits) {
  return !digits.empty() &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Only the plain forms: any other spelling of a loopback address is refused rather than guessed at.
bool IsLoopbackHost(std::string_view host) {
  if (host == "[::1]" || text::Lower(host) == "localhost") return true;
  const std::vector<std::string_view> parts = text::Split(host, '.');
  return parts.size() == 4 && parts[0] == "127" && std::all_of(parts.begin(), parts.end(), [](auto part) {
           return IsDecimal(part) && part.size() <= 3 && text::Parse<int>(part).value_or(256) <= 255;
         });
}

/// What the types of the fields cannot say. The defaults pass, so a key that fails is in the document.
void Validate(const BuildSettings& settings, const YamlNode& document) {
  const auto require = [&](bool holds, std::string_view key, std::string_view form) {
    if (!holds) throw document.Require(key).Mistake(fmt::format("{} must be {}", key, form));
  };
  require(settings.osPlatform >= KQOSPlatform::UNKOWN && settings.osPlatform <= KQOSPlatform::WEB,
          "osPlatform", "a platform's name");
  require(settings.desKey.size() == 8, "desKey", "16 hexadecimal digits");
  require(settings.scramblerKey.size() == 5, "scramblerKey", "10 hexadecimal digits");
  require(settings.patchPublicKey.empty() || settings.patchPublicKey.size() == 32, "patchPublicKey",
          "64 hexadecimal digits");
  if (document.Find("frameKeyRestart"))
    require(settings.frameKeyRestart < settings.frameKeyBound, "frameKeyRestart", "below frameKeyBound");
  require(settings.frameKeyRestart < settings.frameKeyBound, "frameKeyBound", "above frameKeyRestart");
  require(IsBaseAddress(settings.accountServiceUrl) && CarriesSecretsSafely(settings.accountServiceUrl),
          "accountServiceUrl",
          "an https address, or an http one to this machine, since it carries passwords");
  require(IsBaseAddress(settings.logServiceUrl), "logServiceUrl", "an http or https address");
  require(IsBaseAddress(settings.overseasLogServiceUrl), "overseasLogServiceUrl", "an http or https address");
}

}  // namespace

bool CarriesSecretsSafely(std::string_view baseAddress) {
  if (baseAddress.starts_with("https://")) return true;
  if (!baseAddress.starts_with("http://")) return false;
  const std::string_view authority = baseAddress.substr(7, baseAddress.find_first_of("/?#", 7) - 7);
  // A user name would leave the host where a quick look does not find it.
  if (text::Contains(authority, "@")) return false;
  const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
  const std::string_view host = authority.substr(0, hostEnd);
  const std::string_view port = authority.substr(host.size());
  return IsLoopbackHost(host) && (port.empty() || (port.starts_with(':') && IsDecimal(port.substr(1))));
}

BuildSettings& BuildSettings::Current() {
  return Immortal<BuildSettings>();
}

void BuildSettings::Load(const std::string& file) {
  const YamlNode document = YamlNode::Parse(files::ReadText(file), file);
  BuildSettings changed = *this;
  FieldReader().ReadFields(document, {&ClassOf<BuildSettings>(), &changed});
  Validate(changed, document);
  *this = std::move(changed);
}

KQ_DESCRIBE(KQOSPlatform) {
  using P = KQOSPlatform;
  type.Values({{"UNKOWN", P::UNKOWN},
               {"ANDROID", P::ANDROID},
               {"IOS", P::IOS},
               {"WSA", P::WSA},
               {"WIN", P::WIN},
               {"LINUX", P::LINUX},
               {"MACOS", P::MACOS},
               {"STEAM", P::STEAM},
               {"WEB", P::WEB}});
}

KQ_DESCRIBE(BuildSettings) {
  type.NativeOnly();
  type.Field("osPlatform", &BuildSettings::osPlatform);
  type.Field("isEditor", &BuildSettings::isEditor);
  type.Field("isVKCOMP", &BuildSettings::isVKCOMP);
  type.Field("isOpenTestButton", &BuildSettings::isOpenTestButton);
  type.Field("oversea", &BuildSettings::oversea);
  type.Field("projectDir", &BuildSettings::projectDir);
  type.Field("startScene", &BuildSettings::startScene);
  type.Field("startBundle", &BuildSettings::startBundle);
  type.Field("isCN", &BuildSettings::isCN);
  type.Field("isKelvorPackage", &BuildSettings::isKelvorPackage);
  type.Field("isGoogle", &BuildSettings::isGoogle);
  type.Field("isApple", &BuildSettings::isApple);
  type.Field("isUWP", &BuildSettings::isUWP);
  type.Field("isVessa", &BuildSettings::isVessa);
  type.Field("isAppsFlyer", &BuildSettings::isAppsFlyer);
  type.Field("canLoginWithApple", &BuildSettings::canLoginWithApple);
  type.Field("channelJavaClass", &BuildSettings::channelJavaClass);
  type.Field("channelProjectId", &BuildSettings::channelProjectId);
  type.Field("channelProjectIdOversea2", &BuildSettings::channelProjectIdOversea2);
  type.Field("channelProjectIdOversea3", &BuildSettings::channelProjectIdOversea3);
  type.Field("channelProjectLabel", &BuildSettings::channelProjectLabel);
  type.Field("appStoreId", &BuildSettings::appStoreId);
  type.Field("desKey", &BuildSettings::desKey);
  type.Field("scramblerKey", &BuildSettings::scramblerKey);
  type.Field("signKey", &BuildSettings::signKey);
  type.Field("frameKey", &BuildSettings::frameKey);
  type.Field("frameKeyBound", &BuildSettings::frameKeyBound);
  type.Field("frameKeyRestart", &BuildSettings::frameKeyRestart);
  type.Field("frameCheckSeed", &BuildSettings::frameCheckSeed);
  type.Field("accountServiceUrl", &BuildSettings::accountServiceUrl);
  type.Field("logServiceUrl", &BuildSettings::logServiceUrl);
  type.Field("overseasLogServiceUrl", &BuildSettings::overseasLogServiceUrl);
  type.Field("patchPublicKey", &BuildSettings::patchPublicKey);
}

}  // namespace kq
