#include "core/io/kq_util_path.h"

#include <filesystem>

#include "core/platform/kq_util_platform.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/platform/folders.h"

namespace kq {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAssets = "Assets/";
constexpr const char* kBundles = "/KQAssetBundles";

}  // namespace

std::string KQUtilPath::GetStreamAssetsPathWWW() {
  KQ_PATCHABLE(std::string);
  return Folders::Data();
}

std::string KQUtilPath::GetStreamAssetsPathIO() {
  KQ_PATCHABLE(std::string);
  return Folders::Data();
}

std::string KQUtilPath::CheckWWWPath(const std::string& path) {
  KQ_PATCHABLE(std::string, path);
  return path;
}

std::string KQUtilPath::GetDownloadDir() {
  KQ_PATCHABLE(std::string);
  return Folders::User();
}

std::string KQUtilPath::GetPublicBuildConfig(bool isIO) {
  KQ_PATCHABLE(std::string, isIO);
  return (isIO ? GetStreamAssetsPathIO() : GetStreamAssetsPathWWW()) + "/config_build_public.ini";
}

std::string KQUtilPath::GetRemendPatchDownloadDir() {
  KQ_PATCHABLE(std::string);
  return GetDownloadDir() + "/KQRemend/";
}

std::string KQUtilPath::BundleDownloadDir() {
  KQ_PATCHABLE(std::string);
  return GetDownloadDir() + kBundles;
}

std::string KQUtilPath::BundleStreamDirIO() {
  KQ_PATCHABLE(std::string);
  return GetStreamAssetsPathIO() + kBundles;
}

std::string KQUtilPath::BundleStreamDirWWW() {
  KQ_PATCHABLE(std::string);
  return GetStreamAssetsPathWWW() + kBundles;
}

std::string KQUtilPath::BundleStreamDirIO_Hmt() {
  KQ_PATCHABLE(std::string);
  return GetDownloadDir() + "/StreamAssetsBackup" + kBundles;
}

std::string KQUtilPath::GetBundlePlatform(bool isForBuild) {
  KQ_PATCHABLE(std::string, isForBuild);
  return "android";
}

std::string KQUtilPath::ProjectDir() {
  KQ_PATCHABLE(std::string);
  return (fs::absolute(BuildSettings::Current().projectDir) / "").lexically_normal().parent_path();
}

std::string KQUtilPath::Dir7zipFullPath() {
  KQ_PATCHABLE(std::string);
  return ProjectDir() + "/Assets/../DependsFiles/7zip";
}

std::string KQUtilPath::BundleBuildDir() {
  KQ_PATCHABLE(std::string);
  if (!KQUtilPlatform::IsEditor()) throw Error("only editor");
  const fs::path project = ProjectDir();
  return project.parent_path() / "Product/KQAssetBundles" / project.filename();
}

std::optional<std::string> KQUtilPath::FilePathToAssetPath(std::string_view path) {
  KQ_PATCHABLE(std::optional<std::string>, path);
  for (const std::string_view root : {"Assets/", "Assets\\"}) {
    if (const std::size_t at = path.find(root); at != std::string_view::npos)
      return std::string(path.substr(at));
  }
  Log::Error("此路径不是Asset路径：{}", path);
  return std::nullopt;
}

std::string KQUtilPath::GetBundleNameByAssetPath(std::string_view assetPath) {
  KQ_PATCHABLE(std::string, assetPath);
  KQUtils::Assert(!assetPath.empty(), "不能传入空路径！");
  const std::string path = text::ReplaceAll(assetPath, "\\", "/");
  const std::string rest = path.substr(std::min(kAssets.size(), path.size()));

  if (path.ends_with(".vexa")) {
    return text::Lower(fmt::format("{}{}{}", VexaABNameStart, path.substr(path.rfind('/') + 1), BundleExt));
  }
  if (path.ends_with(MP4Ext)) return text::Lower(text::ReplaceAll(rest, "/", "_"));
  if (path.starts_with(DirBuildOut)) return GetAbNameOfDir(path, DirBuildOut, "hot", 3);
  if (path.starts_with(DirRawArt)) return GetAbNameOfDir(path, DirRawArt, "rawart", 3);

  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return "assets.ab";
  const std::string folder = std::string(kAssets) + rest.substr(0, slash);
  return GetAbNameOfDir(path, folder + "/", text::ReplaceAll(folder, "/", "-"), 1);
}

