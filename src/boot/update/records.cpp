#include "boot/update/records.h"

#include "boot/update/document.h"
#include "core/io/kq_util_file.h"
#include "core/io/kq_util_path.h"
#include "core/json/kq_json.h"
#include "core/platform/kq_util_platform.h"
#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace kq {

std::shared_ptr<KQBuildConfig> KQBuildConfig::Load() {
  KQ_PATCHABLE(std::shared_ptr<KQBuildConfig>);
  return KQBuildConfigHelper::GetProductConfigInGame();
}

KQBuildConfig KQBuildConfig::Parse(std::string_view json) {
  const Value parsed = KQJson::Deserialize(text::Trim(json));
  const Document document(parsed);
  const Value& addresses = document.Member("versionAddress");
  if (!addresses.IsList()) throw DocumentError("versionAddress", "is not an array");
  KQBuildConfig config{{},
                       document.Text("productId"),
                       document.Text("version"),
                       document.Text("logonScript"),
                       static_cast<KQBuildType>(document.Integer("releaseType"))};
  for (const Value& address : addresses.AsList()) config.versionAddresses.push_back(TextOf(address));
  return config;
}

std::shared_ptr<KQBuildConfig> KQBuildConfigHelper::GetProductConfigInGame() {
  KQ_PATCHABLE(std::shared_ptr<KQBuildConfig>);
  if (KQUtilPlatform::IsWeb()) {
    Log::Error("WEB端无法使用此接口！");
    return nullptr;
  }
  const std::string json =
      KQUtilFile::WWWReadText(KQUtilPath::GetPublicBuildConfig(false), true, true).value_or("");
  Log::Info("productConfigStr:{}", json);
  if (!json.empty()) return std::make_shared<KQBuildConfig>(KQBuildConfig::Parse(json));
  Log::Error("获取产品ID失败！");
  return nullptr;
}

KQ_DESCRIBE(KQBuildType) {
  type.Values({{"Debug", KQBuildType::Debug}, {"Release", KQBuildType::Release}});
}

KQ_DESCRIBE(KQBuildConfig) {
  type.Constructor<>();
  type.Field("versionAddresses", &KQBuildConfig::versionAddresses);
  type.Field("productId", &KQBuildConfig::productId);
  type.Field("version", &KQBuildConfig::version);
  type.Field("logonScript", &KQBuildConfig::logonScript);
  type.Field("buildType", &KQBuildConfig::buildType);
  type.Method("Load", &KQBuildConfig::Load);
}

KQ_DESCRIBE(KQBuildConfigHelper) {
  type.Property("productIdInEditor", &KQBuildConfigHelper::productIdInEditor);
  type.Method("GetProductConfigInGame", &KQBuildConfigHelper::GetProductConfigInGame);
}

KQ_DESCRIBE(KQBuildDefine) {}

KQ_DESCRIBE(KQVersionConfig) {
  type.Constructor<>();
  type.Field("remendDownloadUrls", &KQVersionConfig::remendDownloadUrls);
  type.Field("dllVersion", &KQVersionConfig::dllVersion);
  type.Field("dllMd5", &KQVersionConfig::dllMd5);
  type.Field("dllDownloadUrls", &KQVersionConfig::dllDownloadUrls);
  type.Field("loadedDllVersion", &KQVersionConfig::loadedDllVersion);
  type.Field("hotfixLua", &KQVersionConfig::hotfixLua);
  type.Field("bundleVer", &KQVersionConfig::bundleVer);
  type.Field("bundleType", &KQVersionConfig::bundleType);
  type.Field("bundleUrl", &KQVersionConfig::bundleUrl);
  type.Field("staticLibVersion", &KQVersionConfig::staticLibVersion);
  type.Field("staticDownloadUrls", &KQVersionConfig::staticDownloadUrls);
  type.Field("bundleRemoteUrl", &KQVersionConfig::bundleRemoteUrl);
  type.Field("isTestModel", &KQVersionConfig::isTestModel);
}

}  // namespace kq
