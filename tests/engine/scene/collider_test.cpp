/*
 * Moves boxes in and out of a witness and compares the collision and trigger reports with one
 * expected sequence. The witness listens on its own object and appends to a trace, which is read
 * before the first contact and again at the end. Each change is followed by a run of several
 * physics steps, so a report repeated per step would show up in the trace.
 */
#include "engine/scene/collider.h"

#include "support/engine_test.h"

namespace vexa {
namespace {

struct Witness : Component, CollisionListener {
  void OnCollisionEnter(const Collision& collision) override {
    trace += "hit " + collision.sceneObject->Name() + ", ";
  }
  void OnCollisionExit(const Collision&) override { trace += "apart, "; }
  void OnTriggerEnter(const Ref<BoxCollider>& other) override { trace += "enter " + other->Name() + ", "; }
  void OnTriggerExit(const Ref<BoxCollider>&) override { trace += "leave, "; }
  std::string trace;
};

using ColliderTest = EngineTest;

TEST_F(ColliderTest, OverlapsAreReportedOnceAsTheyBeginAndEnd) {
  const Ref<Witness> witness = Spawn("components: [BoxCollider, BoxCollider]")->AddComponent<Witness>();
  // One of the two colliders goes, and the other must still bring the reports to the listener.
  DestroyNow(witness->Object().GetComponent<BoxCollider>());
  // Its upright bounds overlap the witness, but it is turned so that the box itself does not.
  const Ref<SceneObject> crate = Spawn(
      "{name: crate, transform: {localPosition: [1, 1, 0], localEulerAngles: [0, 0, 45]}, components: "
      "[BoxCollider]}");
  const Ref<SceneObject> zone = Spawn(
      "{name: zone, transform: {localPosition: [-9, 0, 0]}, components: [{BoxCollider: {isTrigger: true}}]}");
  RunFor(0.1);
  EXPECT_EQ(witness->trace, "");

  // For unit boxes, the crate's corner reaches 0.71 from its centre, to x = 0.39, which is inside
  // the witness's edge at 0.5.
  crate->GetTransform().SetPosition({1.1f, 0, 0});
  RunFor(0.1);
  // Destroying a touching object must end the contact like moving it away would.
  DestroyNow(crate);
  RunFor(0.1);
  // Centred at -9 and 20 wide, the zone now spans -19 to 1 and covers the witness without having
  // moved.
  zone->GetTransform().SetLocalScale({20, 1, 1});
  RunFor(0.1);
  zone->SetActive(false);
  RunFor(0.1);
  EXPECT_EQ(witness->trace, "hit crate, apart, enter zone, leave, ");
}

}  // namespace
}  // namespace vexa
