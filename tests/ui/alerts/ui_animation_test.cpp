/*
 * Plays KQUIAnimation on spawned objects, alone and in groups, and samples position, scale, alpha
 * or rotation as the clock advances. UiAnimations drives single components and counts their finish
 * callbacks. UiAnimationGroups passes a whole dialog to KQUIAnimationUtil, which calls back once
 * the members taking part are done.
 */
#include "engine/anim/animator.h"
#include "engine/scene/game_time.h"
#include "engine/ui/canvas/canvas_group.h"
#include "support/ui/ui_test.h"
#include "ui/alerts/motion/kq_ui_animation_util.h"

namespace kq {
namespace {

class UiAnimations : public UiTest {
 protected:
  /// A 100 x 40 image at (10, 20), with a linear animation of one second that only a call plays.
  KQUIAnimation& Make(std::string_view fields, std::string_view rect = "") {
    // The fields text starts with the value of ChooseAnimationType and may go on with further
    // fields after a comma. Doubled braces are literal ones for fmt.
    const Ref<SceneObject> object = SpawnUi(fmt::format(
        "{{rect: {{anchoredPosition: [10, 20], sizeDelta: [100, 40], {}}}, components: [Image, CanvasGroup, "
        "KQUIAnimation: {{PlayType: Custom, AnimationDuration: 1, ZintelEase: Linear, ChooseAnimationType: "
        "{}}}]}}",
        rect, fields));
    KQUIAnimation& animation = *object->GetComponent<KQUIAnimation>();
    animation.SetAnimationFinishCallBack([this] { ++reports; });
    return animation;
  }

  static float Read(const KQUIAnimation& animation, char quantity) {
    const Transform& place = animation.GetTransform();
    if (quantity == 'a') return animation.Object().GetComponent<CanvasGroup>()->Alpha();
    // DeltaAngle makes the angle signed, so 330 reads as -30.
    if (quantity == 'r') return DeltaAngle(0, place.LocalEulerAngles().z);
    return quantity == 's' ? place.LocalScale().x : place.LocalPosition()[quantity - 'x'];
  }

