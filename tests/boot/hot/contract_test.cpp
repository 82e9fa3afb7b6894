#include <gmock/gmock.h>

#include "boot/hot/behaviours/hot_behaviour_ref.h"
#include "boot/hot/domain/hot_domains.h"
#include "boot/hot/hot_updater.h"
#include "engine/base/registry/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"
#include "host_test.h"

namespace kq {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// One small game, in C# and compiled in.
constexpr std::string_view kGame = R"(
public class Animal { string Secret() => "base"; }
public class Dog : Animal { public string Bark(string at, int times) => at + times; }
public static class Game {
  static int Twice(int n) => n * 2;
  static bool IsNull(string text) => string.IsNullOrEmpty(text);
}
public static class LoadingClient { static void Init(Component startup) => Log.Info(">init " + startup.name); }
public static class HotBehaviourUpdater {
  static void HotUpdate() { Log.Info(">frame"); if (Time.frame == 2) throw new Exception("boom"); }
  static void HotFixedUpdate() => Log.Info(">step");
}
public class Lamp {
  HotBehaviourRef self;
  void __Init(HotBehaviourRef owner) { self = owner; }
  void Awake() { bool found; Log.Info(">awake " + self.GetRefCommon("colour", out found) + self.GetRefVexaObject("bulb", out found).name); }
  void __HotOnEnable() => Log.Info(">on");
  void Start() { throw new Exception("boom"); }
  void OnApplicationPause(bool paused) => Log.Info(paused ? ">pause" : ">resume");
  void OnDestroy() => Log.Info(">destroy");
})";

struct Animal {};
struct Dog : Animal {};
struct Game {};
struct LoadingClient {};
struct HotBehaviourUpdater {};
struct Lamp {
  Ref<HotBehaviourRef> self;
};

KQ_DESCRIBE(Animal) {
  type.NativeOnly();
  type.Method("Secret", OnObject([](Animal&) { return "base"; }));
}

KQ_DESCRIBE(Dog) {
  type.NativeOnly();
  type.Base<Animal>();
  type.Method("Bark",
              OnObject([](Dog&, const std::string& at, int times) { return at + std::to_string(times); }));
}

KQ_DESCRIBE(Game) {
  type.NativeOnly();
  type.Method("Twice", [](int n) { return n * 2; });
  type.Method("IsNull", [](const std::string& text) { return text.empty(); });
}

KQ_DESCRIBE(LoadingClient) {
  type.NativeOnly();
  type.Method("Init", [](Component& startup) { Log::Info(">init {}", startup.Name()); });
}

KQ_DESCRIBE(HotBehaviourUpdater) {
  type.NativeOnly();
  type.Method("HotFixedUpdate", [] { Log::Info(">step"); });
  type.Method("HotUpdate", [] {
    Log::Info(">frame");
    if (Time::Frame() == 2) throw Error("boom");
  });
}

KQ_DESCRIBE(Lamp) {
  type.NativeOnly();
  type.Method("__Init", OnObject([](Lamp& lamp, Ref<HotBehaviourRef> owner) { lamp.self = owner; }));
  type.Method("Awake", OnObject([](Lamp& lamp) {
                bool found = false;
                Log::Info(">awake {}{}", *lamp.self->GetRefCommon("colour", found),
                          lamp.self->GetRefVexaObject("bulb", found)->Name());
              }));
  type.Method("__HotOnEnable", OnObject([](Lamp&) { Log::Info(">on"); }));
  type.Method("Start", OnObject([](Lamp&) { throw Error("boom"); }));
  type.Method("OnApplicationPause",
              OnObject([](Lamp&, bool paused) { Log::Info(paused ? ">pause" : ">resume"); }));
  type.Method("OnDestroy", OnObject([](Lamp&) { Log::Info(">destroy"); }));
}

