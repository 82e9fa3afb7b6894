/*
 * Plays skills made of timeline phases and checks the events they report, the tracks they run and
 * what they leave behind. The fixture writes the assets, spawns the main camera and builds a skill
 * from track descriptions. Its callback adds each event with its time to heard and then passes the
 * type to onEvent, where a test can react. Time starts at zero in a test and moves only through
 * Step and RunFor, so the expected strings contain exact times.
 */
#include "engine/assets/asset_source.h"
#include "engine/gfx/post/post_volume.h"
#include "engine/gfx/renderer.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"
#include "render/post/effects.h"
#include "render/skill/skill_render.h"
#include "render/tracks/missiles.h"
#include "render/tracks/motion_shadow.h"
#include "support/gfx/gfx_test.h"

namespace kq {
namespace {

class SkillTest : public EngineTest {
 protected:
  SkillTest() {
    // The files have to exist before a skill is spawned, since its description refers to them by
    // name.
    WriteFile("assets/hero.skeleton", R"(
bones: [{name: root}]
slots: [{name: body, bone: root, attachment: body}]
skins: {default: {body: {size: [2, 2]}}}
animations: {idle: {}, cast: {}}
)");
    WriteFile("assets/dart.prefab", "children: [{name: Tip}]");
    eye = Spawn(
        "{tag: MainCamera, transform: {localPosition: [0, 0, -10]}, components: [Camera, CameraBrain, "
        "PostVolume]}");
  }

  /// A skill with the phases A, of these tracks, and B, which reports "b" after 0.3 s.
  Ref<SkillRender> Skill(std::string_view tracks, std::string_view endBehaviour = "None") {
    // Doubled braces are literal ones for the formatter. The two single pairs take the tracks and
    // the end behaviour of phase A. Names after a dollar sign refer to objects in this same tree.
    Ref<SkillRender> skill = Spawn(fmt::format(R"(
components: [SkillRender]
children:
  - {{name: Skelo, components: [{{SkeletonAnimation: {{data: hero.skeleton}}}}]}}
  - {{name: EffectPos}}
  - {{name: TargetPos, children: [{{name: Foe, transform: {{localPosition: [6, 0, 0]}}}}]}}
  - {{name: CMs, children: [{{name: CM_Original, components: [VirtualCamera]}}, {{name: Close, components: [{{VirtualCamera: {{priority: 0, fieldOfView: 20}}}}]}}]}}
  - name: TLs
    children:
      - name: A
        components:
          - Director:
              timeline: {{length: 1, tracks: [{}]}}
              endBehaviour: {}
              bindings: {{Hero: $Skelo}}
              references: {{from: $EffectPos, to: $TargetPos, close: $Close}}
      - name: B
        components:
          - Director: {{timeline: {{tracks: [{{type: EventRecordTrack, clips: [{{start: 0.29, duration: 0.21, eventType: b}}]}}]}}}}
)",
                                               tracks, endBehaviour))
                                 ->GetComponent<SkillRender>();
    skill->SetEventCallBack(
        [this](const std::string& type, const std::string& parameter, Ref<SceneObject> anchor) {
          // The event is noted before onEvent runs, so it is on record even if the listener
          // throws.
          heard += fmt::format("{}{}{}@{:.2f} ", type, parameter, anchor ? anchor->Name() : "", Time::Now());
          onEvent(type);
        });
    return skill;
  }

  static std::string Events(std::string_view clips) {
    return fmt::format("{{type: EventRecordTrack, clips: [{}]}}", clips);
  }

  template <class T>
  static int Count() {
    int count = 0;
    // Goes through the engine's live objects and not through a scene, so it also finds objects
    // that are not in a hierarchy, such as meshes.
    Objects::ForEach([&](EngineObject& object) { count += dynamic_cast<T*>(&object) != nullptr; });
    return count;
  }