  int reports = 0;
};

TEST_F(UiAnimations, EachKindTakesItsCourse) {
  struct Case {
    const char* fields;
    /// x, y, scale, alpha or rotation.
    char quantity;
    /// At the start and after each half second.
    std::vector<float> course;
    // Finish callbacks heard while the course is read: the endless kinds, a single Jump and Custom
    // give 0.
    int reports;
    const char* rect = "";
  };
  const char* doubled = "localScale: [2, 2, 2]";
  // LeftIn starts its scaled width away, 10 - 2 * 100 = -190, or 10 - 100 = -90 if IsWordSpace is
  // false. PopOut and FadeOut ignore Delay. Jump rises and falls in 1 s, then rests for 1 s.
  // Floating eases 40 units in 2 s whatever ZintelEase says: 40 * 2 * 0.25 * 0.25 = 5 after half a
  // second. Move and Rotate add TargetValue to the start, Move along the object's own axes; with
  // IsSnapping the value is the goal itself, and 330 is reached the short way, as -30.
  const Case cases[] = {
      {"PopIn, Delay: 0.5", 's', {0, 0, 1, 2}, 1, doubled},
      {"FadeIn, Delay: 0.5", 'a', {0, 0, 0.5f, 1}, 1},
      {"LeftIn, Delay: 0.5", 'x', {-190, -190, -90, 10}, 1, doubled},
      {"LeftIn, IsWordSpace: false", 'x', {-90, -40, 10}, 1, doubled},
      {"LeftIn, IsOutOfScreen: true", 'x', {-690, -340, 10}, 1},
      {"RightIn", 'x', {110, 60, 10}, 1},
      {"TopIn", 'y', {60, 40, 20}, 1},
      {"DownIn", 'y', {-20, 0, 20}, 1},
      {"PopOut, Delay: 9", 's', {2, 1, 0}, 1, doubled},
      {"FadeOut, Delay: 9", 'a', {1, 0.5f, 0}, 1},
      {"LeftOut, IsWordSpace: false", 'x', {10, -90, -190}, 1, doubled},
      {"RightOut, IsOutOfScreen: true", 'x', {10, 350, 690}, 1},
      {"TopOut", 'y', {20, 40, 60}, 1},
      {"DownOut", 'y', {20, 0, -20}, 1},
      {"Jump", 'y', {20, 40, 20, 20, 20, 40}, 0},
      {"Jump, IsLoop: false", 'y', {20, 40, 20, 20, 20, 20}, 0},
      {"BreathScale", 's', {1, 1.1f, 1.2f, 1.1f, 1, 0.9f, 0.8f, 0.9f, 1, 1.1f}, 0},
      {"Floating", 'y', {0, 5, 20, 35, 40, 35, 20, 5, 0, 5}, 0},
      {"FloatingLeftRight", 'x', {-10, -5, 10, 25, 30, 25}, 0},
      {"FloatingRightLeft", 'x', {30, 25, 10, -5, -10, -5}, 0},
      {"Move, TargetValue: [30, 0, 0]", 'y', {20, 35, 50}, 1, "localEulerAngles: [0, 0, 90]"},
      {"Move, TargetValue: [30, 0, 0], IsSnapping: true, Delay: 0.5", 'x', {10, 10, 20, 30}, 1, doubled},
      {"Rotate, TargetValue: [0, 0, 40]", 'r', {10, 30, 50}, 1, "localEulerAngles: [0, 0, 10]"},
      {"Rotate, TargetValue: [0, 0, 330], IsSnapping: true",
       'r',
       {10, -10, -30},
       1,
       "localEulerAngles: [0, 0, 10]"},
      {"Flash", 'a', {0, 0.5f, 1, 0.5f, 0, 0.5f}, 0},
      {"Custom", 'x', {10, 10, 10}, 0},
      {"FadeIn, IsUseZintelEase: false, Curve: [[0, 0], [0.5, 0.9], [1, 1]]", 'a', {0, 0.9f, 1}, 1},
  };
  // A root that is level with the object, so that the distances to its edges are plain.
  const Ref<SceneObject> root = SpawnUi("rect: {anchoredPosition: [0, 20]}");
  // The root spans x from -640 to 640. The object's left side is at 10 - 50 = -40, 600 from the
  // edge, and LeftIn starts its own width further out: 10 - 600 - 100 = -690.
  KQUIAnimation::InitUIRoot(root->GetTransform(), {1280, 720, 0});
  for (const Case& each : cases) {
    SCOPED_TRACE(each.fields);
    KQUIAnimation& animation = Make(each.fields, each.rect);
    reports = 0;
    animation.PlayAnimation();
    for (const float& expected : each.course) {
      // The first value is read before any time passes; comparing addresses tells it apart from
      // equal numbers later in the course.
      if (&expected != each.course.data()) RunFor(0.5);
      EXPECT_NEAR(Read(animation, each.quantity), expected, 0.01);
    }
    EXPECT_EQ(reports, each.reports);
    DestroyNow(animation.Object());
  }
}

TEST_F(UiAnimations, ShakeSwingsPausesAndGetsItsDecorationOnce) {
  WriteFile("assets/Glow.prefab", "{name: Glow, transform: {localPosition: [5, 5, 0]}}");
  KQUIAnimation& animation = Make("Shake, Effect: Glow.prefab, IgnoreTimeScale: true");
  SceneObject::Create("Icon", animation.GetTransform());
  animation.PlayAnimation();
  animation.KillCurrentTween();
  animation.PlayAnimation();
  Time::SetScale(0);
  // Read at 0.1, 0.9, 1.5 and 2.1 s: swinging, still swinging, resting, and swinging again. The
  // direction is left open, so only the size is compared.
  for (const auto& [wait, swing] : {std::pair{0.1, 30}, {0.8, 30}, {0.6, 0}, {0.6, 30}}) {
    RunFor(wait);
    EXPECT_NEAR(std::abs(Read(animation, 'r')), swing, 0.1);
  }
  // Two plays leave one Glow beside Icon. It goes in as the first child, with its prefab offset
  // cleared.
  ASSERT_EQ(animation.GetTransform().ChildCount(), 2);
  EXPECT_EQ(animation.GetTransform().Child(0).Name(), "Glow");
  EXPECT_EQ(animation.GetTransform().Child(0).LocalPosition(), Vector3());
}

TEST_F(UiAnimations, AutoPlayRepeatsOnEnablingOnlyIfDisablingKills) {
  for (const bool kills : {true, false}) {
    KQUIAnimation& animation = Make("PopIn");
    // Make enabled the component as Custom, so the first play falls in the first round below.
    // Without the kill, later enablings add no report.
    animation.PlayType = AnimationPlayType::AutoPlay;
    animation.AutoKillOnDisable = kills;
    reports = 0;
    for (int round = 0; round < 3; ++round) {
      animation.SetEnabled(false);
      animation.SetEnabled(true);
      RunFor(1);
    }
    EXPECT_EQ(reports, kills ? 3 : 1);
  }
}

TEST_F(UiAnimations, OnlyFadeOutReportsBeingCutShort) {
  for (const char* kind : {"PopOut", "FadeOut"}) {
    KQUIAnimation& animation = Make(kind);
    for (int round = 0; round < 2; ++round) {
      animation.PlayAnimation();
      animation.SetEnabled(false);
      animation.SetEnabled(true);
    }
  }
  // Four plays were cut off, two of each kind. The wait lets any that went on finish, yet one
  // report comes in all.
  RunFor(2);
  EXPECT_EQ(reports, 1);
}

TEST_F(UiAnimations, WithoutARootTheScreenEdgeIsAtTheObject) {
  KQUIAnimation& animation = Make("LeftIn, IsOutOfScreen: true");
  animation.PlayAnimation();
  EXPECT_TRUE(LoggedWarning("InitUIRoot"));
  // The distance to the edge counts as 0, which leaves the object's own width: 10 - 0 - 100.
  EXPECT_EQ(Read(animation, 'x'), -90);
}

class UiAnimationGroups : public UiTest {
 protected:
  UiAnimationGroups() {
    WriteFile("assets/Open.anim",
              "curves: [{component: Transform, property: localScale.x, keys: [[0, 0], [1.5, 3]]}]");
    dialog = SpawnUi(R"(
name: Dialog
components: [Image, KQUIAnimation: {ChooseAnimationType: FadeOut, PlayType: PlayOnHide, AnimationDuration: 1}]
children:
  - {components: [KQUIAnimation: {ChooseAnimationType: PopIn}]}
  - {name: Idle, active: false, components: [KQUIAnimation: {ChooseAnimationType: Floating}]}
  - name: Door
    components:
      - Animator: {controller: {states: [{name: Rest}, {name: Open, clip: Open.anim}]}}
      - KQUIAnimation: {ChooseAnimationType: Animator, AnimationStateName: Open})");
  }

