/*
 * Checks how canvases scale with the screen, convert points, gather draws and rebuild meshes. Most
 * tests spawn a small tree from text, change one property and compare sizes, draw counts or
 * version numbers after a frame. The version numbers tell whether something was rebuilt even when
 * the result looks the same.
 */
#include "engine/gfx/screen.h"
#include "engine/ui/canvas/canvas_contents.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_scaler.h"
#include "engine/ui/canvas/rect_space.h"
#include "engine/ui/graphics/image.h"
#include "support/ui/ui_test.h"

namespace vexa {
namespace {

class Canvases : public UiTest {
 protected:
  /// What the default canvas would submit now.
  std::span<const Draw> Draws() {
    // Made once and kept, because the tests on rebuilding compare versions of the same contents
    // from one call to the next.
    if (!_contents) _contents.emplace(DefaultCanvas());
    Step();
    // The span only views the kept contents, so read it before the next frame can change them.
    return _contents->Draws();
  }

  static Ref<Sprite> NewSprite(Vector4 border = {}) {
    Ref<Sprite> sprite = Make<Sprite>(Make<Texture>(40, 20));
    sprite->border = border;
    return sprite;
  }

 private:
  std::optional<CanvasContents> _contents;
};

TEST_F(Canvases, TheScalerFitsTheCanvasToAResizedScreen) {
  const Ref<CanvasScaler> scaler = DefaultCanvas().Object().AddComponent<CanvasScaler>();
  SpawnUi("{name: Corner, rect: {anchor: [1, 1], sizeDelta: [10, 10]}, components: [Image]}");
  Screen::SetResolution(2560, 360);
  // Width alone would scale by 2 and height alone by 0.5, measured against 1280 x 720. Halfway
  // between, the two blend by ratio, not by average: sqrt(2 * 0.5) = 1, where an average would
  // give 1.25. Expand takes the smaller scale and Shrink the larger.
  const std::tuple<ScaleMode, float, Vector2> cases[] = {
      {ScaleMode::Match, 0, {1280, 180}},    {ScaleMode::Match, 1, {5120, 720}},
      {ScaleMode::Match, 0.5f, {2560, 360}}, {ScaleMode::Expand, 0, {5120, 720}},
      {ScaleMode::Shrink, 0, {1280, 180}},   {ScaleMode::Constant, 0, {2560, 360}},
  };
  for (const auto& [mode, match, size] : cases) {
    scaler->mode = mode;
    scaler->match = match;
    Step();
    EXPECT_LT(Distance(DefaultCanvas().GetRectTransform().Size(), size), 0.01f) << size.x;
    // The hit test must use the same scale as the layout, so the last pixel of the screen stays
    // inside the corner image.
    EXPECT_EQ(HitAt({2559, 359}), "Corner");
  }
  scaler->mode = ScaleMode::Match;
  // A reference size of zero cannot be divided by, so the factor falls back to 1.
  scaler->referenceSize = {};
  Step();
  EXPECT_EQ(DefaultCanvas().ScaleFactor(), 1);
}

TEST_F(Canvases, PointsConvertThroughEitherKindOfCamera) {
  const Ref<Camera> camera =
      Spawn("{transform: {localPosition: [1, 2, 3], localEulerAngles: [10, 40, 5]}, components: [Camera]}")
          ->GetComponent<Camera>();
  DefaultCanvas().SetMode(CanvasMode::Camera);
  DefaultCanvas().SetCamera(camera);
  const RectTransform& box =
      SpawnUi("rect: {anchor: [0, 0], anchoredPosition: [200, 100], localEulerAngles: [0, 0, 90]}")
          ->RequireRectTransform();
  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    Step();
    // The point lies (-30, 40) from the box's pivot, and undoing its quarter turn gives (40, 30).
    EXPECT_LT(Distance(*RectSpace::ScreenToLocal(box, {170, 140}, camera), {40, 30}), 0.05f);
    // Corner 2 is the upper right one, (100, 100) from the pivot. Turned by 90 degrees it lies at
    // (-100, 100), which puts it at (100, 200) on the screen.
    EXPECT_LT(Distance(RectSpace::WorldToScreen(box.WorldCorners()[2], camera), {100, 200}), 0.05f);
    const std::uint64_t version = box.Version();
    Step();
    // A version that rose every frame would make everything that depends on the box be rebuilt for
    // nothing.
    EXPECT_EQ(box.Version(), version) << "a still camera moves nothing";
  }
}

TEST_F(Canvases, RelativeBoundsCoverTheActiveDescendantsEvenAtNoScale) {
  const Ref<SceneObject> panel = SpawnUi(R"(
    rect: {localScale: [0, 0, 0]}
    children:
      - rect: {anchoredPosition: [100, 0], localScale: [2, 2, 1]}
      - {rect: {anchoredPosition: [0, 900]}, active: false})");
  // The panel spans -50 to 50. The doubled child reaches from 0 to 200 across and from -100 to 100
  // in height, and the inactive one is left out. Bounds taken in world space would collapse to a
  // point at scale 0.
  EXPECT_EQ(RectSpace::RelativeBounds(panel->GetTransform()), (Bounds{{-50, -100}, {200, 100}}));
  // A scale of zero cannot be inverted, so there is no local point to return.
  EXPECT_FALSE(RectSpace::ScreenToLocal(panel->RequireRectTransform(), {640, 360}, nullptr));
}

TEST_F(Canvases, NeighboursOfOneTextureAndMaterialShareADraw) {
  SpawnUi(R"(
    children:
      - {name: A, components: [Image]}
      - {name: B, components: [RectMask, Image], children: [{name: C, rect: {sizeDelta: [300, 10]}, components: [Image]}]}
      - {name: D, components: [Image]})");
  // The rectangle mask alone does not split the draw.
  EXPECT_EQ(Draws().size(), 1);
  Get<Image>("C").SetSprite(NewSprite());
  // The other texture in the middle cuts the run in three: A with B, C, then D.
  EXPECT_EQ(Draws().size(), 3);
  ObjectNamed("D").GetTransform().SetSiblingIndex(0);
  // With D in front, D, A and B are neighbours again and only C stands apart.
  EXPECT_EQ(Draws().size(), 2);
  Get<Image>("A").SetMaterial(Material::Default().Copy());
  // A copied material counts as another one even with equal settings, so D, A, B and C each need a
  // draw.
  EXPECT_EQ(Draws().size(), 4);
  DestroyNow(ObjectNamed("B"));
  EXPECT_EQ(Draws().size(), 2);
}

TEST_F(Canvases, OnlyWhatChangedIsRebuilt) {
  SpawnUi(R"(
    name: Panel
    components: [CanvasGroup]
    children:
      - {name: Still, components: [Image]}
      - {name: Busy, components: [Canvas, Image]})");
  // Pairs the mesh version of each image with that of the draw it ends up in. The nested canvas
  // has a draw of its own, so changes in one canvas can be told from changes in the other.
  const auto versions = [&] {
    const std::span<const Draw> draws = Draws();
    return std::array<std::uint64_t, 4>{Get<Image>("Still").MeshVersion(), draws[0].mesh->Version(),
                                        Get<Image>("Busy").MeshVersion(), draws[1].mesh->Version()};
  };
  auto before = versions();
  const auto changes = [&] {
    const auto now = versions();
    std::string marks;
    // Each comparison also stores the new version, so a mark means changed since the last call.
    for (int i = 0; i < 4; ++i) marks += std::exchange(before[i], now[i]) != now[i] ? 'x' : '-';
    return marks;
  };
  SceneObject::Create("elsewhere");
  EXPECT_EQ(changes(), "----");
  Get<Image>("Busy").SetColor(Color::Red());
  EXPECT_EQ(changes(), "--xx");
  ObjectNamed("Still").GetTransform().SetLocalPosition({5, 0});
  // Moving an image leaves its own mesh alone, but the joined mesh of its canvas holds the new
  // place.
  EXPECT_EQ(changes(), "-x--");
  Get<CanvasGroup>("Panel").SetAlpha(0.5f);
  // Group alpha is applied when meshes are joined, so both draws change, the nested canvas's too,
  // while neither image is rebuilt.
  EXPECT_EQ(changes(), "-x-x");
  EXPECT_EQ(Draws()[1].mesh->Vertices()[0].color, (Color32{255, 0, 0, 128}));
}

/// Doubles the mesh, and asks for the next rebuild as an animation does.
struct Echo : MeshEffect {
  void ModifyMesh(MeshBuilder& mesh) override {
    std::vector<UiVertex> stream, copy;
    mesh.GetStream(stream);
    mesh.GetStream(copy);
    stream.insert(stream.end(), copy.begin(), copy.end());
    mesh.SetStream(stream);
    // Called in the middle of a rebuild, so the mark has to last until the next frame. Clearing it
    // at the end of this rebuild would lose it, and obeying it at once would never end.
    MarkMeshDirty();
  }
};

TEST_F(Canvases, MeshEffectsChainAndMayAskForAnotherRebuild) {
  const Ref<SceneObject> object = SpawnUi("components: [Image]");
  const Image& image = *object->GetComponent<Image>();
  object->AddComponent<Echo>();
  const Ref<Echo> second = object->AddComponent<Echo>();
  const std::uint32_t version = image.MeshVersion();
  Step();
  Step();
  // Exactly one rebuild for each of the two frames.
  EXPECT_EQ(image.MeshVersion(), version + 2);
  // The quad enters as 6 vertices, and two effects in a row double it to 12 and then 24.
  EXPECT_EQ(image.GetMesh().VertexCount(), 24);
  second->SetEnabled(false);
  Step();
  EXPECT_EQ(image.GetMesh().VertexCount(), 12);
}

TEST_F(Canvases, ImagesSliceTileAndKeepTheirProportions) {
  // With the pivot in the lower left corner, mesh positions count from (0, 0).
  Image& image = *SpawnUi("{rect: {pivot: [0, 0]}, components: [Image]}")->GetComponent<Image>();
  image.SetSprite(NewSprite({10, 5, 10, 5}));
  const auto mesh = [&](ImageType type, Vector2 size) {
    image.SetType(type);
    image.GetRectTransform().SetSize(size);
    Step();
    return image.GetMesh().Vertices();
  };
  auto vertices = mesh(ImageType::Sliced, {100, 100});
  // Nine pieces of four vertices. The second vertex of a piece is its upper right one, here the
  // inner corner of the border: (10, 5) of 40 x 20 texels is a quarter each way.
  ASSERT_EQ(vertices.size(), 36);
  EXPECT_EQ(vertices[1].position, (Vector3{10, 5}));
  EXPECT_EQ(vertices[1].uv, (Vector2{0.25f, 0.25f}));
  // The side borders need 20 but have 10, so all borders shrink by half to 5 and 2.5. That leaves
  // two columns of three pieces, or 24 vertices.
  vertices = mesh(ImageType::Sliced, {10, 100});
  ASSERT_EQ(vertices.size(), 24) << "no room for a middle column";
  EXPECT_EQ(vertices[1].position, (Vector3{5, 2.5f}));

  vertices = mesh(ImageType::Tiled, {100, 20});
  ASSERT_EQ(vertices.size(), 12);
  // Tiles of 40 fill 100 with two whole ones and a half, so the third stops at the middle of the
  // texture.
  EXPECT_EQ(vertices[9].uv, (Vector2{0.5f, 1}));

  image.SetPreserveAspect(true);
  // The 2:1 picture fits as 100 x 50 and rests at the pivot, here the bottom.
  EXPECT_EQ(mesh(ImageType::Simple, {100, 100})[1].position, (Vector3{100, 50}));
  image.SetNativeSize();
  EXPECT_EQ(image.GetRectTransform().Size(), (Vector2{40, 20}));
}

}  // namespace
}  // namespace vexa
