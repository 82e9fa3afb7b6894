#include "ui/alerts/motion/idle_animations.h"

#include "support/ui/ui_test.h"

namespace kq {
namespace {

class IdleAnimations : public UiTest {
 protected:
  /// Checks the reading after each further `interval`, to within about two frames of motion.
  template <class F>
  void ExpectCourse(F read, double interval, std::initializer_list<float> course, float tolerance) {
    int index = 0;
    for (const float expected : course) {
      RunFor(interval);
      EXPECT_NEAR(read(), expected, tolerance) << "sample " << index++;
    }
  }
  static float Angle(const char* name) { return DeltaAngle(0, Get<Transform>(name).LocalEulerAngles().z); }
};

TEST_F(IdleAnimations, BreathRestsAtTheTopAfterItsCountAndCanTakeInChildren) {
  SpawnUi(R"(
name: Lamp
components:
  - Image: {color: red}
  - UIAnim_Breath: {minDuration: 1, maxDuraiton: 1, minCount: 2, maxCount: 2, minInterval: 2, maxInterval: 2}
children: [{name: Bulb, components: [Image]}])");
  ExpectCourse([] { return Get<Graphic>("Lamp").GetColor().a; }, 0.5,
               {0.5, 1, 0.5, 0, 0.5, 1, 1, 1, 1, 1, 0.5}, 0.11);
  EXPECT_EQ(Get<Graphic>("Lamp").GetColor().WithAlpha(1), Color::Red());
  EXPECT_EQ(Get<Graphic>("Bulb").GetColor().a, 1);
  Get<UIAnim_Breath>("Lamp").includeChildren = true;
  Step();
  EXPECT_EQ(Get<Graphic>("Bulb").GetColor().a, Get<Graphic>("Lamp").GetColor().a);
}

TEST_F(IdleAnimations, WagPausesAtBothEnds) {
  SpawnUi(
      "{name: Tail, rect: {localEulerAngles: [0, 0, 10]}, components: [UIAnim_Wag: {minInterval: 1, "
      "maxInterval: 1}]}");
  ExpectCourse([] { return Angle("Tail"); }, 0.5, {10, 10, 55, 100, 100, 100, 55, 10}, 6);
}

TEST_F(IdleAnimations, SpinnersTurnClockwise) {
  SpawnUi(
      "children: [{name: A, components: [UIAnim_Rotate: {speed: 50}]}, {name: B, components: [UIRotate]}]");
  RunFor(0.18);
  EXPECT_NEAR(Angle("A"), -10, 0.1);
  EXPECT_NEAR(Angle("B"), -50, 0.1);
}

TEST_F(IdleAnimations, ShakeIsBackInPlaceDuringEachPause) {
  const Ref<SceneObject> object =
      SpawnUi("{rect: {anchoredPosition: [3, 4]}, components: [UIAnim_Shake: {minInterval: 1}]}");
  const auto moved = [&] { return object->GetTransform().LocalPosition() != Vector3{3, 4, 0} ? 1.0f : 0.0f; };
  RunFor(0.5);
  ExpectCourse(moved, 1, {0, 1, 0, 1}, 0);
}

TEST_F(IdleAnimations, PingPongWaitsLoopsAndRestartsWithANewCurve) {
  SpawnUi(
      "{name: Ball, components: [UIAnim_PingPong: {delay: 1, duration: 1, endPos: [100, 0, 0], curve: 1}]}");
  const auto x = [] { return Get<RectTransform>("Ball").AnchoredPosition().x; };
  ExpectCourse(x, 0.5, {0, 0, 50, 100, 50, 0, 50}, 3);
  Get<UIAnim_PingPong>("Ball").curve = Ease::InQuad;
  ExpectCourse(x, 0.5, {25, 100, 75}, 5);
}

TEST_F(IdleAnimations, ReferenceWidthReachesForTheOtherRectangle) {
  SpawnUi(R"(children:
  - {name: Link, rect: {sizeDelta: [0, 8]}, components: [UIAnim_ReferenceWidth: {referTo: $End, adjustValue: -20, duration: 1}]}
  - {name: End, rect: {anchoredPosition: [300, 400]}})");
  RunFor(1);
  EXPECT_EQ(Get<RectTransform>("Link").Size(), (Vector2{480, 8}));
}

}  // namespace
}  // namespace kq
