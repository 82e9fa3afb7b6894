#include <gmock/gmock.h>

#include <climits>

#include "core/debug/another_class.h"
#include "core/debug/debug_helper.h"
#include "core/json/kq_json.h"
#include "core/platform/kq_util_platform.h"
#include "core/utils/kq_util_color.h"
#include "core/utils/kq_utils.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/device.h"
#include "support/engine_test.h"
#include "support/thrown.h"

namespace kq {

// The trace must find Take in a frame of its own. Clang, which only reads this file, knows no noipa.
#ifdef __clang__
#define KQ_OWN_FRAME [[gnu::noinline]]
#else
#define KQ_OWN_FRAME [[gnu::noipa]]
#endif

struct TraceProbe {
  KQ_OWN_FRAME static std::string Take() { return KQUtils::GetStackTrace() + ""; }
};

namespace {

using UtilsTest = EngineTest;
using testing::HasSubstr;

TEST_F(UtilsTest, AssertFailsForNothingEmptinessAndFalse) {
  for (const Any& passes : std::vector<Any>{true, 0, "text", Value(0), ValueList(), SceneObject::Create()}) {
    KQUtils::Assert(passes);
  }
  for (const Any& fails :
       std::vector<Any>{nullptr, false, "", Value(), Value(""), Value(false), Ref<Component>()}) {
    EXPECT_EQ(Thrown([&] { KQUtils::Assert(fails); }), "ASSERT ERROR: KQAssert Error");
  }
  EXPECT_EQ(Thrown([] { KQUtils::Assert(false, "why"); }), "ASSERT ERROR: why");
}

TEST_F(UtilsTest, TextsAreMeasuredAndCutInCodeUnits) {
  EXPECT_EQ(KQUtils::Trunc("中文字", 2), "中文");
  EXPECT_EQ(KQUtils::Trunc("😀a", 2), "😀");
  EXPECT_EQ(KQUtils::Trunc("abc", -1), "abc");
  EXPECT_EQ(KQUtils::GetStrLength("a中?😀"), 9);
  EXPECT_EQ(KQUtils::ReplaceJsonSpecialChars("it's/a\\中"), "it*s*a*中");
  EXPECT_EQ(KQUtils::ReplaceChars("a中", std::u16string(u"a中a"), std::u16string(u"中bc")), "中b");
  EXPECT_THROW(KQUtils::ReplaceChars("", std::u16string(u"ab"), {}), ArgumentError);
}

TEST_F(UtilsTest, OnlyLettersDigitsAndEastAsianScriptArePlain) {
  for (const char* plain : {"", "Name9中文かな한글"})
    EXPECT_FALSE(KQUtils::StrContainsSpecialChar(plain)) << plain;
  for (const char* special : {"a b", "中。", "5%", "é", "㊣", "a\n"}) {
    EXPECT_TRUE(KQUtils::StrContainsSpecialChar(special)) << special;
  }
}

TEST_F(UtilsTest, CaretsRaiseWhatFollowsThem) {
  for (auto [text, raised] :
       {std::pair("x^2+y^a^", "x²+ya^"), {"^(^-^1^)", "⁽⁻¹⁾"}, {"^中^\n", "中^\n"}, {"^^2", "^2"}}) {
    EXPECT_EQ(KQUtils::ProcessSuperscript(text), raised);
  }
}

TEST_F(UtilsTest, IdentifiersHaveTheirForms) {
  EXPECT_THAT(KQUtils::UUID(), testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
  EXPECT_NE(KQUtils::UUID(), KQUtils::UUID());
  EXPECT_EQ(KQUtils::GetMD5(""), "");
  EXPECT_THAT(TraceProbe::Take(),
              testing::StartsWith("stackTrace:KQUtils.GetStackTrace\n<- TraceProbe.Take\n<- "));
}

TEST_F(UtilsTest, SortingAMapGivesACopyInDictionaryOrder) {
  const ValueMap map{{"b", 1}, {"B", 2}, {"a1", 3}, {"a_", 4}};
  EXPECT_EQ(KQJson::Serialize(KQUtils::sortDictionary(map)), R"({"a_":4,"a1":3,"b":1,"B":2})");
  EXPECT_THAT(TakeLog(), testing::StartsWith(R"([error] 0["[b, 1]",)"));
}

TEST_F(UtilsTest, VectorsAndColoursAreStoredWithTwoDecimals) {
  EXPECT_EQ(KQUtils::Vector3ToString({0.5f, -0.25f, 12}), ".50;-.25;12.00");
  EXPECT_EQ(KQUtils::ColorToString({0.125f, 1.005f, -0.001f, 0.999f}), ".13;1.01;.00;1.00");
  EXPECT_EQ(KQUtils::StringToVector3(" .50; -.25;12.00\n"), (Vector3{0.5f, -0.25f, 12}));
  EXPECT_EQ(KQUtils::StringToVector2("1，2", "，;"), (Vector2{1, 2}));
  EXPECT_EQ(KQUtils::StringToColor("0;1;0"), Color::Green());
  EXPECT_THROW(KQUtils::StringToVector3("1;x;3"), FormatError);

  EXPECT_EQ(KQUtils::StringToVector3("1;x "), Vector3());
  EXPECT_EQ(KQUtils::StringToColor("0;0;0;0;0"), Color::White());
  EXPECT_EQ(KQUtils::StringToVector2(""), Vector2());
  EXPECT_EQ(TakeLog(),
            "[error] ERROR! 坐标错误！需要用英文分号分隔为3个部分，当前坐标:1;x\n"
            "[error] ERROR! 颜色错误！需要用英文分号分隔为3或4部分，当前颜色:0;0;0;0;0\n"
            "[error] err!\n");
}

TEST_F(UtilsTest, CurvesComeBackFromTheirText) {
  const Curve curve({{0, 0.1f, 0, INFINITY}, {2, -1, 1e-6f, 0, 0.25f, 0, WeightedMode::In}});
  EXPECT_EQ(KQUtils::CurveToString(curve), "0,0.1,0,Infinity,0,0,0;2,-1,1E-06,0,0.25,0,1");
  EXPECT_EQ(KQUtils::StringToCurve(KQUtils::CurveToString(curve)), curve);
  for (const char* bad : {"", "0,0,0,0,0,0", "0,0,0,0,0,0,0.5", "0,0,0,0,0,0,0;"}) {
    EXPECT_EQ(KQUtils::StringToCurve(bad), Curve::Linear(0, 0, 1, 1)) << bad;
  }
}

TEST_F(UtilsTest, EachColourParserHasItsOwnFallback) {
  EXPECT_EQ(KQUtilColor::GetColorFromHexWithoutAlpha("#FF8000"), Color::From({255, 128, 0, 255}));
  EXPECT_EQ(KQUtilColor::GetColorFromHexWithoutAlpha("magenta"), Color::Clear());
  EXPECT_EQ(KQUtilColor::HexStringToColorRGBA("#ff800080"), Color::From({255, 128, 0, 128}));
  EXPECT_EQ(KQUtilColor::HexStringToColorRGBA("#FF8000"), Color::White());
  EXPECT_EQ(KQUtilColor::HexStringToColorRGBA_New("#f00"), Color::Red());
  EXPECT_EQ(KQUtilColor::HexStringToColorRGBA_New(""), Color::White());
  EXPECT_EQ(KQUtilColor::HexStringToColorRGBA_New("#12"), Color::Clear());
}

TEST_F(UtilsTest, DebugLines) {
  DebugHelper::LogColor("hot", {255, 0, 10, 255});
  DebugHelper::Log({1, "a", true, 0.5f});
  EXPECT_EQ(AnotherClass(3).Call([](int x) { return x * x; }), 18);
  EXPECT_EQ(TakeLog(),
            "[info] <color=#FF000AFF>hot</color>\n[info] 1\ta\tTrue\t0.5\t\n"
            "[info] i = 0, sum = 9\n[info] i = 1, sum = 18\n");
}

TEST_F(UtilsTest, ThePlatformTagFollowsTheSettings) {
  using P = KQOSPlatform;
  EXPECT_EQ(KQUtilPlatform::GetCurHotFixPlatformStr(), "ANDROID_VKCOMP");
  BuildSettings::Current().isVKCOMP = false;
  const std::tuple<P, const char*, bool> cases[] = {
      {P::ANDROID, "ANDROID_VKJIT", false}, {P::IOS, "IOS_VKCOMP", false},   {P::WSA, "UWP_VKCOMP", false},
      {P::WIN, "WIN_VKCOMP", true},         {P::MACOS, "MACOS_VKJIT", true}, {P::LINUX, "UNKOWN", true}};
  for (auto [platform, tag, isPC] : cases) {
    BuildSettings::Current().osPlatform = platform;
    EXPECT_EQ(KQUtilPlatform::GetCurHotFixPlatformStr(), tag);
    EXPECT_EQ(KQUtilPlatform::IsPC(), isPC) << tag;
  }
}

TEST_F(UtilsTest, TheDeviceRecordIsCleanedAndBuiltOnce) {
  Device& device = Device::Current();
  device.id = std::string(200, 'i');
  device.model = "Joe's 5/S";
  device.reachability = [] { return Reachability::None; };
  EXPECT_EQ(KQUtils::DeviceInfo().deviceId, std::string(127, 'i'));
  device.reachability = [] { return Reachability::LocalNetwork; };
  EXPECT_EQ(KQUtils::DeviceInfo().deviceModel, "Joe*s 5*S");
  EXPECT_EQ(KQUtils::DeviceInfo().netWork, "NONE");
}

struct EchoObject : AndroidObject {
  Any Call(const std::string& method, const std::vector<Any>& arguments) override {
    if (method == "fail") throw Error("java.lang.Oops");
    return method + ":" + arguments.at(0).To<std::string>();
  }
  Any GetField(const std::string& name) override { return name == "SDK_INT" ? 33 : 0; }
  std::string ToString() override { return "the activity"; }
};

struct EchoBridge : AndroidBridge {
  std::shared_ptr<AndroidObject> CurrentActivity() override { return std::make_shared<EchoObject>(); }
  std::shared_ptr<AndroidObject> OpenClass(const std::string&) override { return CurrentActivity(); }
};

TEST_F(UtilsTest, AndroidCallsReachTheActivityIfThereIsOne) {
  EXPECT_EQ(KQUtils::AndroidCall<std::optional<std::string>>("channel"), std::nullopt);
  EXPECT_EQ(KQUtils::AndroidApiLevel(), INT_MAX);
  EXPECT_TRUE(LoggedError("android.os.Build$VERSION"));

  EchoBridge bridge;
  AndroidBridge::Install(&bridge);
  EXPECT_EQ(KQUtils::AndroidCall<std::string>("channel", {"x"}), "channel:x");
  EXPECT_THAT(TakeLog(), HasSubstr("the activity\n[info] Call VexaPlayer.channel calling..."));
  EXPECT_EQ(KQUtils::AndroidApiLevel(), 33);
  EXPECT_EQ(Thrown([] { KQUtils::AndroidCall("fail"); }), "java.lang.Oops");
  EXPECT_EQ(Thrown([] { KQUtils::AndroidCallStatic("a.B", "fail"); }), "java.lang.Oops");
}

}  // namespace
}  // namespace kq
