/*
 * Builds a one-line report of the memory and objects in use. DescribeHoldings collects managed
 * garbage first, then combines the device's own figures, a walk over the live engine objects and
 * the state of the native heap. The walk sorts objects by dynamic type, so its cost grows with
 * their number.
 */
#include "player/holdings.h"

#include <fmt/core.h>

#include "engine/clr/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/render_texture.h"
#include "engine/platform/process_memory.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace kq {
namespace {

// The kinds are no partition: objects counts whatever is alive, including types with no figure of
// their own.
struct EngineCounts {
  int objects = 0;
  int sceneObjects = 0;
  int components = 0;
  int textures = 0;
  int renderTextures = 0;
  int meshes = 0;
  int materials = 0;
  int tweens = 0;
};

EngineCounts CountEngineObjects() {
  EngineCounts counts;
  Objects::ForEach([&](EngineObject& object) {
    // An object already being destroyed would look like one that is still held.
    if (object.IsDying()) return;
    ++counts.objects;
    if (dynamic_cast<SceneObject*>(&object)) ++counts.sceneObjects;
    if (dynamic_cast<Component*>(&object)) ++counts.components;
    // The narrower type is asked for first, so that a render texture counts under renderTextures
    // and not under textures as well.
    if (dynamic_cast<RenderTexture*>(&object)) {
      ++counts.renderTextures;
    } else if (dynamic_cast<Texture*>(&object)) {
      ++counts.textures;
    }
    if (dynamic_cast<Mesh*>(&object)) ++counts.meshes;
    if (dynamic_cast<Material*>(&object)) ++counts.materials;
    if (dynamic_cast<Tween*>(&object)) ++counts.tweens;
  });
  return counts;
}

}  // namespace

std::string DescribeHoldings() {
  // What only the garbage kept goes first, so that the figures hold what is alive.
  clr::Runtime::CollectGarbage();
  const DeviceHoldings& device = Drawing::Holdings();
  const EngineCounts engine = CountEngineObjects();
  const ProcessMemory::Heap heap = ProcessMemory::CHeap();
  // The placeholders are filled by position. A new figure needs its name and its argument at the
  // same place in both lists, since a swap of two numbers still compiles.
  return fmt::format(
      "rss={} gpuTextures={} gpuTargets={} gpuMeshes={} gpuPrograms={} gpuBytes={} objects={} "
      "sceneObjects={} components={} "
      "textures={} renderTextures={} meshes={} materials={} routines={} tweens={} managedHeap={} "
      "nativeHeap={} nativeHeld={}",
      ProcessMemory::ResidentBytes(), device.textures, device.renderTargets, device.meshes, device.programs,
      device.bytes, engine.objects, engine.sceneObjects, engine.components, engine.textures,
      engine.renderTextures, engine.meshes, engine.materials, RoutineRunner::Count(), engine.tweens,
      clr::Runtime::HeapBytes(), heap.inUse, heap.held);
}

}  // namespace kq
