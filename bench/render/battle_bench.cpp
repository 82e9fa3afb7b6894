#include "engine/gfx/renderer.h"
#include "render/grid/grid_lists.h"
#include "render/pool/object_pool.h"
#include "support/goal.h"

namespace kq {
namespace {

const bench::Goal touched("Allocations in GetTouchedGrids", 0, [] {
  return bench::AllocationsOf([] { AttackableGridHelperNoHot::GetTouchedGrids({17, -11}); });
});

const bench::Goal pooled("Allocations in a pooled take and return", 0, [] {
  const Ref<SceneObject> marker = SceneObject::CreateDormant("Marker");
  SceneObject::Create("Glow", marker->GetTransform())->AddComponent<SpriteRenderer>();
  ObjectPoolManager::PreCreate(marker);
  // With the frames that a game has in between: the engine's lists of hooks are only tidied by a frame.
  return bench::AllocationsOf([&] {
    for (int i = 0; i < 100; ++i) {
      const Ref<SceneObject> taken = ObjectPoolManager::CreatePooled(marker);
      bench::StepFrame();
      ObjectPoolManager::DestroyPooled(taken);
      bench::StepFrame();
    }
  });
});

}  // namespace
}  // namespace kq