std::string KQUtilPath::GetAbNameOfDir(std::string_view assetPath, std::string_view rootDir,
                                       std::string_view prefix, int subDirLevel) {
  KQ_PATCHABLE(std::string, assetPath, rootDir, prefix, subDirLevel);
  KQUtils::Assert(rootDir.starts_with("Assets") && rootDir.ends_with('/'));
  std::string name(prefix);
  std::string rest = text::ReplaceAll(assetPath, rootDir, "");
  for (int level = 1; level < subDirLevel && text::Contains(rest, "/"); ++level) {
    const std::size_t slash = rest.find('/');
    name += "_" + rest.substr(0, slash);
    // Wherever the folder and its slash occur, even as the tail of a deeper folder's name.
    rest = text::ReplaceAll(rest, rest.substr(0, slash + 1), "");
  }
  return text::Lower(name.append(BundleExt));
}

KQ_DESCRIBE(KQUtilPath) {
  type.Method("GetStreamAssetsPathWWW", &KQUtilPath::GetStreamAssetsPathWWW);
  type.Method("GetStreamAssetsPathIO", &KQUtilPath::GetStreamAssetsPathIO);
  type.Method("CheckWWWPath", &KQUtilPath::CheckWWWPath, {"path"});
  type.Method("GetDownloadDir", &KQUtilPath::GetDownloadDir);
  type.Method("GetPublicBuildConfig", &KQUtilPath::GetPublicBuildConfig, {"isIO"});
  type.Method("GetRemendPatchDownloadDir", &KQUtilPath::GetRemendPatchDownloadDir);
  type.Method("GetBundlePlatform", &KQUtilPath::GetBundlePlatform, {{"isForBuild", false}});
  type.Method("FilePathToAssetPath", &KQUtilPath::FilePathToAssetPath, {"path"});
  type.Method("GetBundleNameByAssetPath", &KQUtilPath::GetBundleNameByAssetPath, {"assetPath"});
  type.Method("GetAbNameOfDir", &KQUtilPath::GetAbNameOfDir,
              {"assetPath", "rootDir", "prefix", "subDirLevel"});
  type.Property("BundleDownloadDir", &KQUtilPath::BundleDownloadDir);
  type.Property("BundleStreamDirIO", &KQUtilPath::BundleStreamDirIO);
  type.Property("BundleStreamDirWWW", &KQUtilPath::BundleStreamDirWWW);
  type.Property("BundleStreamDirIO_Hmt", &KQUtilPath::BundleStreamDirIO_Hmt);
  type.Property("BundleBuildDir", &KQUtilPath::BundleBuildDir);
  type.Property("Dir7zipFullPath", &KQUtilPath::Dir7zipFullPath);

  type.Property("BundleExt", &KQUtilPath::BundleExt);
  type.Property("MP4Ext", &KQUtilPath::MP4Ext);
  type.Property("BundleCookie_TEST_URL", &KQUtilPath::BundleCookie_TEST_URL);
  type.Property("DirBuildOut", &KQUtilPath::DirBuildOut);
  type.Property("DirRawArt", &KQUtilPath::DirRawArt);
  type.Property("DirCard", &KQUtilPath::DirCard);
  type.Property("DirCardPaint", &KQUtilPath::DirCardPaint);
  type.Property("DirUnitSkelo", &KQUtilPath::DirUnitSkelo);
  type.Property("DirBuildOutMP4", &KQUtilPath::DirBuildOutMP4);
  type.Property("DirBuildOutAudio", &KQUtilPath::DirBuildOutAudio);
  type.Property("DirSprites", &KQUtilPath::DirSprites);
  type.Property("DirNameAtlas", &KQUtilPath::DirNameAtlas);
  type.Property("DirBuildOutAtlas", &KQUtilPath::DirBuildOutAtlas);
  type.Property("DirGameLogo", &KQUtilPath::DirGameLogo);
  type.Property("ZipGameLogo", &KQUtilPath::ZipGameLogo);
  type.Property("MapABNameStart", &KQUtilPath::MapABNameStart);
  type.Property("VexaABNameStart", &KQUtilPath::VexaABNameStart);
  type.Property("MapZipNameStart", &KQUtilPath::MapZipNameStart);
  type.Property("VexaZipNameStart", &KQUtilPath::VexaZipNameStart);
  type.Property("SkillAudioZipName", &KQUtilPath::SkillAudioZipName);
  type.Property("StoryAudioZipName", &KQUtilPath::StoryAudioZipName);
  type.Property("ActivityAudioZipName", &KQUtilPath::ActivityAudioZipName);
  type.Property("BattleAudioZipName", &KQUtilPath::BattleAudioZipName);
  type.Property("JapaneseAudioZipName_10", &KQUtilPath::JapaneseAudioZipName_10);
  type.Property("JapaneseAudioZipName_11", &KQUtilPath::JapaneseAudioZipName_11);
  type.Property("JapaneseAudioZipName_19", &KQUtilPath::JapaneseAudioZipName_19);
  type.Property("OtherAudioZipName", &KQUtilPath::OtherAudioZipName);
  type.Property("AudioEffectZipName", &KQUtilPath::AudioEffectZipName);
  type.Property("AudioVoiceZipName", &KQUtilPath::AudioVoiceZipName);
  type.Property("UiSkeloABName_10", &KQUtilPath::UiSkeloABName_10);
  type.Property("UiSkeloABName_11", &KQUtilPath::UiSkeloABName_11);
  type.Property("UiSkeloABName_20", &KQUtilPath::UiSkeloABName_20);
  type.Property("UiSkeloABName_21", &KQUtilPath::UiSkeloABName_21);
  type.Property("UiSkeloABName_31", &KQUtilPath::UiSkeloABName_31);
  type.Property("UiSkeloABName_40", &KQUtilPath::UiSkeloABName_40);
  type.Property("UiSkeloABName_50", &KQUtilPath::UiSkeloABName_50);
  type.Property("UiSkeloABName_mon", &KQUtilPath::UiSkeloABName_mon);
  type.Property("UiSkeloABName_sp", &KQUtilPath::UiSkeloABName_sp);
  type.Property("CardPaintABName_10", &KQUtilPath::CardPaintABName_10);
  type.Property("CardPaintABName_11", &KQUtilPath::CardPaintABName_11);
  type.Property("CardPaintABName_19", &KQUtilPath::CardPaintABName_19);
  type.Property("CardPaintABName_20", &KQUtilPath::CardPaintABName_20);
  type.Property("CardPaintABName_21", &KQUtilPath::CardPaintABName_21);
  type.Property("UnitSkeloZipName", &KQUtilPath::UnitSkeloZipName);
  type.Property("CardPaintZipName", &KQUtilPath::CardPaintZipName);
  type.Property("FILENAME_BUNDLE_CONFIG", &KQUtilPath::FILENAME_BUNDLE_CONFIG);
  type.Property("FILENAME_BUNDLE_VER", &KQUtilPath::FILENAME_BUNDLE_VER);
  type.Property("FILENAME_MAP_DEPENDENCIES", &KQUtilPath::FILENAME_MAP_DEPENDENCIES);
}

}  // namespace kq
