#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/kq.h"
#include "engine/base/bytes.h"

namespace kq {

enum class KQOSPlatform { UNKOWN, ANDROID, IOS, WSA, WIN, LINUX, MACOS, STEAM, WEB };

/// What distinguishes one build of the client from another. The defaults are here and nowhere else;
/// `--settings` names a YAML file with the same keys.
struct BuildSettings {
  /// Changed only at start, before there is a second thread.
  static BuildSettings& Current();

  /// Overrides what the file names. Throws a FileError, changing nothing, for an unknown key or a bad value.
  void Load(const std::string& file);

  KQOSPlatform osPlatform = KQOSPlatform::ANDROID;
  bool isEditor = false;
  /// Whether the build is compiled ahead of time, so that hot code has to be interpreted.
  bool isVKCOMP = true;
  bool isOpenTestButton = false;
  std::string oversea = "0";

  /// The scene that the player opens, and a bundle in the data folder to look for it in first.
  std::string startScene = "Startup";
  std::string startBundle;
  /// In the editor, the folder that holds "Assets".
  std::string projectDir = ".";

  // The edition: its store, region and ways of signing in.
  bool isCN = true;
  bool isKelvorPackage = false;
  bool isGoogle = false;
  bool isApple = false;
  bool isUWP = false;
  bool isVessa = false;
  bool isAppsFlyer = false;
  bool canLoginWithApple = false;

  // The publisher's login channel. It knows the game by one id for each of its regions.
  std::string channelJavaClass = "com.pastrev.velkarionrampart";
  std::string channelProjectId = "tb392";
  std::string channelProjectIdOversea2 = "tb392vekk1hmt";
  std::string channelProjectIdOversea3 = "tb392vekk2gb";
  /// What the event log calls the project.
  std::string channelProjectLabel = "tb392";

  /// What the update dialog opens in the edition "LoginOrigin_CN_IOS".
  std::string appStoreId;

  Bytes desKey = {0x5E, 0x0C, 0xA7, 0x31, 0xF4, 0x9B, 0x62, 0xD8};
  Bytes scramblerKey = {0x6B, 0xD1, 0x2F, 0x94, 0xC7};
  /// What HMAC-SHA256 signs with when its caller names no key.
  std::string signKey = "r7Xq2LmV9cKd4";

  std::uint8_t frameKey = 0x3D;
  std::uint8_t frameKeyBound = 0xF1;
  std::uint8_t frameKeyRestart = 0x17;
  std::uint8_t frameCheckSeed = 0xA6;

  std::string accountServiceUrl = "http://127.0.0.1:18080";
  std::string logServiceUrl = "http://127.0.0.1:18080";
  std::string overseasLogServiceUrl = "http://127.0.0.1:18080";

  /// The Ed25519 key that method patches must be signed for. Without one every patch is refused.
  Bytes patchPublicKey;
};

/// Whether passwords may be sent to this base address: it is https, or http to this machine (127.0.0.0/8,
/// [::1] or localhost), so that nothing readable crosses a network.
bool CarriesSecretsSafely(std::string_view baseAddress);

}  // namespace kq
