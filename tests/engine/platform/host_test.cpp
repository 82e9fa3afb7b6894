/*
 * Checks what the host platform layer reports and hands on: the language behind a locale name, the
 * description of the running device, and the opening of a link through xdg-open. The tests steer
 * the code from outside, through environment variables and a small shell script that stands in for
 * the browser launcher and writes down what it was given.
 */
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/url_opener.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

using Host = EngineTest;

TEST_F(Host, LocalesNameTheirLanguage) {
  using enum SystemLanguage;
  // Script and region both matter for Chinese: "zh_TW" and "zh-Hant" give the traditional form,
  // while a bare "zh" names neither and stays plain Chinese. Suffixes such as ".UTF-8" and "@euro"
  // must not disturb the match.
  const std::pair<const char*, SystemLanguage> cases[] = {{"zh_TW.UTF-8", ChineseTraditional},
                                                          {"zh-Hant", ChineseTraditional},
                                                          {"zh-Hans-HK", ChineseSimplified},
                                                          {"zh", Chinese},
                                                          {"ja_JP", Japanese},
                                                          {"en_GB@euro", English},
                                                          {"C.UTF-8", Unknown},
                                                          {"", Unknown}};
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

TEST_F(Host, DescribesItself) {
  // Must come before Device::Current(), so that the language is read from this locale.
  setenv("LC_ALL", "zh_HK.UTF-8", 1);
  const Device& device = Device::Current();
  EXPECT_EQ(NameOf(device.language), "ChineseTraditional");
  EXPECT_EQ(device.id.size(), 32u);
  EXPECT_TRUE(device.operatingSystem.starts_with("Linux "));
  EXPECT_GT(device.memoryMegabytes, 100);
  EXPECT_NE(device.processor, "");
}

TEST_F(Host, GetsALinkAsOneUntouchedArgument) {
  // PATH now names a single directory without xdg-open in it, so even a proper link fails and the
  // error names the missing program.
  setenv("PATH", Path("bin").c_str(), 1);
  EXPECT_FALSE(UrlOpener::Open("https://a.example/"));
  EXPECT_TRUE(LoggedError("xdg-open"));

  const std::string record = Path("record");
  chmod(WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$# $1\" > " + record).c_str(), 0700);
  // "--help" and "-x:y" would read as options if passed on, and the last entry hides a line break
  // inside a link.
  for (const char* notUrl : {"", "--help", "/etc/passwd", "-x:y", "http://a\nb"}) {
    EXPECT_FALSE(UrlOpener::Open(notUrl));
    EXPECT_TRUE(LoggedError("no URL"));
  }
  // A shell would expand or split this text. The script records "$# $1", so "1 " followed by the
  // unchanged link proves that it arrived as one argument.
  const std::string link = "https://a.example/?q=$(id) `id`;'\"&b";
  EXPECT_TRUE(UrlOpener::Open(link));
  // The script runs in its own process, and the redirection creates the file before printf fills
  // it. Existence alone would therefore be too early a sign, so the content is compared too.
  EXPECT_TRUE(
      RunUntil([&] { return std::filesystem::exists(record) && files::ReadText(record) == "1 " + link; }));
}

}  // namespace
}  // namespace vexa
