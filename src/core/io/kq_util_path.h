#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/kq.h"

namespace kq {

/// Where the client's files live, and which bundle holds an asset. Nothing here creates a folder.
class KQUtilPath {
 public:
  KQUtilPath() = delete;

  /// The read-only data folder, for web requests and for file reads. Both take the same path.
  static std::string GetStreamAssetsPathWWW();
  static std::string GetStreamAssetsPathIO();
  static std::string CheckWWWPath(const std::string& path);
  /// The persistent data folder.
  static std::string GetDownloadDir();

  static std::string GetPublicBuildConfig(bool isIO);
  /// Ends with a slash.
  static std::string GetRemendPatchDownloadDir();
  static std::string BundleDownloadDir();
  static std::string BundleStreamDirIO();
  static std::string BundleStreamDirWWW();
  static std::string BundleStreamDirIO_Hmt();
  static std::string GetBundlePlatform(bool isForBuild = false);

  /// The folder that holds the editor's "Assets", as an absolute path.
  static std::string ProjectDir();
  static std::string Dir7zipFullPath();
  /// Throws an Error outside the editor.
  static std::string BundleBuildDir();

  /// The path from its "Assets" on. One without is logged.
  static std::optional<std::string> FilePathToAssetPath(std::string_view path);

  /// The bundle files in the field carry these names, so even the oddities of the rule must stay.
  static std::string GetBundleNameByAssetPath(std::string_view assetPath);
  /// The prefix, then the first `subDirLevel` - 1 folders below the root.
  static std::string GetAbNameOfDir(std::string_view assetPath, std::string_view rootDir,
                                    std::string_view prefix, int subDirLevel);

  static constexpr std::string_view BundleExt = ".ab";
  static constexpr std::string_view MP4Ext = ".mp4";
  static constexpr std::string_view BundleCookie_TEST_URL = "TEST_BUNDLE_URL";

  // Asset folders.
  static constexpr std::string_view DirBuildOut = "Assets/ResourcesHot/";
  static constexpr std::string_view DirRawArt = "Assets/RawArt/";
  static constexpr std::string_view DirCard = "Assets/ResourcesHot/Textures/Card/";
  static constexpr std::string_view DirCardPaint = "Assets/ResourcesHot/Textures/CardPaint/";
  static constexpr std::string_view DirUnitSkelo = "Assets/ResourcesHot/Battle/UnitSkelo/";
  static constexpr std::string_view DirBuildOutMP4 = "Assets/ResourcesHot/MP4";
  static constexpr std::string_view DirBuildOutAudio = "Assets/ResourcesHot/Audio/GeneratedSoundBanks";
  static constexpr std::string_view DirSprites = "Assets/Atlas/";
  static constexpr std::string_view DirNameAtlas = "SpriteAtlas";
  static constexpr std::string_view DirBuildOutAtlas = "Assets/ResourcesHot/SpriteAtlas";
  static constexpr std::string_view DirGameLogo = "Assets/ResourcesHot/Textures/GameLogo/";

  // Bundles, archives and files that the build tools and hot code know by name.
  static constexpr std::string_view ZipGameLogo = "gameLogo.zip";
  static constexpr std::string_view MapABNameStart = "hot_scenes_map";
  static constexpr std::string_view VexaABNameStart = "vexa_";
  static constexpr std::string_view MapZipNameStart = "Map";
  static constexpr std::string_view VexaZipNameStart = "VexaAB";
  static constexpr std::string_view SkillAudioZipName = "skill";
  static constexpr std::string_view StoryAudioZipName = "story";
  static constexpr std::string_view ActivityAudioZipName = "activity";
  static constexpr std::string_view BattleAudioZipName = "battle";
  static constexpr std::string_view JapaneseAudioZipName_10 = "v_10";
  static constexpr std::string_view JapaneseAudioZipName_11 = "v_11";
  static constexpr std::string_view JapaneseAudioZipName_19 = "v_19";
  static constexpr std::string_view OtherAudioZipName = "otherAudio";
  static constexpr std::string_view AudioEffectZipName = "audioEffect_";
  static constexpr std::string_view AudioVoiceZipName = "audioVoice_";
  static constexpr std::string_view UiSkeloABName_10 = "unitskelo_10";
  static constexpr std::string_view UiSkeloABName_11 = "unitskelo_11";
  static constexpr std::string_view UiSkeloABName_20 = "unitskelo_20";
  static constexpr std::string_view UiSkeloABName_21 = "unitskelo_21";
  static constexpr std::string_view UiSkeloABName_31 = "unitskelo_31";
  static constexpr std::string_view UiSkeloABName_40 = "unitskelo_40";
  static constexpr std::string_view UiSkeloABName_50 = "unitskelo_50";
  static constexpr std::string_view UiSkeloABName_mon = "unitskelo_mon";
  static constexpr std::string_view UiSkeloABName_sp = "unitskelo_sp";
  static constexpr std::string_view CardPaintABName_10 = "cardpaint_10";
  static constexpr std::string_view CardPaintABName_11 = "cardpaint_11";
  static constexpr std::string_view CardPaintABName_19 = "cardpaint_19";
  static constexpr std::string_view CardPaintABName_20 = "cardpaint_20";
  static constexpr std::string_view CardPaintABName_21 = "cardpaint_21";
  static constexpr std::string_view UnitSkeloZipName = "unitskelo";
  static constexpr std::string_view CardPaintZipName = "cardpaint";
  static constexpr std::string_view FILENAME_BUNDLE_CONFIG = "bundle_config.json";
  static constexpr std::string_view FILENAME_BUNDLE_VER = "bundle_version_v2.txt";
  static constexpr std::string_view FILENAME_MAP_DEPENDENCIES = "map_dependengcies.json";
};

}  // namespace kq