class ContractTest : public HostTest, public testing::WithParamInterface<KQHotType> {
 protected:
  void SetUp() override { Boot(kGame, GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Modes, ContractTest,
                         testing::Values(KQHotType::Interpa, KQHotType::LegacyHotDll, KQHotType::LegacyNoHot),
                         [](const auto& mode) { return EnumName(mode.param); });

TEST_P(ContractTest, CreatesAndCallsByNameCountTypesAndHandle) {
  const Any dog = Hot().CreateInstance("Dog");
  const std::vector<Any> arguments{"cat", 3};
  EXPECT_EQ(Hot().CallMethod(dog, "Bark", arguments).To<std::string>(), "cat3");
  EXPECT_EQ(Hot()
                .CallMethod(dog, Hot().GetMethod(dog, "Bark", TypesOf<std::string, int>()), arguments)
                .To<std::string>(),
            "cat3");
  EXPECT_EQ(Hot().CallMethod(dog, "Secret", TypesOf<>(), kNoArguments).To<std::string>(), "base");
  EXPECT_EQ(CallGame("Twice", 21).To<int>(), 42);
  EXPECT_TRUE(CallGame("IsNull", nullptr).To<bool>());

  EXPECT_FALSE(Hot().CreateInstance("Cat").HasValue());
  EXPECT_FALSE(Hot().GetMethod(dog, "Bark", 1));
  EXPECT_TRUE(Hot().GetType("Dog").HasValue());
  EXPECT_GE(Hot().LoadedTypes().size(), 6u);
}

TEST_P(ContractTest, EveryMistakeHasItsText) {
  const Any dog = Hot().CreateInstance("Dog");
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { Hot().CallMethod(dog, "Bark", std::nullopt); }, "不能只传一个null参数"},
      {[&] { Hot().CallStaticMethod("Game", "Twice", std::nullopt); }, "不能只传一个null参数"},
      {[&] { Hot().CallMethod(dog, "Purr", kNoArguments); }, "没有找到此成员方法：Dog::Purr（参数个数：0）"},
      {[&] { Hot().CallMethod(dog, HotMethod(), kNoArguments); }, "传入方法不能为null！脚本名称：Dog"},
      {[&] { Hot().CallStaticMethod(HotMethod(), kNoArguments); }, "传入方法不能为null！"},
      {[&] { Hot().GetStaticMethod("Cat", "Purr", TypesOf<>()); }, "没有找到此脚本：Cat"},
      {[&] { Hot().GetStaticMethod("Game", "Half", TypesOf<int>()); },
       "没有找到此方法：Half，目标脚本：Game，期望参数个数：1"},
      {[&] {
         Hot().CallMethod(dog, "Bark", std::vector<Any>{"cat", "3"});
       },
       "参数类型不正确，方法名：Bark，第1个(从0开始)的参数类型："},
  };
  for (const auto& [mistake, text] : cases) EXPECT_THAT(FailureOf(mistake), StartsWith(text));
}

TEST_P(ContractTest, TheModesDifferWhereTheirLookupsDo) {
  const std::string instanceAsStatic =
      FailureOf([] { Hot().CallStaticMethod("Dog", "Secret", kNoArguments); });
  const std::string wrongTypes =
      FailureOf([] { Hot().GetStaticMethod("Game", "Twice", TypesOf<std::string>()); });
  const std::string noClass = FailureOf([] { Hot().CallStaticMethod("Cat", "Purr", kNoArguments); });
  const std::string again = FailureOf([] { KQHotAppDomain::Init(nullptr, nullptr, nullptr); });
  if (GetParam() == KQHotType::Interpa) {
    EXPECT_EQ(instanceAsStatic, "ERROR：这不是一个静态方法：Dog::Secret");
    EXPECT_EQ(
        wrongTypes,
        "参数类型不正确，方法名：Twice，第0个(从0开始)的参数类型：System.Int32，传入类型：System.String");
    EXPECT_EQ(noClass, "没有找到此脚本：Cat");
    EXPECT_EQ(again, "nothing was thrown");
  } else {
    EXPECT_EQ(instanceAsStatic, "没有找到此静态方法：Dog.Secret（参数个数：0）");
    EXPECT_THAT(wrongTypes, StartsWith("没有找到此方法：Twice"));
    EXPECT_EQ(noClass, "没有找到此静态方法：Cat.Purr（参数个数：0）");
    EXPECT_TRUE(LoggedError("error! not find scriptName: Cat"));
    EXPECT_EQ(again, "ASSERT ERROR: 只有Interpa模式才允许二次加载DLL");
  }
}

