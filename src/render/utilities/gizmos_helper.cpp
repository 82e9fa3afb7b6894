/*
 * Draws circles, discs and rectangles through DebugDraw. Both round shapes take their points from
 * OnUnitCircle: the wire circle is drawn line by line on each call, while the disc is one mesh of
 * radius 1, built at first use and then scaled.
 */
#include "render/utilities/gizmos_helper.h"

#include "engine/base/registry/describe.h"
#include "engine/gfx/debug_draw.h"

namespace kq {
namespace {

// Step 0 points along z and the steps turn towards x: of 4 steps, step 1 is (1, 0, 0). A step
// equal to `steps` is back at the start, but for rounding.
Vector3 OnUnitCircle(int step, int steps) {
  const float angle = 2 * kPi / static_cast<float>(steps) * static_cast<float>(step);
  return {std::sin(angle), 0, std::cos(angle)};
}

}  // namespace

Ref<Mesh> GizmosHelper::MeshCache::circle() {
  KQ_PATCHABLE(Ref<Mesh>);
  // All discs share this mesh, so a change to it would show in each of them.
  static Ref<Mesh> cached;
  if (!cached) cached = CreateCircleMesh(128);
  return cached;
}

Ref<Mesh> GizmosHelper::MeshCache::CreateCircleMesh(int edgeCount) {
  KQ_PATCHABLE(Ref<Mesh>, edgeCount);
  Ref<Mesh> mesh = Make<Mesh>();
  // Vertex 0 is the centre and vertex 1 is the rim at step 0, so step i becomes vertex i + 1. With
  // 4 edges there are 6 vertices, and the last triangle, 0, 4, 5, closes the disc because vertex 5
  // lies on vertex 1.
  mesh->EditVertices() = {{Vector3::Zero()}, {Vector3::Forward()}};
  for (int i = 1; i <= edgeCount; ++i) {
    mesh->EditVertices().push_back({OnUnitCircle(i, edgeCount)});
    for (const int index : {0, i, i + 1}) mesh->EditIndices().push_back(index);
  }
  mesh->RecalculateNormals();
  return mesh;
}

void GizmosHelper::DrawWireCircle(Vector3 center, float radius) {
  KQ_PATCHABLE(void, center, radius);
  constexpr int kSegments = 64;
  for (int i = 0; i < kSegments; ++i)
    DebugDraw::Line(center + OnUnitCircle(i, kSegments) * radius,
                    center + OnUnitCircle(i + 1, kSegments) * radius);
}

void GizmosHelper::DrawCircle(Vector3 position, Quaternion rotation, float radius) {
  KQ_PATCHABLE(void, position, rotation, radius);
  DebugDraw::Shape(MeshCache::circle(), position, rotation, {radius, 0, radius});
}

void GizmosHelper::DrawWireRect(Rect rect, float z) {
  KQ_PATCHABLE(void, rect, z);
  const auto [right, top] = rect.Max();
  const Vector3 corners[] = {{rect.x, rect.y, z}, {rect.x, top, z}, {right, top, z}, {right, rect.y, z}};
  // The remainder leads the last corner back to the first.
  for (int i = 0; i < 4; ++i) DebugDraw::Line(corners[i], corners[(i + 1) % 4]);
}

KQ_DESCRIBE(GizmosHelper) {
  type.Method("DrawWireCircle", &GizmosHelper::DrawWireCircle, {"center", "radius"});
  type.Method("DrawCircle", &GizmosHelper::DrawCircle, {"position", "rotation", "radius"});
  type.Method("DrawWireRect", &GizmosHelper::DrawWireRect, {"rect", "z"});
}

KQ_DESCRIBE(GizmosHelper::MeshCache) {
  type.Property("circle", &GizmosHelper::MeshCache::circle);
  type.Method("CreateCircleMesh", &GizmosHelper::MeshCache::CreateCircleMesh, {"edgeCount"});
}

}  // namespace kq
