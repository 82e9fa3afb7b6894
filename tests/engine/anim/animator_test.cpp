/*
 * Plays clips on a door with one child, Leaf, and checks the pose, the events and the state after
 * a known time. The controller starts in Open, which leads to Idle, while Stay plays Open's clip
 * and leads nowhere. Time moves by whole frames with RunFor or in one leap with Advance.
 */
#include "engine/anim/animator.h"

#include "engine/assets/asset_source.h"
#include "engine/base/registry/describe.h"
#include "support/engine_test.h"

namespace vexa {

// Receives the events of a clip. The text is noted before the reaction runs, so a test can change
// or destroy things from inside an event and still see which event it was.
struct ClipListener : Component {
  void Hear(const std::string& text) {
    heard += text;
    reaction();
  }

  std::string heard;
  Action<> reaction;
  float glow = 0;
};

// Clips refer to glow and Hear by these names, so renaming one here breaks the clip texts below.
VEXA_DESCRIBE(ClipListener) {
  type.Base<Component>();
  type.Field("glow", &ClipListener::glow);
  type.Method("Hear", &ClipListener::Hear);
}

namespace {

class Animators : public EngineTest {
 protected:
  Animators() {
    // A key is time, value and two slopes. Slope 10 from 0 to 10 makes a straight line, so x is
    // ten times the time. The events stand out of order on purpose: they must be heard as a, b, c.
    WriteFile("assets/Open.anim", R"(
curves:
  - {path: Leaf, component: Transform, property: localPosition.x, keys: [[0, 0, 10, 10], [1, 10, 10, 10]]}
  - {path: Leaf, property: active, keys: [[0, 0], [1, 1]]}
events: [[1, Hear, c], [0, Hear, a], [0.5, Hear, b]])");
    WriteFile("assets/Idle.anim", R"(
loop: true
curves: [{component: ClipListener, property: glow, keys: [[0, 0, 1, 1], [1, 1, 1, 1]]}]
events: [[0.25, Hear, i]])");
    WriteFile("assets/Door.controller", R"(
states:
  - {name: Open, clip: Open.anim, next: Idle}
  - {name: Idle, clip: Idle.anim, speed: 2}
  - {name: Stay, clip: Open.anim})");
    door = Spawn(R"(
components: [ClipListener, Animator: {controller: Door.controller}]
children: [{name: Leaf, transform: {localPosition: [0, 7, 0]}}])");
    animator = door->GetComponent<Animator>();
    listener = door->GetComponent<ClipListener>();
    leaf = door->GetTransform().Find("Leaf");
  }

  Ref<SceneObject> door;
  Ref<Animator> animator;
  Ref<ClipListener> listener;
  Ref<Transform> leaf;
};

TEST_F(Animators, PoseSendEventsAndGoOnToTheNextState) {
  RunFor(0.4);
  EXPECT_LT(Distance(leaf->LocalPosition(), Vector3{4, 7, 0}), 1e-3);
  // The active curve has keys without slopes and holds 0 until the key at second 1.
  EXPECT_FALSE(leaf->Object().ActiveSelf());
  EXPECT_EQ(listener->heard, "a");

  // From 0.4 this reaches 1.7. Open ends at 1 and sends b and c; the other 0.7 seconds run in Idle
  // at speed 2, which is 1.4 of clip time. So glow is 0.4 in the second round, and i, at 0.25, was
  // passed twice.
  animator->Advance(1.3f);
  EXPECT_EQ(leaf->LocalPosition().x, 10);
  EXPECT_TRUE(leaf->Object().ActiveSelf());
  EXPECT_EQ(animator->State().name, "Idle");
  EXPECT_NEAR(listener->glow, 0.4, 1e-3);
  EXPECT_EQ(listener->heard, "abcii");
}

TEST_F(Animators, HoldTheLastPosePauseWhenDisabledAndRestartWithTheirObject) {
  animator->Play("Stay");
  RunFor(0.2);
  animator->SetEnabled(false);
  RunFor(1);
  EXPECT_NEAR(leaf->LocalPosition().x, 2, 1e-3);
  animator->SetEnabled(true);
  // Stay does not loop and has no next state, so the extra seconds send nothing twice.
  RunFor(3);
  EXPECT_EQ(listener->heard, "abc");

  // Activating the door again starts the first state from zero, so 0.1 seconds give x = 1 whatever
  // was playing before.
  door->SetActive(false);
  door->SetActive(true);
  RunFor(0.1);
  EXPECT_EQ(animator->State().name, "Open");
  EXPECT_NEAR(leaf->LocalPosition().x, 1, 1e-3);
}

TEST_F(Animators, LetAnEventChangeTheStateTheClipOrTheObject) {
  // Runs while event a is being sent, and empties the very list it comes from. The rest of the
  // five seconds is dropped as well, or Idle's i would be heard.
  listener->reaction = [&] {
    animator->Controller()->Clips()[0]->SetEvents({});
    animator->Play("Idle");
  };
  animator->Advance(5);
  EXPECT_EQ(listener->heard, "a");

  listener->reaction = [&] { DestroyNow(door); };
  RunFor(1);
  EXPECT_FALSE(door);
}

TEST_F(Animators, TakeOverridesAndReportWhatDoesNotFit) {
  // The first curve names a missing child and the second a whole vector instead of one number.
  // Both only warn, and the third still works.
  WriteFile("assets/Odd.anim", R"(
curves:
  - {path: Gone, component: Transform, property: localScale.x}
  - {component: Transform, property: localScale}
  - {component: ClipListener, property: glow, keys: [[0, 9]]})");
  // The override goes by clip, so Stay, which also plays Open.anim, gets the odd clip too.
  WriteFile("assets/Odd.overrideController", "{original: Door.controller, overrides: {Open: Odd.anim}}");
  animator->SetController(Assets().Load<AnimatorController>("Odd.overrideController"));
  animator->Play("Stay");
  animator->Play("Fly");
  RunFor(0.1);

  EXPECT_EQ(listener->glow, 9);
  EXPECT_TRUE(LoggedWarning("no state \"Fly\""));
  EXPECT_TRUE(LoggedWarning("Gone"));
  EXPECT_TRUE(LoggedWarning("Transform.localScale at"));
}

}  // namespace
}  // namespace vexa