TEST_P(ContractTest, TheEntryRunsFirstAndFramesGoOnAfterAFailure) {
  HotUpdater::Begin();
  HotUpdater::Begin();
  HotInterfaceLogic::ShowLoadingClient(SceneObject::Create("Startup")->GetTransform());
  Step();
  Scenes::Open("Next", SceneMode::Single);
  RunFor(2 * kFrame);
  EXPECT_TRUE(LoggedError("boom"));
  EXPECT_EQ(Heard(), "init Startup step frame step frame step frame ");
}

TEST_P(ContractTest, ABehaviourOfATemplateGetsItsReferencesAndItsLifecycle) {
  const Ref<SceneObject> lamp = Spawn(R"(
name: Hall
components: [{HotBehaviourRef: {hotBehaviourName: Lamp, ReferencesCommon: {colour: red}, ReferencesObject: {bulb: $Bulb}}}]
children: [{name: Bulb}]
)");
  Step();
  EXPECT_TRUE(LoggedError("error! gameObject: Hall, method: Start, behaviour: Lamp， errmsg："));
  FrameLoop::SetPaused(true);
  lamp->Send("OnWake");
  DestroyNow(lamp);
  EXPECT_EQ(Heard(), "awake redBulb on pause awake redBulb destroy ");

  Spawn("{name: Attic, components: [{HotBehaviourRef: {hotBehaviourName: Candle}}]}");
  EXPECT_TRUE(LoggedError("no HotBehaviourName: Candle， in obj：Attic"));
}

TEST_F(HostTest, AMissingOrBrokenAssemblyIsThrown) {
  Packed("");
  EXPECT_EQ(FailureOf([&] { KQHotAppDomain::Init(nullptr, nullptr, nullptr, Path("absent")); }),
            "没有找到DLL路径：" + Path("absent"));
  EXPECT_FALSE(KQHotAppDomain::Inited());

  EXPECT_THROW(KQHotAppDomain::Init(nullptr, nullptr, nullptr, WriteFile("junk", "not an assembly")), Error);
  EXPECT_TRUE(LoggedError("解压异常"));
  EXPECT_TRUE(LoggedError("DLL解密失败："));
  EXPECT_FALSE(CallGame("Twice", 1).HasValue());
  EXPECT_TRUE(LoggedError("hot dll 未初始化！当前调用：Game.Twice"));
}

TEST_F(HostTest, TheEditorLoadsSymbolsSoThatAFailureNamesItsLine) {
  constexpr std::string_view source =
      "static class Game {\n  static void Fail() {\n    throw new Exception(\"boom\");\n  }\n}";
  BuildSettings::Current().isEditor = true;
  const std::string build = "DependsFiles/HotKscriptProject/HotKscriptProject/KQHotRelease.bytes";
  WriteFile(build, Packed(source, KQHotType::LegacyHotDll));
  WriteFile(build + ".mdb", AsText(csharp::Compile(source).symbols));
  KQHotAppDomain::Init(nullptr, nullptr, nullptr);
  EXPECT_THAT(FailureOf([] { CallGame("Fail"); }), HasSubstr("test.cs:3"));
  EXPECT_TRUE(KQHotAppDomainLegacy::EditorLoadAssembly()->GetType("Game").HasValue());
  EXPECT_TRUE(KQHotAppDomainInterpa::EditorLoadAppDomain()->GetDomain()->FindClass("Game"));
}

}  // namespace
}  // namespace kq
