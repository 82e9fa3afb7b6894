#include "core/settings/build_settings.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace kq {
namespace {

using BuildSettingsTest = EngineTest;

TEST_F(BuildSettingsTest, AFileOverridesWhatItNamesAndNothingElse) {
  BuildSettings settings;
  settings.Load(WriteFile("s.yaml", "osPlatform: IOS\nscramblerKey: 0011223344\nframeKey: 255\noversea: 1"));
  EXPECT_EQ(settings.osPlatform, KQOSPlatform::IOS);
  EXPECT_EQ(ToHex(settings.scramblerKey), "0011223344");
  EXPECT_EQ(settings.frameKey, 255);
  EXPECT_EQ(settings.oversea, "1");
  EXPECT_EQ(ToHex(settings.desKey), "5e0ca731f49b62d8");
}

TEST_F(BuildSettingsTest, ABadFileNamesTheLineAndChangesNothing) {
  for (const char* line :
       {"colour: red", "osPlatform: AMIGA", "osPlatform: 99", "isVKCOMP: maybe", "desKey: 5E0C",
        "desKey: 5E0CA731F49B62DZ", "frameKey: 256", "frameKey: -1", "frameKeyRestart: 241",
        "frameKeyBound: 23", "patchPublicKey: 00", "logServiceUrl: ftp://x", "oversea: [1]"}) {
    BuildSettings settings;
    try {
      settings.Load(WriteFile("s.yaml", std::string("isEditor: true\n") + line));
      ADD_FAILURE() << line;
    } catch (const FileError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(Path("s.yaml:2: "))) << error.what();
    }
    EXPECT_FALSE(settings.isEditor);
  }
  EXPECT_THROW(BuildSettings().Load(Path("absent.yaml")), FileError);
}

TEST_F(BuildSettingsTest, TheAccountServiceIsReachedOverTlsOrOnThisMachine) {
  const std::pair<const char*, bool> cases[] = {
      {"http://192.0.2.1:8080", false},
      {"http://localhost.example", false},
      {"http://127.0.0.1@192.0.2.1", false},
      {"http://127.0.0.256", false},
      {"http://[::2]:1", false},
      {"ftp://127.0.0.1", false},
      {"https://192.0.2.1", true},
      {"http://127.0.0.1:1", true},
      {"http://[::1]:1", true},
      {"http://127.9.8.7/a", true},
      {"http://LocalHost:18080", true},
  };
  for (const auto& [address, accepted] : cases) {
    BuildSettings settings;
    const std::string file = WriteFile("s.yaml", fmt::format("oversea: 1\naccountServiceUrl: {}", address));
    try {
      settings.Load(file);
      EXPECT_TRUE(accepted) << address;
      EXPECT_EQ(settings.accountServiceUrl, address);
    } catch (const FileError& error) {
      EXPECT_FALSE(accepted) << address;
      EXPECT_THAT(error.what(), testing::StartsWith(file + ":2: accountServiceUrl must be an https address"));
      EXPECT_EQ(settings.oversea, "0");
    }
  }
  EXPECT_TRUE(CarriesSecretsSafely(BuildSettings().accountServiceUrl));
  BuildSettings settings;
  settings.Load(WriteFile("s.yaml", "logServiceUrl: http://192.0.2.1:8080"));
  EXPECT_EQ(settings.logServiceUrl, "http://192.0.2.1:8080") << "the event log carries no secret";
}

}  // namespace
}  // namespace kq
