#include "core/settings/build_settings.h"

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

}  // namespace
}  // namespace kq