  KQUIAnimationUtil& groups = KQUIAnimationUtil::GetInstance();
  Ref<SceneObject> dialog;
  int calls = 0;
  KQCallBackVoid count = [this] { ++calls; };
};

TEST_F(UiAnimationGroups, CallBackOnceAfterTheLastActiveMember) {
  // The callback waits for Door, whose clip lasts 1.5 s: none at 1.4 s, one by 1.55 s. Idle is
  // inactive and left out, or its endless floating would hold the callback back.
  groups.PlayDialogShowAnimation(dialog, count);
  RunFor(1.4);
  EXPECT_EQ(calls, 0);
  RunFor(0.15);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Get<Transform>("Door").LocalScale().x, 3);
  EXPECT_FALSE(Get<Animator>("Door").Enabled());

  for (int replay = 0; replay < 2; ++replay) {
    // Played on its own, a member must not set off the group's callback again.
    Get<KQUIAnimation>("Door").PlayAnimation();
    RunFor(2);
  }
  EXPECT_EQ(calls, 1);
}

TEST_F(UiAnimationGroups, NeverCallBackWithAnEndlessMember) {
  dialog->GetTransform().Find("Idle")->Object().SetActive(true);
  groups.PlaySceneShowAnimation(dialog, count);
  RunFor(10);
  EXPECT_EQ(calls, 0);
}

TEST_F(UiAnimationGroups, HidingBlocksThePointerAndSilencesThoseLeftOut) {
  groups.PlaySceneCustomAnimation(dialog, "Open", [] { FAIL(); });
  EXPECT_EQ(HitAt(dialog), "Dialog");
  // Door is still opening and takes no part in hiding, so the callback waiting for it has to be
  // dropped; its clip would end within the 3 s and run FAIL.
  groups.PlayDialogHideAnimation(dialog, count);
  EXPECT_EQ(HitAt(dialog), "");
  RunFor(3);
  EXPECT_EQ(calls, 1);

  // With nothing to play the callback runs at once, which makes 1 + 2 = 3. State names are matched
  // by case, so "open" finds none.
  groups.PlayDialogHideAnimation(nullptr, count);
  groups.PlaySceneCustomAnimation(dialog, "open", count);
  EXPECT_EQ(calls, 3);
}

TEST_F(UiAnimationGroups, AStatePlayedFromTheCallbackRunsFromItsStart) {
  // The second play starts inside the first one's callback at 1.5 s, when Open stands at its end,
  // and must go back to 0: at 2 s the state time is 0.5, and the second end falls at 3 s.
  groups.PlaySceneCustomAnimation(dialog, "Open",
                                  [this] { groups.PlaySceneCustomAnimation(dialog, "Open", count); });
  RunFor(2);
  EXPECT_NEAR(Get<Animator>("Door").StateTime(), 0.5, 0.05);
  RunFor(1.1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kq
