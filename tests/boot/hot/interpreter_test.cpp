#include <gmock/gmock.h>

#include "boot/hot/behaviours/hot_behaviour_events.h"
#include "boot/hot/behaviours/hot_behaviour_ref.h"
#include "boot/hot/hot_updater.h"
#include "engine/scene/scene.h"
#include "host_test.h"

namespace kq {
namespace {

using testing::HasSubstr;
using InterpreterTest = HostTest;

TEST_F(InterpreterTest, ACallbackOrAnIteratorCrossesOnlyIfASetRegisteredIt) {
  struct NoAdaptors : HotILInterfaceAdapters {
    void RegisterAdapters(HotInterpreter&) override {}
  };
  const std::string game = WriteFile("game", Packed(R"(
static class Game {
  static void Walk(string folder) => KQUtilFile.ProcessAllFiles(folder, path => true);
  static void Ask() => KQHttpClient.GetInstance().wwwPost("", "", null, error => {});
  static IEnumerator Wait() { yield return null; }
  static void Run() => new SceneObject().transform.StartRoutine(Wait());
})"));
  KQHotAppDomain::Init(std::make_shared<HotILInterfaceDelegate>(), std::make_shared<NoAdaptors>(),
                       std::make_shared<HotILInterfaceCLRBinding>(), game);
  EXPECT_THAT(FailureOf([&] { CallGame("Walk", Path("data")); }),
              HasSubstr("the shape bool(string) of KQUtilFile.CallBackProcessFile"));
  EXPECT_THAT(FailureOf([] { CallGame("Ask"); }),
              HasSubstr("a convertor from void(string) to KQHttpClient.OnFinishedDownloadTextError"));
  EXPECT_THAT(FailureOf([] { CallGame("Run"); }), HasSubstr("an adaptor that runs Game+"));
  EXPECT_THAT(
      FailureOf([&] { KQHotAppDomain::Init(nullptr, std::make_shared<NoAdaptors>(), nullptr, game); }),
      HasSubstr("value-type binder"));

  KQHotAppDomain::Init(nullptr, nullptr, nullptr, game);
  CallGame("Walk", Path("data"));
  CallGame("Run");
}

TEST_F(InterpreterTest, IteratorsWaitNestAndLoad) {
  Boot(R"(
class Countdown : IEnumerator {
  int left = 2;
  object IEnumerator.Current => null;
  bool IEnumerator.MoveNext() => left-- > 0;
  void IEnumerator.Reset() {}
}
static class Game {
  static void Say(string word) => Log.Info(">" + word + Time.frame);
  static IEnumerator Story() {
    try {
      yield return new Seconds(0.1f);
      Say("waited");
      yield return new Countdown();
      Say("nested");
      var request = KQResources.LoadAsync("Meshes/Quad.mesh");
      yield return request;
      Log.Info(">" + request.asset.name);
      yield return new Seconds(99);
    } finally { Log.Info(">finally"); }
  }
  static RoutineHandle Run() {
    KQResources.Init(KQBundleType.Full);
    return new SceneObject().transform.StartRoutine(Story());
  }
})");
  const auto story = CallGame("Run").To<std::shared_ptr<RoutineHandle>>();
  RunFor(1);
  story->Stop();
  EXPECT_EQ(Heard(), "waited5 nested7 Quad finally ");
}

TEST_F(InterpreterTest, ABehaviourHearsOfBeingCopiedAndStaysItselfForHotCode) {
  Boot(R"(
class Saver : ISerializationCallbackReceiver {
  HotBehaviourRef self;
  void __Init(HotBehaviourRef owner) { self = owner; }
  public void OnBeforeSerialize() { Log.Info(">before"); if (self.name == "Echo") { self.name = "Quiet"; SceneObject.Instantiate(self.sceneObject); } }
  public void OnAfterDeserialize() => Log.Info(">after");
}
static class Game {
  static bool Add(SceneObject go) => HotBehaviourRef.AddHotBehaviour(go, "Saver") is Saver;
})");
  const Ref<SceneObject> original = SceneObject::Create("Echo");
  EXPECT_TRUE(CallGame("Add", original).To<bool>());
  EXPECT_EQ(original->GetComponent<HotBehaviourRef>()
                ->hotBehaviourHotObj()
                .To<std::shared_ptr<HotAdaptorObject>>()
                ->ToString(),
            "Saver");
  Instantiate(*original);
  EXPECT_EQ(Heard(), "before after after ")
      << "the copy made from within the callback does not enter it again";
}

TEST_F(InterpreterTest, AfterAReloadNothingOfTheOldCodeRuns) {
  const auto game = [](std::string_view version) {
    return text::ReplaceAll(R"(
class Lamp {
  void __Init(HotBehaviourRef owner) {}
  void OnDisable() => Log.Info(">VERSION off");
}
static class HotBehaviourUpdater {
  public static bool quits;
  static void HotFixedUpdate() {}
  static void HotUpdate() { if (quits) KQHotAppDomain.inst.Dispose(); }
}
static class Game {
  static IEnumerator Chatter() { for (;;) { yield return null; Log.Info(">VERSION routine"); } }
  static void Begin(SceneObject go) {
    HotBehaviourRef.AddHotBehaviour(go, "Lamp");
    go.transform.StartRoutine(Chatter());
    Scenes.opened += scene => Log.Info(">VERSION observer");
    HotBehaviourTrigger.Create(go, 4, () => Log.Info(">VERSION click"));
  }
  static void Quit() { HotBehaviourUpdater.quits = true; }
  static string Version() => "VERSION" + KQHotAppDomain.HotType + KQHotAppDomain.inst.LoadedTypes.Any(type => type == typeof(Lamp));
})",
                            "VERSION", version);
  };
  Boot(game("old"));
  HotUpdater::Begin();
  const Ref<SceneObject> lamp = SceneObject::Create();
  CallGame("Begin", lamp);
  Step();
  EXPECT_EQ(Heard(), "old routine ");

  Boot(game("new"));
  Scenes::Open("Extra", SceneMode::Additive);
  lamp->GetComponent<HotBehaviourTrigger>()->DoTrigger();
  RunFor(0.1);
  lamp->SetActive(false);
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(CallGame("Version").To<std::string>(), "newInterpaTrue");

  CallGame("Quit");
  RunFor(0.1);
  EXPECT_TRUE(Hot().IsDisposed());
}

class BehaviourTest : public HostTest {
 protected:
  BehaviourTest() {
    Boot(R"(
class Panel {
  void __Init(HotBehaviourRef owner) => Log.Info(">init");
  void Awake() => Log.Info(">awake");
  void OnTap(PointerEvent pointer) => Log.Info(">tap" + pointer.position.x);
  void OnSlide() {}
  void OnStep(string id, string parameter, string extra) => Log.Info(">" + id + parameter + extra);
}
static class Game {
  static void Watch(SceneObject go) => HotBehaviourCollision.Create(go, hit => Log.Info(">hit " + hit.sceneObject.name), hit => Log.Info(">apart"));
  static void Mark(Animator animator, AnimationClip clip) {
    for (int i = 0; i < 2; ++i) HotBehaviourAnimEvent.CreateClipEvent(animator, clip, "a", null, "c", 9, "OnStep", animator.sceneObject, false);
  }
})");
  }
};

TEST_F(BehaviourTest, OnAnInactiveObjectItIsMadeAtOnceAndWakesLater) {
  const Ref<SceneObject> hidden = Spawn("active: false");
  EXPECT_TRUE(HotBehaviourRef::AddHotBehaviour(*hidden, "Panel").HasValue());
  EXPECT_EQ(Heard(), "init ");
  hidden->SetActive(true);
  EXPECT_EQ(Heard(), "awake ");
}

TEST_F(BehaviourTest, AClickReachesTheFirstHandlerUnlessItEndsADrag) {
  const Ref<SceneObject> card = SpawnUi(R"(
name: Card
rect: {sizeDelta: [400, 400]}
components:
  - Image
  - HotBehaviourRef: {hotBehaviourName: Panel}
  - HotBehaviourTrigger: {triggerTarget: $, triggerFunc: OnTap}
  - HotBehaviourTrigger: {triggerType: 5, triggerTarget: $, triggerFunc: OnSlide}
)");
  Drag({600, 360}, {700, 360});
  Click({640, 360});
  EXPECT_EQ(Heard(), "init awake tap640 ");

  HotBehaviourRef::AddHotBehaviour(*card, "Panel");
  Click({640, 360});
  EXPECT_TRUE(LoggedError("只让第一个响应函数执行！方法名：OnTap"));
  HotBehaviourTrigger::Create(*card, card, 4, "OnNothing")->DoTrigger();
  EXPECT_TRUE(LoggedError("没有在目标对象(Card)上找到此方法：OnNothing"));
  HotBehaviourTrigger::Create(*card, card, 0, "OnTap")->DoTrigger();
  EXPECT_TRUE(LoggedError("暂未实现此触发类型：PointerEnter"));

  HotBehaviourTrigger::ClearAll(*card);
  Click({640, 360});
  EXPECT_EQ(Heard(), "init awake tap640 ");
}

TEST_F(BehaviourTest, ClipEventsAndCollisionsReachHotCode) {
  const Ref<SceneObject> hero = Spawn(R"(
components:
  - BoxCollider
  - HotBehaviourRef: {hotBehaviourName: Panel}
  - Animator: {controller: {states: [{name: walk, clip: {length: 0.5}}]}}
)");
  Step();
  Animator& animator = *hero->GetComponent<Animator>();
  CallGame("Mark", animator, animator.State().clip);
  CallGame("Watch", hero);
  const Ref<SceneObject> wall = Spawn("{name: wall, components: [BoxCollider]}");
  RunFor(1);
  wall->SetActive(false);
  HotBehaviourAnimEvent::ClearClipEvents();
  animator.Play("walk");
  RunFor(1);
  EXPECT_EQ(Heard(), "init awake hit wall ac apart ");
}

}  // namespace
}  // namespace kq
