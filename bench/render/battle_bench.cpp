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
  SceneObject::Create("Glow", marker->GetTransform());
  ObjectPoolManager::PreCreate(marker);
  return bench::AllocationsOf(
      [&] { ObjectPoolManager::DestroyPooled(ObjectPoolManager::CreatePooled(marker)); });
});

}  // namespace
}  // namespace kq
