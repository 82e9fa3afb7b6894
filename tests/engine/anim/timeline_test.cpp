/*
 * Runs timelines and checks the order in which clips play, pause and are destroyed, and how a
 * camera shot blends in and out. A test clip writes each call into one shared text, which is then
 * compared as a whole. Steps of exactly 0.1 seconds make the times in that text predictable.
 */
#include "engine/anim/rig/camera_rig.h"
#include "engine/anim/timeline/director.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/camera.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

// Reads as a diary: "+a" is play, "a0.1" a frame with the time inside the clip, "-a" pause and
// "~a" destruction.
std::string trace;
/// Runs in each frame of a clip.
Action<> duringFrame;

struct NoteClip : Clip {
  struct Behaviour : ClipBehaviour {
    explicit Behaviour(std::string name) : name(std::move(name)) {}
    void OnPlay(const ClipState&) override { trace += "+" + name + " "; }
    void OnFrame(const ClipState& state) override {
      trace += fmt::format("{}{:.1f} ", name, state.time);
      // Comes after the note, because the action may destroy the director while this call is still
      // running.
      duringFrame();
    }
    void OnPause() override { trace += "-" + name + " "; }
    void OnDestroy() override { trace += "~" + name + " "; }

    std::string name;
  };

  std::shared_ptr<ClipBehaviour> CreateBehaviour(Director&, const Track&) const override {
    return std::make_shared<Behaviour>(name);
  }
};

struct NoteTrack : TrackOf<NoteClip> {};

VEXA_DESCRIBE(NoteClip) {
  type.Base<Clip>();
}

VEXA_DESCRIBE(NoteTrack) {
  DescribeTrack(type);
}

class TimelineTest : public EngineTest {
 protected:
  // Clears the trace first, since destroying the director of an earlier case has written to it.
  // Clip b is listed before a but starts later, so play order must come from the start times.
  Ref<Director> Start(std::string_view endBehaviour) {
    trace.clear();
    return Spawn(R"(
components:
  - Director:
      timeline: {tracks: [{type: NoteTrack, clips: [{name: b, start: 0.2, duration: 0.1}, {name: a, duration: 0.2}]}]}
      endBehaviour: )" +
                 std::string(endBehaviour))
        ->GetComponent<Director>();
  }
};

TEST_F(TimelineTest, ClipsHandOverInOrderAndTheEndBehaviourDecidesTheRest) {
  // The five steps fall on 0.0, 0.1, 0.2, 0.3 and 0.4, and the timeline ends at 0.3. None then
  // destroys its behaviours, Hold repeats the last moment of b, and Loop shows a at 0.0 and 0.1
  // again.
  const std::pair<const char*, const char*> cases[] = {
      {"None", "-b ~b ~a "}, {"Hold", "b0.1 b0.1 "}, {"Loop", "-b +a a0.0 a0.1 "}};
  for (const auto& [endBehaviour, ending] : cases) {
    const Ref<Director> director = Start(endBehaviour);
    for (int i = 0; i < 5; ++i) Step(0.1);
    EXPECT_EQ(trace, std::string("+a a0.0 a0.1 -a +b b0.0 ") + ending);
    DestroyNow(director);
  }
}

TEST_F(TimelineTest, APausedDirectorGoesOnWhereItWas) {
  const Ref<Director> director = Start("None");
  Step(0.1);
  director->Pause();
  RunFor(1);
  director->Play();
  Step(0.1);
  // The paused second leaves no mark, not even "-a", and the clip goes on at 0.1.
  EXPECT_EQ(trace, "+a a0.0 a0.1 ");
}

TEST_F(TimelineTest, AClipMayDestroyItsDirector) {
  const Ref<Director> director = Start("Loop");
  duringFrame = [&] { DestroyNow(director->Object()); };
  RunFor(1);
  // The clip that is playing is paused before the behaviours are destroyed, and those go in the
  // order of the list, b first.
  EXPECT_EQ(trace, "+a a0.0 -a ~b ~a ");
}

TEST_F(TimelineTest, AShotTakesTheCameraAndBlendsBack) {
  // Wide has the higher priority and holds the camera at the origin. The shot must win over it for
  // as long as it lasts.
  const Ref<SceneObject> stage = Spawn(R"(
components:
  - Director:
      timeline: {tracks: [{type: CameraTrack, name: Shots, clips: [{start: 0.1, duration: 2, camera: close}]}]}
      bindings: {Shots: $Eye}
      references: {close: $Close}
children:
  - {name: Eye, components: [Camera, {CameraBrain: {blendSeconds: 1}}]}
  - {name: Wide, components: [{VirtualCamera: {priority: 5}}]}
  - {name: Close, transform: {localPosition: [8, 0, 0]}, components: [{VirtualCamera: {priority: 1, fieldOfView: 20}}]}
)");
  const Camera& camera = *stage->GetComponentInChildren<Camera>();
  Vector3 whenTold;
  // Takes the position at the moment of the event, which shows that listeners are told after the
  // camera has moved.
  const Subscription told = CameraBrain::CameraUpdated().Subscribe(
      [&](Ref<CameraBrain> brain) { whenTold = brain->GetTransform().Position(); });

  // The shot starts at 0.1 and blends for one second, so around 0.6 the camera is halfway from 0
  // to 8.
  RunFor(0.62);
  EXPECT_NEAR(whenTold.x, 4, 1e-3);
  RunFor(1);
  EXPECT_EQ(camera.fieldOfView, 20);
  // The shot ends at 2.1 and the blend back at 3.1, so by now the view is that of Wide again.
  RunFor(2);
  EXPECT_EQ(whenTold, Vector3());
  EXPECT_EQ(camera.fieldOfView, 60);
}

}  // namespace
}  // namespace vexa
