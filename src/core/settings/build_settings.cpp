#include "core/settings/build_settings.h"

#include <fmt/core.h>

#include "engine/assets/field_reader.h"
#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/files.h"

namespace kq {
namespace {

bool IsBaseAddress(std::string_view url) {
  return (url.starts_with("http://") || url.starts_with("https://")) && !url.ends_with("//");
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
  require(IsBaseAddress(settings.accountServiceUrl), "accountServiceUrl", "an http or https address");
  require(IsBaseAddress(settings.logServiceUrl), "logServiceUrl", "an http or https address");
  require(IsBaseAddress(settings.overseasLogServiceUrl), "overseasLogServiceUrl", "an http or https address");
}

}  // namespace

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
