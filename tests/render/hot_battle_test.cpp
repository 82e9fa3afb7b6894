/*
 * Runs C# snippets against the native grid, pool and skill classes, to show that game scripts see
 * the same objects as resident code. A snippet is compiled into a HotCode, its static methods are
 * called by name, and most results come back as one string that packs several checks. Static
 * fields of a snippet keep their values between calls, which lets a test start a skill, run the
 * clock and ask later what happened.
 */
#include "engine/scene/scene.h"
#include "render/grid/grid_lists.h"
#include "render/pool/object_pool.h"
#include "render/skill/skill_render.h"
#include "support/clr/hot_code.h"
#include "support/engine_test.h"

namespace kq {
namespace {

class HotBattle : public EngineTest {};

TEST_F(HotBattle, CellsAreEqualByCoordinatesButKeysByIdentity) {
  // Arithmetic works out as (1,2) + (1,0) = (2,2), times 3 = (6,6), minus (0,1) = (6,5). In Keys
  // two cells with equal coordinates make two entries, and changing the first to (1,3) must not
  // lose its entry, so neither hashing nor Equals may depend on the coordinates.
  const HotCode hot(R"cs(
    static string Arithmetic() => ((new GridVector(1, 2) + GridVector.RIGHT) * 3 - GridVector.TOP).ToString();
    static string Comparisons() {
      GridVector a = new GridVector(1, 2), twin = new GridVector(a), none = null;
      return string.Join(" ", a == twin, a != twin, a == null, null != a, none == null, a.Equals(twin));
    }
    static string Keys() {
      var cell = new GridVector(1, 2);
      var names = new Dictionary<GridVector, string> { { cell, "own" }, { new GridVector(1, 2), "twin" } };
      cell.Addition(GridVector.TOP);
      // One that has been through resident code is still the same key.
      return names.Count + names[new List<GridVector> { cell }.FindNearestPos(GridVector.ZERO)];
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Arithmetic"), "6,5");
  EXPECT_EQ(hot.Get<std::string>("Comparisons"), "True False False True True False");
  EXPECT_EQ(hot.Get<std::string>("Keys"), "2own");
}

TEST_F(HotBattle, ListHelpersChangeTheListInPlaceAndKeepItsInstances) {
  // ExtendRange gives 0,0;-1,0;0,-1;0,1;1,0 and Except leaves 0,0;0,1;1,0. AddUnique then refuses
  // 0,1, which is already there. OffsetPositive puts new cells into the list, so the variable
  // first still prints 0,0 at the end.
  const HotCode hot(R"cs(
    static string Edit() {
      var first = new GridVector(0, 0);
      var cells = new List<GridVector> { first };
      cells.ExtendRange(1);
      cells.Except(GridVectorListHelper.Deserialize("-1,0;0,-1"));
      var kept = ReferenceEquals(cells[0], first) && !cells.AddUnique(new GridVector(0, 1));
      cells.OffsetPositive(new GridVector(10, 0));
      return kept + " " + cells.Serialize() + " " + first;
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Edit"), "True 10,0;10,1;11,0 0,0");
}

TEST_F(HotBattle, AGameChainsPhasesAndMarksTheLineOfFireFromAPool) {
  const Ref<SceneObject> skill = Spawn(R"(
components: [SkillRender]
children:
  - name: TLs
    children:
      - name: Aim
        components:
          - Director: {timeline: {tracks: [{type: EventRecordTrack, clips: [{start: 0.2, eventType: playNextPhase, eventParam: Fire}]}]}}
      - name: Fire
        components:
          - Director: {timeline: {tracks: [{type: EventRecordTrack, clips: [{start: 0.3, eventType: allFinish}]}]}}
)");
  const Ref<SceneObject> marker = SceneObject::CreateDormant("Marker");
  // ConvertAll makes a separate list of markers, which matters because GetTouchedGrids returns a
  // list that later shots refill. The callback drives the whole cast: playNextPhase carries the
  // name of the next phase as its parameter, and allFinish ends the skill and returns the markers
  // to the pool.
  const HotCode hot(R"cs(
    static List<SceneObject> markers = new List<SceneObject>();
    static void Cast(SceneObject unit, SceneObject marker) {
      var skill = unit.GetComponent<Game.Render.skill.SkillRender>();
      skill.SetEventCallBack((type, parameter, anchor) => {
        if (type == "allFinish") {
          skill.OnAllFinish();
          markers.ForEach(ObjectPoolManager.DestroyPooled);
          return;
        }
        markers = AttackableGridHelperNoHot.GetTouchedGrids(new GridVector(2, 1)).ConvertAll(
            cell => ObjectPoolManager.CreatePooled(marker, new Vector3(cell.x, 0, cell.y), Quaternion.identity));
        skill.Play(parameter);
      });
      skill.StartTL();
    }
    static string Marked() => string.Join(";", markers.Where(each => each.isActive).Select(
        each => each.transform.position.x + "," + each.transform.position.z).OrderBy(text => text));)cs");
  // Aim raises its event at 0.2 and Fire ends about 0.3 later. The three checks therefore fall
  // before the markers appear, while they stand, and after they have gone back. The empty result
  // at the start of the second cast shows that returned markers are inactive.
  for (int cast = 0; cast < 2; ++cast) {
    hot.Call("Cast", skill, marker);
    RunFor(0.1);
    EXPECT_EQ(hot.Get<std::string>("Marked"), "");
    RunFor(0.3);
    EXPECT_EQ(hot.Get<std::string>("Marked"), "1,0;1,1");
    RunFor(0.3);
    EXPECT_EQ(Scenes::FindComponent<ObjectPool>()->Count(), 2) << "the second cast uses the same markers";
  }
}

TEST_F(HotBattle, AGameReadsThePhasesAndChainsThemByName) {
  const Ref<SceneObject> skill = Spawn(R"(
components: [SkillRender]
children:
  - {name: EffectPos, children: [{name: Spark, transform: {localPosition: [1, 0, 0]}}]}
  - {name: TargetPos}
  - name: TLs
    children:
      - name: Aim
        components:
          - Director:
              timeline:
                length: 0.5
                tracks: [{type: EventRecordTrack, clips: [{start: 0.2, duration: 0.1, eventType: playNextPhase}, {start: 0.1, duration: 0.1, eventType: aim}]}]
      - name: Fire
        components:
          - Director: {endBehaviour: Loop, timeline: {length: 1, tracks: [{type: EventRecordTrack, clips: [{start: 0.3, duration: 0.1}]}, null]}}
)");
  // Aim's clips are listed out of order, and its events must come back sorted by time. Fire loops,
  // so its duration reads -1, and its clip without an event type leaves its event list null. The
  // null track beside it must be skipped without an error.
  const HotCode hot(R"cs(
    static string heard = "";
    static string Heard() => heard;
    static string Phases(SceneObject unit) {
      var skill = unit.GetComponent<Game.Render.skill.SkillRender>();
      var aim = skill.GetPhaseData("Aim");
      var fire = skill.GetPhaseDatas()["Fire"];
      var invariant = System.Globalization.CultureInfo.InvariantCulture;
      var times = aim.events.Select(each => each.eventType + "@" + each.time.ToString(invariant));
      return string.Join(" ", aim.duration.ToString(invariant), string.Join(",", times), fire.duration,
                         fire.mode, fire.events == null, skill.GetEvents("Aim", true).Count);
    }
    static void Cast(SceneObject unit) {
      var skill = unit.GetComponent<Game.Render.skill.SkillRender>();
      skill.SetEventCallBack((type, parameter, anchor) => heard += type + " ");
      skill.FlipAll(true);
      heard += unit.transform.Find("EffectPos/Spark").position.x + " ";
      skill.StartTL("Aim;Fire;", () => { heard += "done "; skill.ForceAllFinish(); });
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Phases", skill), "0.5 aim@0.1,playNextPhase@0.2 -1 Loop True 1");
  hot.Call("Cast", skill);
  // The chain waits for the full length of each phase, 0.5 + 1 = 1.5, and a looping phase counts
  // as one pass. At 1.4 nothing is done yet. Had playNextPhase itself moved the chain on at 0.2,
  // the end would have come at 1.2. The trailing semicolon in the list adds no phase.
  RunFor(1.4);
  EXPECT_EQ(hot.Get<std::string>("Heard"), "-1 aim playNextPhase ");
  RunFor(0.2);
  EXPECT_EQ(hot.Get<std::string>("Heard"), "-1 aim playNextPhase done allFinish ");
}

TEST_F(HotBattle, TheLineOfFireIsOneListThatEachShotRefills) {
  const HotCode hot(R"cs(
    static string Shoot() {
      var first = AttackableGridHelperNoHot.GetTouchedGrids(new GridVector(2, 1));
      var again = AttackableGridHelperNoHot.GetTouchedGrids(new GridVector(0, 3));
      var pairs = AttackableGridHelperNoHot.GetPairTouchedGrids(new GridVector(2, 2));
      return string.Join(" ", ReferenceEquals(first, again), ReferenceEquals(first, pairs), first.Serialize());
    })cs");
  // The result is already text here, so the native call below cannot change it by refilling the
  // list. Since all three calls share that list, the first reference shows the pairs of the last
  // shot.
  const std::string shot = hot.Get<std::string>("Shoot");
  EXPECT_EQ(shot, "True True " + GridVectorListHelper::Serialize(
                                     *AttackableGridHelperNoHot::GetPairTouchedGrids({2, 2})));
}

TEST_F(HotBattle, AGameChangesThePhaseMapItself) {
  const Ref<SceneObject> skill = Spawn(R"(
components: [SkillRender]
children:
  - name: TLs
    children:
      - name: Aim
        components:
          - Director: {timeline: {length: 0.5, tracks: [{type: EventRecordTrack, clips: [{start: 0.1, eventType: aim, eventParam: far}]}]}}
)");
  // Each edited record is written back to its list or map, so the script works whether an indexer
  // gives out the stored record or a copy. The map is the skill's own, and so Edit counts Aim and
  // Rest, and both native code and Read see the changes.
  const HotCode hot(R"cs(
    static string Edit(SceneObject unit) {
      var skill = unit.GetComponent<Game.Render.skill.SkillRender>();
      var phases = skill.GetPhaseDatas();
      var aim = phases["Aim"];
      aim.duration = 2;
      var shot = aim.events[0];
      shot.eventParam = "near";
      aim.events[0] = shot;
      aim.events.Add(new Game.Render.skill.EventRecord { time = 0.4f, eventType = "hit" });
      phases["Aim"] = aim;
      phases.Add("Rest", new Game.Render.skill.PhaseData { name = "Rest", duration = 1 });
      return string.Join(" ", ReferenceEquals(phases, skill.GetPhaseDatas()), skill.GetPhaseDatas().Count);
    }
    static string Read(SceneObject unit) {
      var skill = unit.GetComponent<Game.Render.skill.SkillRender>();
      var aim = skill.GetPhaseData("Aim");
      return string.Join(" ", aim.duration, aim.events.Count, aim.events[0].eventParam, skill.GetPhaseData("Rest").duration);
    })cs");
  EXPECT_EQ(hot.Get<std::string>("Edit", skill), "True 2");
  const PhaseData aim = skill->GetComponent<SkillRender>()->GetPhaseData("Aim");
  EXPECT_EQ(aim.duration, 2);
  ASSERT_TRUE(aim.events);
  ASSERT_EQ((*aim.events)->size(), 2U);
  EXPECT_EQ((*aim.events)->front().eventParam, "near");
  EXPECT_EQ((*aim.events)->back().eventType, "hit");
  EXPECT_EQ(hot.Get<std::string>("Read", skill), "2 2 near 1");
}

}  // namespace
}  // namespace kq