  Ref<SceneObject> eye;
  std::string heard;
  Action<const std::string&> onEvent;
};

TEST_F(SkillTest, EventsFireInTimeOrderOneAFrameAndSurviveAFailingListener) {
  const Ref<SkillRender> skill = Skill(
      Events(R"({start: 0.89, duration: 0.1, eventType: late}, {start: 0.1, duration: 0.1, eventType: ""},
      {start: 0.49, duration: 0.1, eventType: hit, eventParam: "1", parentObject: to}, {start: 0.49, duration: 0.1, eventType: hit, eventParam: "2"})"));
  onEvent = [](const std::string& type) {
    if (type == "late") throw Error("boom");
  };
  RunFor(1);
  EXPECT_EQ(heard, "") << "no phase plays by itself";
  skill->StartTL();
  RunFor(2);
  // Playing starts at 1 s. Both hits are due at 0.49, but only one record fires in a frame, so the
  // second follows a frame later.
  EXPECT_EQ(heard, "hit1TargetPos@1.50 hit2@1.52 late@1.90 ");
  EXPECT_TRUE(LoggedError("boom"));
}

TEST_F(SkillTest, TheRecordInTheSlotFiresInTheNextPhase) {
  const Ref<SkillRender> skill = Skill(Events(
      "{start: 0.39, duration: 0.1, eventType: left}, {start: 0.5, duration: 0.1, eventType: dropped}"));
  skill->Play("A");
  RunFor(0.1);
  // The record of A that is next in line stays in place when B takes over, and now waits for its
  // time on the clock of B.
  skill->Play("B");
  RunFor(1);
  // It fires 0.4 s into B, which started at 0.1. B's own event was due at 0.40 but queues behind
  // it and comes one frame later. The second record of A had not been lined up yet and is lost.
  EXPECT_EQ(heard, "left@0.50 b@0.52 ");
}

TEST_F(SkillTest, PhasesChainByEventByTextOrByList) {
  const Ref<SkillRender> skill = Skill(Events("{start: 0.19, duration: 0.1, eventType: playNextPhase}"));
  // On "b" the skill is finished, and on the other event the listener itself starts B, from within
  // the callback.
  onEvent = [&](const std::string& type) { type == "b" ? skill->OnAllFinish() : skill->Play("B"); };
  skill->Play("A");
  RunFor(2);
  EXPECT_EQ(std::exchange(heard, {}), "playNextPhase@0.20 b@0.50 ");
  EXPECT_EQ(skill->skelo()->AnimationOn(0), "idle");

  onEvent = nullptr;
  // Empty entries in the list are skipped, so B plays twice.
  skill->StartTL("B;B;;", [this] { heard += "done "; });
  RunFor(0.96);
  // Both runs have reported by now, but the end callback must not have come yet.
  EXPECT_EQ(heard, "b@2.32 b@2.80 ");
  RunFor(1.04);
  EXPECT_TRUE(std::exchange(heard, {}).ends_with("done "));

  skill->StartTL({"A", "B"});
  RunFor(2);
  // A takes its full second from 4 s on, and B reports 0.3 s into its own run. Played from a list,
  // A does not report playNextPhase.
  EXPECT_EQ(std::exchange(heard, {}), "b@5.30 ");

  EXPECT_THROW(skill->StartTL("A;Nothing", nullptr), ArgumentError);
  // This text plays no phase, but the end callback still has to come.
  skill->StartTL("-1", [this] { heard += "done "; });
  RunFor(1);
  EXPECT_EQ(heard, "done ");
}

TEST_F(SkillTest, ALoopingPhaseFiresOnceAndAnEmptyTrackHidesTheEvents) {
  const Ref<SkillRender> looping = Skill(Events("{start: 0.09, duration: 0.1, eventType: once}"), "Loop");
  // A looping phase has no end, which is reported as a duration of -1.
  EXPECT_EQ(looping->GetPhaseData("A").duration, -1);
  EXPECT_EQ(looping->GetPhaseData("A").mode, WrapMode::Loop);
  // The null entry stands for an empty track. With it in the timeline the phase has no event track
  // at all, so playing it reports nothing.
  const Ref<SkillRender> gapped = Skill(Events("{eventType: never}") + ", null");
  EXPECT_FALSE(gapped->GetPhaseData("A").events);
  looping->Play("A");
  gapped->Play("A");
  RunFor(3);
  EXPECT_EQ(heard, "once@0.10 ");
}

TEST_F(SkillTest, StoppingFreezesTheEventsAndForcingOnlyReportsTheEnd) {
  const Ref<SkillRender> skill = Skill(Events("{start: 0.29, duration: 0.1, eventType: hit}"));
  skill->Play("A");
  RunFor(0.1);
  skill->skelo()->SetAnimation(0, "cast", true);
  skill->Stop();
  EXPECT_EQ(skill->skelo()->AnimationOn(0), "idle");
  RunFor(1);
  skill->ForceAllFinish();
  // The hit was due at 0.3 s and never comes after Stop. Forcing the end adds just this one event,
  // at the time of the call.
  EXPECT_EQ(heard, "allFinish@1.10 ");
  skill->SetEventCallBack(nullptr);
  // Without a callback this must pass quietly.
  skill->ForceAllFinish();
}

TEST_F(SkillTest, FlippingMirrorsTheAnchorsAndTheFigure) {
  const Ref<SkillRender> skill = Skill(Events(""));
  const Transform& foe = *skill->GetTransform().Find("TargetPos/Foe");
  // The second round shows that flipping sets a side and does not just toggle or add up.
  for (const bool flip : {true, false}) {
    skill->FlipAll(flip);
    EXPECT_NEAR(foe.Position().x, flip ? -6 : 6, 1e-4);
    EXPECT_EQ(skill->skelo()->scaleX, flip ? -1 : 1);
  }
  DestroyNow(skill->GetTransform().Find("EffectPos")->Object());
  EXPECT_THROW(skill->FlipEffect(true), MissingObjectError);
}

TEST_F(SkillTest, CameraTracksCutAwayAndBackToWhereTheCameraStood) {
  const Ref<SkillRender> skill = Skill("{type: CameraTrack, clips: [{duration: 0.5, camera: close}]}");
  skill->Play("A");
  Step();
  EXPECT_EQ(eye->GetComponent<Camera>()->fieldOfView, 20);
  RunFor(0.6);
  // The close camera stands at the origin, so a view that stayed with it would be noticed here.
  EXPECT_EQ(eye->GetTransform().Position(), (Vector3{0, 0, -10}));
  EXPECT_EQ(eye->GetComponent<Camera>()->fieldOfView, 60);
}

TEST_F(SkillTest, AShakeRepeatsItselfAndPutsTheCameraBack) {
  const Ref<SkillRender> skill =
      Skill("{type: CameraShakeTrack, clips: [{duration: 0.5, frequency: 9, seed: 7}]}");
  Vector3 seen[2];
  for (Vector3& position : seen) {
    skill->Play("A");
    RunFor(0.2);
    position = eye->GetTransform().Position();
    RunFor(0.5);
    EXPECT_EQ(eye->GetTransform().Position(), (Vector3{0, 0, -10}));
  }
  // The same seed must give exactly the same path. The check below rules out that the positions
  // agree only because nothing moved.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_GT(Length(seen[0].XY()), 0.01);

  DestroyNow(eye);
  skill->Play("A");
  RunFor(0.2);
  EXPECT_TRUE(LoggedError("CreatePlayable and Main Camera null"));
}

TEST_F(SkillTest, TheBlurIsOnForItsClipEveryTime) {
  const Ref<SkillRender> skill =
      Skill("{type: RadialBlurTrack, name: Blur, clips: [{duration: 0.5, intensity: 0.3}]}");
  const Ref<PostVolume> volume = eye->GetComponent<PostVolume>();
  // The volume is outside the skill's tree, so its description cannot name it. The first director
  // found is that of phase A.
  skill->Object().GetComponentInChildren<Director>()->bindings["Blur"] = volume;
  for (int play = 0; play < 2; ++play) {
    skill->Play("A");
    RunFor(0.2);
    EXPECT_TRUE(volume->HasWork());
    RunFor(0.5);
    EXPECT_FALSE(volume->HasWork());
  }
  // The effect is switched off after the clip, but its last value remains.
  EXPECT_EQ(volume->Profile().Find<RadialBlur>()->intensity.Get(), 0.3f);
}

TEST_F(SkillTest, MissilesFlyInTurnAndShowOnlyOnTheWay) {
  const Ref<SkillRender> skill = Skill(
      "{type: MultiMisslesTrack, clips: [{duration: 0.9, interval: 0.2, startTransform: from, endTransform: "
      "to, misslePrefab: dart.prefab}]}");
  const auto flying = [&] {
    std::string shown;
    for (const Ref<Missle>& each : Scenes::FindComponents<Missle>())
      shown += each->GetTransform().Child(0).Object().IsActive() ? "x" : ".";
    return shown;
  };
  // The three missiles start 0.2 s apart, which leaves 0.9 - 2 * 0.2 = 0.5 s for a flight. They
  // fly during 0 to 0.5, 0.2 to 0.7 and 0.4 to 0.9 s.
  skill->Play("A");
  Step();
  EXPECT_EQ(flying(), "...");
  const Vector3 firstControl = Scenes::FindComponent<Missle>()->data.p1;
  RunFor(0.48);
  EXPECT_EQ(flying(), "xxx");
  // The target anchor itself stands at the origin. The missile heads for its child at x = 6 and
  // has almost arrived after 0.5 s.
  EXPECT_LT(Distance(Scenes::FindComponent<Missle>()->GetTransform().Position(), {6, 0, 0}), 0.3);
  RunFor(0.12);
  EXPECT_EQ(flying(), ".xx");
  RunFor(0.34);
  EXPECT_EQ(flying(), "...");

  skill->Play("A");
  Step();
  // A replay gives the missile the same control point and does not add to the three missiles.
  EXPECT_LT(Distance(Scenes::FindComponent<Missle>()->data.p1, firstControl), 1e-4);
  EXPECT_EQ(Count<Missle>(), 3);
}

TEST_F(SkillTest, DestroyingASkillInMidPlayLeavesNothingBehind) {
  // Counted before the skill exists, so that the meshes of its figure have to go as well.
  const int meshes = Count<Mesh>();
  const Ref<SkillRender> skill = Skill(R"({type: MotionShadowTrack, name: Hero, clips: [{shadowCount: 5}]},
      {type: MultiMisslesTrack, clips: [{startTransform: from, endTransform: to, misslePrefab: dart.prefab}]})");
  Step();
  skill->PlayAll();
  RunFor(0.4);
  // Stops the test if there is nothing to clean up, as the checks below would then prove nothing.
  ASSERT_EQ(Count<MotionShadow>(), 2);
  DestroyNow(skill->Object());
  Step();
  EXPECT_EQ(Count<MotionShadow>() + Count<Missle>() + Count<Tween>(), 0);
  EXPECT_EQ(Count<Mesh>(), meshes);
}

TEST_F(SkillTest, ATimelineSkillSwapsItsTargetIn) {
  const Ref<SceneObject> skill = Spawn(R"(
components:
  - TimelineSkill
  - Director: {playOnWake: false, timeline: {tracks: [{type: SkeletonTrack, trackIndex: 2, clips: [{name: cast}]}]}}
children:
  - name: _Target
    children: [{name: PlaceHolder, transform: {localPosition: [3, 0, 0]}, components: [{SkeletonAnimation: {scaleX: -1}}]}]
)");
  // The loaded figure takes the place of the placeholder, together with its position and
  // mirroring. It idles on track 0 while the timeline plays on track 2.
  skill->GetComponent<TimelineSkill>()->Play(Assets().Load<SkeletonData>("hero"));
  Step();
  const Ref<SkeletonAnimation> target = skill->GetComponentInChildren<SkeletonAnimation>();
  EXPECT_EQ(target->Name(), "_Target");
  EXPECT_EQ(target->GetTransform().Position().x, 3);
  EXPECT_EQ(target->scaleX, -1);
  EXPECT_EQ(target->AnimationOn(0) + target->AnimationOn(2), "idlecast");
}

// Adds a window to draw into, which the other skill tests do without.
class AfterImageTest : public SkillTest, protected OffscreenWindow {};

TEST_F(AfterImageTest, StaysWhereTheFigureWasAndTurnsToItsSecondColour) {
  const Ref<SkillRender> skill = Skill(
      "{type: MotionShadowTrack, name: Hero, clips: [{color: red, color2: lime, bloom: 0, shadowDuration: "
      "0.8}]}");
  Step();
  skill->Play("A");
  Step();
  // Moves the figure away from the middle of the picture, so that only the shadow left behind can
  // colour the pixel.
  skill->skelo()->GetTransform().SetPosition({4, 0, 0});
  Step();
  EXPECT_TRUE(PixelIs(160, 120, Color::Red(), 0.06f));
  // This ends just short of the shadow's 0.8 s, when the colour is almost the second one. The
  // tolerance covers the rest, and 0.1 s later the shadow is gone.
  RunFor(0.74);
  EXPECT_TRUE(PixelIs(160, 120, Color::Green(), 0.06f));
  RunFor(0.1);
  EXPECT_TRUE(PixelIs(160, 120, Color::Black()));
}

}  // namespace
}  // namespace kq
