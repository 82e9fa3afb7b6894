/*
 * Collects debug lines and shapes during a frame and hands them to Drawing at Phase::Layout. The
 * static DebugDraw calls append to one shared Sketch, each entry keeping the colour set at that
 * moment. Sketch::Flush first lets the scene-view listeners add theirs, then submits everything
 * for the viewing camera and empties the lists.
 */
#include "engine/gfx/debug_draw.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/gfx/draw.h"
#include "engine/scene/frame_loop.h"

namespace vexa {
namespace {

constexpr float kLineWidth = 2;

Camera* ViewingCamera() {
  if (const Ref<Camera> main = Camera::Main()) return main.Get();
  const std::vector<Camera*>& all = Camera::All();
  const auto found = std::find_if(all.begin(), all.end(), [](const Camera* each) { return !each->target; });
  return found == all.end() ? nullptr : *found;
}

/// Cuts off what lies behind the near plane. False when nothing is left.
bool KeepInFront(const Camera& camera, Vector3& from, Vector3& to) {
  // Distances past the near plane, negative behind it. With a = -1 and b = 3 the crossing lies at
  // -1 / (-1 - 3) = 0.25 of the way, and `from` moves there. The signs differ in that case, so the
  // divisor is not zero.
  const float a = camera.WorldToScreen(from).z - camera.nearPlane;
  const float b = camera.WorldToScreen(to).z - camera.nearPlane;
  if (a < 0 && b < 0) return false;
  if (a < 0 || b < 0) (a < 0 ? from : to) = Lerp(from, to, a / (a - b));
  return true;
}

class Sketch {
 public:
  Sketch() { FrameLoop::On(Phase::Layout).Add(this, &Sketch::Flush); }

  struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
  };

  Event<> sceneView;
  std::vector<Line> lines;
  std::vector<Draw> shapes;

 private:
  void Flush() {
    // Raised before submitting, so that what the listeners draw still appears in this frame.
    if (DebugDraw::sceneView) sceneView.RaiseGuarded();
    if (Camera* camera = ViewingCamera()) {
      Drawing::Submit({.camera = camera, .sortingRank = INT32_MAX}, shapes);
      SubmitLines(*camera);
    }
    // Emptied even without a camera, or entries would pile up until one appears.
    lines.clear();
    shapes.clear();
  }

  /// As quads on the screen, so that they have one width at any distance.
  void SubmitLines(const Camera& camera) {
    if (lines.empty()) return;
    if (!_mesh) _mesh = Make<Mesh>();
    _mesh->Clear();
    for (auto& [from, to, color] : lines) {
      if (!KeepInFront(camera, from, to)) continue;
      const Vector2 a = camera.WorldToScreen(from).XY();
      const Vector2 b = camera.WorldToScreen(to).XY();
      // At right angles to the line, half a width long: from (0, 0) to (10, 0) it is (0, 1), which
      // gives a quad from y = -1 to y = 1.
      const Vector2 side = Normalized(Vector2{a.y - b.y, b.x - a.x}) * (kLineWidth / 2);
      const Color32 bytes = color.ToColor32();
      _mesh->AddQuad({WithZ(a + side), bytes}, {WithZ(b + side), bytes}, {WithZ(b - side), bytes},
                     {WithZ(a - side), bytes});
    }
    // The lowest rank puts the lines beneath other overlays, yet above what the cameras drew.
    Drawing::SubmitMesh({.overlay = true, .sortingRank = INT32_MIN}, {.mesh = _mesh});
  }

  Ref<Mesh> _mesh;
};

}  // namespace

void DebugDraw::InSceneView(Component& owner, Action<> draw) {
  Immortal<Sketch>().sceneView.Add(&owner, [&owner, draw = std::move(draw)] {
    if (!owner.Object().IsActive()) return;
    color = Color::White();
    draw();
  });
}

void DebugDraw::Line(Vector3 from, Vector3 to) {
  Immortal<Sketch>().lines.push_back({from, to, color});
}

void DebugDraw::Shape(const Ref<Mesh>& mesh, Vector3 position, Quaternion rotation, Vector3 scale) {
  Immortal<Sketch>().shapes.push_back(
      {.mesh = mesh, .toWorld = Matrix4::Compose(position, rotation, scale), .tint = color});
}

VEXA_DESCRIBE(DebugDraw) {
  type.Property("color", &DebugDraw::color);
  type.Method("Line", &DebugDraw::Line, {"from", "to"});
}

}  // namespace vexa
