/*
 * Checks a pool that hands out copies of a prefab and takes them back for reuse. The fixture puts
 * a Spark under a dormant prefab, and its trace of wake and start calls shows how often a copy was
 * set up. Copies go out through CreatePooled and come back through DestroyPooled. Results are read
 * from the copies, the log and the scene.
 */
#include "engine/base/registry/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/text.h"
#include "render/pool/object_pool.h"
#include "support/engine_test.h"

namespace kq {
namespace {

struct Spark : Component {
  void OnWake() override { trace += "wake "; }
  void OnStart() override { trace += "start "; }
  std::string trace;
};

KQ_DESCRIBE(Spark) {
  type.Base<Component>();
}

class PoolTest : public EngineTest {
 protected:
  PoolTest() { SceneObject::Create("Glow", prefab->GetTransform())->AddComponent<Spark>(); }

  Ref<SceneObject> prefab = SceneObject::CreateDormant("Marker");
};

TEST_F(PoolTest, ACopyComesBackPlacedAndSetUpAfresh) {
  const Ref<SceneObject> copy = ObjectPoolManager::CreatePooled(prefab);
  ObjectPoolManager::DestroyPooled(copy, 0.5f);
  RunFor(0.4);
  EXPECT_TRUE(copy->IsActive());
  RunFor(0.1);
  EXPECT_FALSE(copy->IsActive());
  ObjectPoolManager::DestroyPooled(copy);
  EXPECT_TRUE(Logged(LogLevel::Info, "Marker has been recycled"));

  // The pool must return the very same object, now placed, and its Spark wakes and starts a second
  // time.
  EXPECT_EQ(ObjectPoolManager::CreatePooled(prefab, {1, 2, 3}, {}), copy);
  EXPECT_EQ(copy->GetTransform().Position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(copy->GetComponentInChildren<Spark>()->trace, "wake start wake start ");
  // The only recycled copy is out again, so this request needs a new one.
  EXPECT_NE(ObjectPoolManager::CreatePooled(prefab), copy);
}

TEST_F(PoolTest, StrangersAndTheDeadDoNoHarm) {
  EXPECT_FALSE(ObjectPoolManager::CreatePooled(nullptr));
  EXPECT_TRUE(LoggedError("null prefab!"));

  const Ref<SceneObject> stranger = SceneObject::Create("Stranger");
  ObjectPoolManager::DestroyPooled(stranger);
  Step();
  EXPECT_TRUE(LoggedWarning("Destroying non-pooled object Stranger"));
  EXPECT_FALSE(stranger);

  ObjectPoolManager::PreCreate(prefab);
  DestroyNow(Scenes::FindComponent<Spark>(Inactive::Include)->GetTransform().Root().Object());
  EXPECT_TRUE(ObjectPoolManager::CreatePooled(prefab)->IsActive());
}

TEST_F(PoolTest, PoolsLastOneScene) {
  ObjectPoolManager::PreCreate(prefab, 2);
  EXPECT_EQ(Scenes::Find("ObjectPoolManager/Marker Pool")->GetComponent<ObjectPool>()->Count(), 2);
  Scenes::Open("Next", SceneMode::Single);
  // A pool kept from the old scene would still count a waiting copy here, so 0 shows a new one.
  EXPECT_TRUE(ObjectPoolManager::CreatePooled(prefab));
  EXPECT_EQ(Scenes::Find("ObjectPoolManager/Marker Pool")->GetComponent<ObjectPool>()->Count(), 0);
}

TEST_F(PoolTest, TheListingShowsThePoolsWhileItIsOn) {
  const auto listing = [&] {
    Step();
    std::string lines;
    for (const Ref<Text>& text : Scenes::FindComponents<Text>()) lines += text->GetText() + ";";
    return lines;
  };
  ObjectPoolManager::PreCreate(prefab, 3);
  EXPECT_EQ(listing(), "");
  const Ref<ObjectPoolManager> manager = Scenes::FindComponent<ObjectPoolManager>();
  manager->debug = true;
  EXPECT_EQ(listing(), "Pools: 1;Marker: 3;");
  // Only the heading fits into this height.
  manager->debugGuiRect.height = 10;
  EXPECT_EQ(listing(), "Pools: 1;");
}

}  // namespace
}  // namespace kq
