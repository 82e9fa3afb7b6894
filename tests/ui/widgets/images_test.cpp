/*
 * Checks widgets whose drawing or pointer area follows a shape of its own. A polygon test is tried
 * as a plain function and then through canvas hits, a mesh image through edits of its source mesh,
 * and an outline through the vertices it adds to a text. Meshes are read after Step or
 * RebuildMesh, since a change shows only once the mesh is built again.
 */
#include "engine/assets/asset_source.h"
#include "engine/scene/polygon_collider.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/images/better_outline.h"
#include "ui/widgets/images/shaped_images.h"

namespace kq {
namespace {

using ShapedImages = UiTest;

TEST_F(ShapedImages, APolygonIncludesItsLeftAndLowerEdges) {
  const Vector2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Points on the right and upper edges are outside, so squares side by side never both claim a
  // point on their common edge.
  const std::pair<Vector2, bool> cases[] = {{{0.5f, 0.5f}, true}, {{1.5f, 0.5f}, false}, {{0, 0.5f}, true},
                                            {{1, 0.5f}, false},   {{0.5f, 0}, true},     {{0.5f, 1}, false}};
  for (const auto& [point, inside] : cases)
    EXPECT_EQ(UIPolygon::_Contains(square, point), inside) << point.x << " " << point.y;
  EXPECT_FALSE(UIPolygon::_Contains({}, {}));
}

TEST_F(ShapedImages, ThePointerHitsAPolygonImageOnlyWithinItsOutline) {
  const Ref<Camera> camera = Spawn("{name: CameraUI, components: [Camera]}")->GetComponent<Camera>();
  SpawnUi(R"(
    name: Plain
    components: [UIPolygon]
    children:
      - name: Notched
        components: [UIPolygon, PolygonCollider2D: {points: [[-50, -50], [-50, 50], [0, 0], [50, 50], [50, -50]]}])");
  EXPECT_FALSE(Get<PolygonCollider2D>("Notched").Enabled());
  DefaultCanvas().SetCamera(camera);
  for (const CanvasMode mode : {CanvasMode::Overlay, CanvasMode::Camera}) {
    DefaultCanvas().SetMode(mode);
    // The canvas centre is at (640, 360). This point is (-40, 30) from it, under the slanting
    // edge, which stands at 40 there; the next is (0, 30), inside the notch, and falls through to
    // Plain.
    EXPECT_EQ(HitAt({600, 390}), "Notched");
    EXPECT_EQ(HitAt({640, 390}), "Plain");
  }
}

TEST_F(ShapedImages, AMeshImageKeepsItsCopyUntilItIsRefreshed) {
  MeshImage& image = *SpawnUi(R"(
    components:
      - MeshImage:
          color: [1, 1, 0, 1]
          mesh: {vertices: [[0, 0, 0], [0, 9, 0], [9, 0, 0]], triangles: [0, 1, 2], colors: [white, cyan, red]})")
                          ->GetComponent<MeshImage>();
  image.mesh->EditVertices()[1].position.y = 20;
  image.MarkMeshDirty();
  Step();
  ASSERT_EQ(image.GetMesh().Indices().size(), 3);
  // Cyan times the yellow tint leaves green. The y is still 9 because the dirty mark rebuilds from
  // the old copy.
  EXPECT_EQ(image.GetMesh().Vertices()[1], (Vertex{{0, 9, 0}, {0, 255, 0, 255}}));
  image.RefreshMesh();
  Step();
  EXPECT_EQ(image.GetMesh().Vertices()[1].position.y, 20);

  image.mesh->readable = false;
  image.RefreshMesh();
  Step();
  EXPECT_EQ(image.GetMesh().VertexCount(), 4);
}

struct SecondCoordinates : MeshEffect {
  void ModifyMesh(MeshBuilder& mesh) override {
    for (UiVertex& vertex : mesh.Vertices()) vertex.uv2 = {1, 1};
  }
};

TEST_F(ShapedImages, TheBetterOutlinePutsEightCopiesBeneath) {
  const Ref<SceneObject> object = SpawnUi("components: [Text: {text: A}]");
  // Added before the outline, so that the vertices already carry uv2 when they are copied.
  object->AddComponent<SecondCoordinates>();
  object->AddComponent<BetterOutline>()->SetEffectDistance({1000, 2000});
  Text& text = *object->GetComponent<Text>();
  Step();
  // Nine runs of six vertices: eight copies, then the letter itself as run 8.
  ASSERT_EQ(text.GetMesh().VertexCount(), 54);
  const auto corner = [&](int copy) { return text.GetMesh().Vertices()[6 * copy]; };
  // Diagonal copies are scaled by 0.707; 1/√2 would give 707.107 and miss the tolerance of 0.01.
  const Vector3 shifts[] = {{-707, -1414}, {-707, 1414}, {707, -1414}, {707, 1414},
                            {-1000, 0},    {1000, 0},    {0, -2000},   {0, 2000}};
  for (int copy = 0; copy < 8; ++copy)
    EXPECT_LT(Distance(corner(copy).position - corner(8).position, shifts[copy]), 0.01f) << copy;
  EXPECT_EQ(corner(7).uv2, Vector2::One());

  WriteFile("assets/fancy.shader",
            "#pragma name Text Effects/Fancy Text\n#pragma fragment\nvoid main() {}\n");
  text.SetMaterial(Make<Material>(Assets().Load<Shader>("fancy.shader")));
  text.RebuildMesh();
  // With this shader the copies get a zero uv2 while the letter keeps its own.
  EXPECT_EQ(corner(7).uv2, Vector2::Zero());
  EXPECT_EQ(corner(8).uv2, Vector2::One());
}

}  // namespace
}  // namespace kq
