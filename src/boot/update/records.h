#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/resources/kq_resources.h"

namespace kq {

enum class KQBuildType { Debug, Release };

/// What this build is, from "config_build_public.ini": JSON under DES, as `kq-tool config` writes it.
struct KQBuildConfig {
  static std::shared_ptr<KQBuildConfig> Load();
  /// Throws a FormatError that names the key at fault.
  static KQBuildConfig Parse(std::string_view json);

  /// Either all begin with "http" (the new model) or all are host:port (the old).
  std::vector<std::string> versionAddresses;
  std::string productId;
  /// "a.b.c".
  std::string version;
  std::string logonScript;
  KQBuildType buildType = KQBuildType::Debug;
};

class KQBuildConfigHelper {
 public:
  static inline std::string productIdInEditor = "editor_android";

  /// Logs an error and gives null when there is no file. Throws for a malformed one.
  static std::shared_ptr<KQBuildConfig> GetProductConfigInGame();
};

struct KQBuildDefine {};

/// What the version service wants loaded, and what was.
struct KQVersionConfig {
  using Addresses = std::optional<std::vector<std::string>>;

  Addresses remendDownloadUrls;
  /// 0 means the assembly that ships with the application.
  int dllVersion = 0;
  /// Of the file that is loaded, so of a bundle's content. Without one, no downloadable version is loaded.
  std::optional<std::string> dllMd5;
  Addresses dllDownloadUrls;
  int loadedDllVersion = 0;
  std::optional<std::string> hotfixLua;
  int bundleVer = 0;
  KQBundleType bundleType = KQBundleType::None;
  std::optional<std::string> bundleUrl;
  int staticLibVersion = 0;
  Addresses staticDownloadUrls;
  std::optional<std::string> bundleRemoteUrl;
  /// This device gets the prepared versions instead of the live ones.
  bool isTestModel = false;
};

}  // namespace kq
