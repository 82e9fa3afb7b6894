/*
 * Builds objects from YAML templates and checks fields, references, copies, nested templates,
 * error messages and the unloading of assets. The types at the top exist only for these tests:
 * Bell has a field of nearly every kind a template can fill, and the descriptions below them
 * connect the names in the YAML to the members. Most tests write a file, load or spawn it, and
 * look at the Bell that results.
 */
#include "engine/assets/asset_source.h"
#include "engine/base/math/color.h"
#include "engine/base/math/curve.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/work_queue.h"
#include "engine/scene/rect_transform.h"
#include "support/engine_test.h"

namespace vexa {
namespace {

// A plain value, neither component nor asset. It holds a reference, so copying a list of these
// must redirect what lies inside each element.
struct Leg {
  Ref<Transform> at;
  float wait = 0;
};

// Held by pointer to the base; the type key in the YAML chooses the class, which must be Plan or
// derived from it.
struct Plan {
  virtual ~Plan() = default;
  Ref<SceneObject> goal;
};

struct BoldPlan : Plan {
  int risk = 0;
};

// An asset, so copies share it. It can come from a file of its own or be written in place inside a
// component.
struct Paint : Asset {
  Color color;
};

struct Bell : Component {
  // Keeps the tone as it was on waking. The start value -1 means not woken yet, which also shows
  // that a template itself stays asleep.
  void OnWake() override { toneAtWake = tone; }
  void Ring(int times) { rung += times; }

