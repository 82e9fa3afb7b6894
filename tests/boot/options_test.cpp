#include "boot/options/app_options.h"
#include "boot/options/scene_guards.h"
#include "boot_test.h"
#include "support/clr/hot_code.h"

namespace kq {
namespace {

using SceneGuards = BootTest;
using Options = BootTest;

TEST_F(SceneGuards, AnotherSceneGoesToTheStartOnlyBeforeTheBootHasBegun) {
  Spawn("{name: Town, components: [CheckStartupScene]}");
  EXPECT_EQ(AwaitEntry(), "package");
  EXPECT_TRUE(Startup::isInStartupScene());

  Spawn("{name: Town, components: [CheckStartupScene]}");
  Destroy(Controller().Object());
  RunFor(0.1);
  EXPECT_TRUE(Shows("Town"));
  EXPECT_FALSE(Startup::isInStartupScene());
}

TEST_F(SceneGuards, OnlyOneLivesAtATime) {
  const auto spawn = [this] { return Spawn("{name: One, components: [CheckOnlyOne]}"); };
  const Ref<SceneObject> first = spawn();
  const Ref<SceneObject> second = spawn();
  const Ref<SceneObject> hidden = Spawn("{name: Marker, components: [HideNotEditor]}");
  LogCollector::Init();
  LogCollector::Init();
  Step();
  EXPECT_TRUE(first && !second && hidden && !Shows("Marker"));

  Destroy(first);
  LogCollector::Destroy();
  Step();
  const Ref<SceneObject> third = spawn();
  Step();
  EXPECT_TRUE(third);
  EXPECT_FALSE(Shows("LogCollector"));
}

TEST_F(Options, TheFirstOnesCountAndFunctionKeysSwitchTheCursor) {
  Spawn("{name: First, components: [AppOptions: {testNetDelay: 2}]}");
  Spawn("{name: Second, components: [AppOptions]}");
  EXPECT_EQ(AppOptions::inst()->testNetDelay, 2);
  PressKey(Key::F2, Key::F1);
  EXPECT_FALSE(Input::cursorVisible);
  PressKey(Key::F2);
  EXPECT_TRUE(Input::cursorVisible);
}

TEST_F(Options, AGameLogsOnlyInTheEditorAndHearsItsBehaviour) {
  const Ref<SceneObject> object = Spawn("{name: Options, components: [AppOptions: {ShowLog: true}]}");
  const HotCode hot(R"(
    static void Talk() {
      EditorDebug.Log("layer ", LayerDefine.LayerEffect, null, "!");
      EditorDebug.LogWarning("context", AppOptions.inst);
      EditorDebug.LogFormat("{1} and {0}", "a", 2);
      EditorHelper.RefreshDataBase();
    }
    static void Unload() => SonaraBank.UnloadBattleCharBNK(new KeyValuePair<string, uint>("hero", 4000000000));
    static string story = "";
    static string Story() => story;
    static void Watch(SceneObject target) {
      var each = target.AddComponent<EmptyVexaBehaviour>();
      each.onStart = () => { story += "start "; each.enabled = false; each.enabled = true; };
      each.onEnable = () => { story += "on "; each.onDisable = null; };
      each.onDisable = () => story += "off ";
      each.onDestroy = () => story += "gone";
    })");
  TakeLog();
  hot.Call("Talk");
  EXPECT_EQ(TakeLog(), "[error] 此接口只有EDITOR模式能调用！\n");
  settings.isEditor = true;
  hot.Call("Talk");
  EXPECT_EQ(TakeLog(), "[info] layer 12!\n[warn] context\n[info] 2 and a\n");

  std::uint32_t unloaded = 0;
  SonaraBank::bankUnloaded.Add([&](std::uint32_t bank) { unloaded = bank; });
  hot.Call("Unload");
  EXPECT_EQ(unloaded, 4000000000);

  hot.Call("Watch", object);
  Step();
  DestroyNow(object);
  EXPECT_EQ(hot.Get<std::string>("Story"), "start off on gone");
}

}  // namespace
}  // namespace kq
