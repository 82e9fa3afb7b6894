#pragma once

#include "core/kq.h"
#include "engine/gfx/mesh.h"

namespace kq {

/// Shapes for scene-view drawings, in the colour of DebugDraw. Circles lie in the horizontal plane.
class GizmosHelper {
 public:
  class MeshCache {
   public:
    MeshCache() = delete;

    static Ref<Mesh> circle();
    /// A disc of radius 1 that faces up.
    static Ref<Mesh> CreateCircleMesh(int edgeCount);
  };

  GizmosHelper() = delete;

  static void DrawWireCircle(Vector3 center, float radius);
  static void DrawCircle(Vector3 position, Quaternion rotation, float radius);
  static void DrawWireRect(Rect rect, float z);
};

}  // namespace kq