  int tone = 0;
  int toneAtWake = -1;
  int rung = 0;
  Color color;
  Curve curve;
  TextMap notes;
  Ref<Bell> partner;
  Ref<SceneObject> spare;
  Ref<Paint> paint;
  std::vector<Leg> route;
  std::shared_ptr<Plan> plan;
  Event<int> struck;
};

VEXA_DESCRIBE(Leg) {
  type.Field("at", &Leg::at);
  type.Field("wait", &Leg::wait);
}

VEXA_DESCRIBE(Plan) {
  type.Field("goal", &Plan::goal);
}

VEXA_DESCRIBE(BoldPlan) {
  type.Base<Plan>();
  type.Field("risk", &BoldPlan::risk);
}

VEXA_DESCRIBE(Paint) {
  type.Base<Asset>();
  type.Field("color", &Paint::color);
}

// The results toneAtWake and rung are left out, so a template cannot set them.
VEXA_DESCRIBE(Bell) {
  type.Base<Component>();
  type.Field("tone", &Bell::tone);
  type.Field("color", &Bell::color);
  type.Field("curve", &Bell::curve);
  type.Field("notes", &Bell::notes);
  type.Field("partner", &Bell::partner);
  type.Field("spare", &Bell::spare);
  type.Field("paint", &Bell::paint);
  type.Field("route", &Bell::route);
  type.Field("plan", &Bell::plan);
  type.Event("struck", &Bell::struck);
  type.Method("Ring", &Bell::Ring);
}

// Counts every living engine object. Comparing two counts reveals what a failed load has left
// behind.
std::size_t LivingObjects() {
  std::size_t count = 0;
  Objects::ForEach([&](EngineObject&) { ++count; });
  return count;
}

using TemplateTest = EngineTest;

TEST_F(TemplateTest, FieldsAreSetBeforeAnythingWakes) {
  const Ref<SceneObject> tower = Spawn(R"(
name: Tower
layer: 5
rect: {sizeDelta: [200, 100]}
components:
  - Bell: {tone: 0x10, color: "#ff000080", curve: [[0, 0], [1, 4]], notes: {b: x, a: y}}
children:
  - {name: Roof, active: false, rect: {inset: [10, 20]}}
)");
  const Bell& bell = *tower->GetComponent<Bell>();
  // 0x10 is 16; reading it here means the field was filled before OnWake ran.
  EXPECT_EQ(bell.toneAtWake, 16);
  EXPECT_EQ(bell.color.ToHex(), "FF000080");
  EXPECT_FLOAT_EQ(bell.curve.Evaluate(0.5f), 2);
  EXPECT_EQ(bell.notes, (TextMap{{"b", "x"}, {"a", "y"}}));

  const Ref<RectTransform> roof = tower->GetTransform().Find("Roof").As<RectTransform>();
  // The inset is taken off on both sides: 200 - 2 * 10 = 180 and 100 - 2 * 20 = 60.
  EXPECT_EQ(roof->Size(), (Vector2{180, 60}));
  // The child names no layer and takes the 5 of its parent.
  EXPECT_EQ(roof->Object().Layer(), 5);
  EXPECT_FALSE(roof->Object().IsActive());
}

TEST_F(TemplateTest, EachCopyRefersToItselfAndSharesOnlyAssets) {
  WriteFile("assets/red.asset", "{type: Paint, color: red}");
  // $Small finds an object of the template by name, $/Small by its path from the root, and $ alone
  // is the tower.
  WriteFile("assets/tower.prefab", R"(
components:
  - Bell:
      partner: $Small
      spare: $
      paint: red.asset
      route: [{at: $/Small, wait: 2}]
      plan: {type: BoldPlan, goal: $Small, risk: 3}
      struck: [{target: $Small, call: Ring}, {call: Ring, with: [100]}]
children:
  - {name: Small, components: [Bell]}
)");
  const Ref<Template> original = Assets().Load<Template>("tower");
  const Ref<SceneObject> first = Instantiate(*original);
  // Copies a living object instead of the template. The references of first must be turned to the
  // parts of second, not carried over.
  const Ref<SceneObject> second = Instantiate(*first);
  EXPECT_EQ(original->GetComponent<Bell>()->toneAtWake, -1);

  for (const Ref<SceneObject>& copy : {first, second}) {
    const Bell& bell = *copy->GetComponent<Bell>();
    SceneObject& small = copy->GetTransform().Child(0).Object();
    EXPECT_EQ(bell.partner, small.GetComponent<Bell>());
    EXPECT_EQ(bell.spare, copy);
    EXPECT_EQ(bell.route.at(0).at, &small.GetTransform());
    EXPECT_EQ(bell.plan->goal, &small);
    EXPECT_EQ(dynamic_cast<BoldPlan&>(*bell.plan).risk, 3);
    EXPECT_EQ(bell.paint, Assets().Load<Paint>("red"));

    // The call without arguments passes on the event's own 2 to Small. The other has no target, so
    // it goes to the Bell that holds the event, with the fixed 100 in place of the 2.
    bell.struck.Raise(2);
    EXPECT_EQ(bell.partner->rung, 2);
    EXPECT_EQ(bell.rung, 100);
  }
}

TEST_F(TemplateTest, ANestedTemplateIsOverriddenByClassAndName) {
  WriteFile("assets/inner.prefab", R"(
components: [{Bell: {tone: 1, color: blue, partner: $Clapper}}]
children: [{name: Clapper, components: [{Bell: {tone: 2}}]}]
)");
  // The first Bell is matched with the one in the inner template and changes only its tone. The
  // second finds no partner and is added. Clapper is matched by name and Rope is new, which makes
  // two children.
  const Ref<SceneObject> outer = Spawn(R"(
template: inner.prefab
components: [{Bell: {tone: 7}}, Bell]
children: [{name: Clapper, components: [{Bell: {tone: 8}}]}, {name: Rope}]
)");
  const std::vector<Ref<Bell>> bells = outer->GetComponents<Bell>();
  ASSERT_EQ(bells.size(), 2u);
  EXPECT_EQ(bells[0]->tone, 7);
  EXPECT_EQ(bells[0]->color, Color::Blue());
  // The reference was written in the inner template, yet it leads to the Clapper that the outer
  // one has changed.
  EXPECT_EQ(bells[0]->partner->tone, 8);
  EXPECT_EQ(outer->GetTransform().ChildCount(), 2);
  // The overrides belong to the outer object; the inner template keeps its tone of 1.
  EXPECT_EQ(Assets().Load<Template>("inner")->GetComponent<Bell>()->tone, 1);
}

TEST_F(TemplateTest, AMistakeIsOneErrorWithItsLineAndLeavesNothing) {
  // Pairs a faulty template with a part of its message. The number after the file name is the line
  // of the mistake, counted from 1, also for mistakes deep inside a component.
  const std::pair<const char*, const char*> cases[] = {
      {"name: [", "bad.prefab:"},
      {"", "bad.prefab:1: the template is empty"},
      {"name: a\nname: b", "bad.prefab:2: the key \"name\" stands twice"},
      {"name: a\nchildern: []", "bad.prefab:2: Template has no field \"childern\""},
      {"layer: 40", "bad.prefab:1: layer 40 is not between"},
      {"components:\n  - Bell\n  - Gong", "bad.prefab:3: there is no component \"Gong\""},
      {"components: [Transform, Transform]", "Transform cannot be added"},
      {"components:\n  - Bell:\n      paint: {color: red}\n      tone: loud",
       "bad.prefab:4: \"loud\" is not"},
      {"components:\n  - Bell:\n      color: #fff", "bad.prefab:3: a value is missing"},
      {"components:\n  - Bell: {color: [1, 2, 3, 4, 5]}", "bad.prefab:2: a Color has only 4 parts"},
      {"components:\n  - Bell: {partner: $Nobody}", "bad.prefab:2: there is no object \"Nobody\""},
      {"children: [{name: A}, {name: A}]\ncomponents: [{Bell: {spare: $A}}]",
       "bad.prefab:2: several objects"},
      {"components:\n  - Bell: {plan: {type: Bell}}", "bad.prefab:2: \"Bell\" is not a kind of Plan"},
      {"components:\n  - Bell: {struck: {call: Toll}}", "bad.prefab:2: "},
      {"children:\n  - template: bad.prefab", "bad.prefab: the file needs itself"},
      {"&loop {children: [*loop]}", "too deep"},
  };
  // Called before counting, so that anything the first call creates is not taken for a leftover.
  Assets();
  const std::size_t before = LivingObjects();
  for (const auto& [yaml, message] : cases) {
    // The same file is written anew each turn, so a failed load must not be remembered, or the
    // next case would not be read.
    WriteFile("assets/bad.prefab", yaml);
    EXPECT_FALSE(Assets().Load("bad.prefab")) << yaml;
    EXPECT_TRUE(LoggedError(message)) << yaml;
    // The expected message has been taken out of the log by now. An empty rest means that one
    // mistake gave one error.
    EXPECT_EQ(TakeLog(), "") << yaml;
    EXPECT_EQ(LivingObjects(), before) << yaml;
  }
}

TEST_F(TemplateTest, AMissingAssetIsLoggedAndTheRestIsBuilt) {
  // Unlike the mistakes above, a missing asset does not stop the template: the field stays empty
  // and the tone after it is still set.
  const Ref<SceneObject> tower = Spawn("components:\n  - Bell: {paint: gone.asset, tone: 4}");
  EXPECT_TRUE(LoggedError("test.prefab:2: there is no Paint \"gone.asset\""));
  EXPECT_EQ(tower->GetComponent<Bell>()->tone, 4);
}

TEST_F(TemplateTest, UnusedAssetsGoAndUsedOnesStay) {
  WriteFile("assets/used.prefab", "components: [{Bell: {paint: {color: red}}}]");
  WriteFile("assets/unused.prefab", "components: [{Bell: {paint: {color: blue}}}]");
  const Ref<SceneObject> copy = Instantiate(*Assets().Load<Template>("used"));
  // Keeps the id and no handle, to ask later whether this very object still exists.
  const ObjectId unusedPaint = Assets().Load<Template>("unused")->GetComponent<Bell>()->paint.Id();

  // Unloading is posted to the work queue, so it happens within the frames that follow and not in
  // the middle of this function.
  WorkQueue::Post(&UnloadUnusedAssets);
  RunFor(0.1);
  EXPECT_FALSE(unusedPaint.Find());
  EXPECT_TRUE(copy->GetComponent<Bell>()->paint);
  // A template that was unloaded can be loaded again and brings a new paint with it.
  EXPECT_TRUE(Assets().Load<Template>("unused")->GetComponent<Bell>()->paint);
}

}  // namespace
}  // namespace vexa
